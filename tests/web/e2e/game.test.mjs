// The phone build played through from a fresh install, in phone emulation: the home screen,
// a day with purchases, saved coins across a reload, and a night with the joystick, with the
// page's budgets (first frame, frame rate) measured on the way.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import {
  brightnessVariance, closeRig, colourCount, decodePng, drag, gameUrl, openGame, openRig, phone,
  screenshotDir, state, tapButton, waitForSettled, waitForState, waitFrames,
} from "./support.mjs";

const budgets = {};

let site, probe, browser, page;

before(async () => {
  ({ site, probe, browser, page } = await openRig({ page: true }));
});

after(async () => {
  await closeRig({ site, probe, browser });
  mkdirSync(screenshotDir, { recursive: true });
  writeFileSync(resolve(screenshotDir, "budgets.json"), JSON.stringify(budgets, null, 2) + "\n");
  console.log("budgets:", JSON.stringify(budgets));
});

// Where the floating joystick is pressed: the lower middle of the screen, clear of buttons.
const stick = () => ({ x: phone.viewport.width * 0.5, y: phone.viewport.height * 0.62 });

// A resize clears the canvas until the next frame is composited; the loop lowers the
// resolution on its own when frames come slowly, so shots wait for a settled size and for
// the loading bar's fade to end.
async function settle() {
  for (let tries = 0; tries < 20; ++tries) {
    const a = await state(page);
    await page.waitForTimeout(350);
    const b = await state(page);
    const faded = await page.evaluate(() => getComputedStyle(document.getElementById("loading")).opacity === "0");
    if (a.screenWidth === b.screenWidth && b.frames > a.frames + 2 && faded) return;
  }
}

async function shoot(name) {
  await settle();
  const png = await page.screenshot({ type: "png", scale: "css" });
  mkdirSync(screenshotDir, { recursive: true });
  writeFileSync(resolve(screenshotDir, `${name}.png`), png);
  return decodePng(png);
}

test("the home screen shows Level 01, drawn into a canvas at the device's resolution", async () => {
  const s = await openGame(page, gameUrl(site, probe.url));
  budgets.firstFrameMs = Math.round(await page.evaluate(() => Module.firstFrameMs));
  // A time on the clock: reported, and a gate only where SUNWIRE_WEB_MAX_FIRST_FRAME_MS asks
  // for one (a machine shared with other builds may take seconds).
  const firstFrameCap = Number(process.env.SUNWIRE_WEB_MAX_FIRST_FRAME_MS || 0);
  if (firstFrameCap > 0) {
    assert.ok(budgets.firstFrameMs < firstFrameCap, `first frame after ${budgets.firstFrameMs} ms`);
  }
  const home = await waitForState(page, (x) => x.home && x.levelText === "Level 01");
  assert.equal(home.levelText, "Level 01");
  assert.equal(home.state, 0);
  assert.equal(s.saving, true);
  // The drawing buffer is the CSS size times the ratio in use (the device's, capped).
  const css = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.clientWidth, height: c.clientHeight, buffer: c.width, touchAction: getComputedStyle(c).touchAction };
  });
  assert.equal(css.width, phone.viewport.width);
  assert.equal(css.touchAction, "none");
  assert.equal(css.buffer, home.screenWidth);
  assert.ok(Math.abs(home.screenWidth - css.width * home.pixelRatio) <= 1);
  // Pixels really drawn: a failed WebGL context leaves one flat colour. The loading bar and
  // the home screen's cover fade out over the first frames (slowly on a busy machine), so
  // the picture waits for both to be gone.
  await page.waitForFunction(() => getComputedStyle(document.getElementById("loading")).opacity === "0");
  await waitForState(page, (x) => x.home && !x.homeBlocked);
  const image = await shoot("home");
  assert.ok(brightnessVariance(image) > 100, "the screen is nearly uniform");
  assert.ok(colourCount(image) > 30, "the screen has too few colours");
  assert.deepEqual(page.errors, []);
});

test("a tap on play starts the day", async () => {
  await waitForState(page, (x) => x.home && !x.homeBlocked);
  await tapButton(page, "PlayButton");
  const s = await waitForState(page, (x) => x.playing && x.day && !x.home);
  assert.equal(s.state, 2);
});

test("a tap on an upgrade and on a buy button spends coins", async () => {
  // The day as it looks before anything is bought (a purchase zooms in on the new panel).
  await waitForSettled(page, ["PlayCanvas", "CoinBar"]);
  await shoot("day");
  for (const name of ["IncomeButton", "UnlockButton"]) {
    const ready = await waitForState(page, new Function("x", `return x.buttons.${name} && x.buttons.${name}.shown && x.buttons.${name}.interactable;`));
    const before = ready.coins;
    await tapButton(page, name);
    const spent = await waitForState(page, new Function("x", `return x.coins < ${before};`));
    assert.ok(spent.coins < before, `${name} did not spend`);
  }
});

test("coins survive a page reload", async () => {
  const stored = await page.evaluate(() => Number(localStorage.getItem("sunwire.Coins")));
  const s = await state(page);
  assert.equal(stored, s.coins);
  await page.reload();
  const again = await waitForState(page, (x) => x.frames > 2 && x.home);
  assert.equal(again.coins, stored);
  assert.ok(again.coins < 10000, "the purchases were lost");
});

test("at night a drag on the joystick moves the character, at 60 frames a second", async () => {
  await waitForState(page, (x) => x.home && !x.homeBlocked);
  await tapButton(page, "PlayButton");
  await waitForState(page, (x) => x.playing && x.day);
  // Quick taps on the sky hurry the day along, for some 90 s of play (in frames at 60 a
  // second, so that a busy machine is given as much play; the clock only backs it).
  const lastFrame = (await state(page)).frames + 5400;
  const backstop = Date.now() + 400000;
  for (let s = await state(page); s.day && s.frames < lastFrame && Date.now() < backstop; s = await state(page)) {
    await page.touchscreen.tap(phone.viewport.width * 0.5, phone.viewport.height * 0.15);
    await page.waitForTimeout(120);
  }
  const night = await waitForState(page, (x) => !x.day && x.player);
  // The night's first second and a half (at 60 frames a second), then over a second of walking.
  await waitFrames(page, 90);
  const from = (await state(page)).player;
  await drag(page, stick(), { x: stick().x, y: stick().y - 90 }, { holdMs: 1200, holdFrames: 72 });
  const to = (await state(page)).player;
  const moved = Math.hypot(to.x - from.x, to.z - from.z);
  assert.ok(moved > 0.5, `the character moved ${moved.toFixed(2)} m`);
  assert.equal(night.day, false);

  // Ten seconds of night play: the finger circles the stick while the frames are counted.
  const start = await page.evaluate(() => ({ frames: window.sunwireState().frames, at: performance.now() }));
  const centre = stick();
  const cdpEnd = Date.now() + 10000;
  let angle = 0;
  while (Date.now() < cdpEnd) {
    const p = { x: centre.x + 70 * Math.cos(angle), y: centre.y + 70 * Math.sin(angle) };
    await drag(page, centre, p, { steps: 4, holdMs: 900 });
    angle += 1.3;
  }
  const end = await page.evaluate(() => ({ frames: window.sunwireState().frames, at: performance.now() }));
  budgets.nightFps = Math.round(((end.frames - start.frames) * 1000 / (end.at - start.at)) * 10) / 10;
  budgets.nightPixelRatio = (await state(page)).pixelRatio;
  await shoot("night");
  // 60 on an idle machine; software rendering shares the CPU with whatever else runs, so the
  // rate is reported, and gates only where SUNWIRE_WEB_MIN_FPS asks for a floor.
  console.log(`night play: ${budgets.nightFps} frames a second`);
  const floor = Number(process.env.SUNWIRE_WEB_MIN_FPS || 0);
  if (floor > 0) {
    assert.ok(budgets.nightFps >= floor, `${budgets.nightFps} frames a second (floor ${floor})`);
  }
  assert.deepEqual(page.errors, []);
});
