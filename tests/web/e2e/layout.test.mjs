// Every screen at six screen shapes (two phones held sideways, small phone, phone, tall phone,
// tablet): no button or text overlaps another or leaves the screen, no card or panel leaves
// it, no text spills out of its button, and no text is smaller than 12 CSS pixels. Along the
// way: the joystick shows only at night, the day's lesson goes at night, the tutorial's hand
// never covers a number, and no button by day hides the station's slots.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import {
  ProbeServer, centre, closeRig, gameUrl, openRig, repoRoot, tapButton, waitForSettled,
  waitForState, waitFrames,
} from "./support.mjs";

const sizes = [
  // Phones held sideways: the UI keeps its upright scale.
  { width: 844, height: 390 },
  { width: 568, height: 320 },
  { width: 320, height: 568 },
  { width: 390, height: 844 },
  { width: 412, height: 915 },
  { width: 1024, height: 768 },
];
const minTextPx = 12;
// SUNWIRE_LAYOUT_SHOTS=1 keeps a picture of every screen checked, for a person to look at.
const shotDir = resolve(repoRoot, "build/web/screenshots/layout");

let site, probe, closed, browser;

before(async () => {
  ({ site, probe, browser } = await openRig());
  closed = new ProbeServer();
  await closed.reserveClosedPort();
});

after(() => closeRig({ site, probe, browser }));

// `coins` stored before the page loads: the widest coin count a player can reach shows on the
// screens that carry the coin bar.
async function openAt(size, probeUrl, coins = null) {
  const context = await browser.newContext({
    viewport: size, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  if (coins !== null) {
    await context.addInitScript((c) => {
      if (!sessionStorage.getItem("seeded")) {
        localStorage.setItem("sunwire.Coins", String(c));
        sessionStorage.setItem("seeded", "1");
      }
    }, coins);
  }
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  // One drawing-buffer pixel a CSS pixel: the layout is the same, the software renderer faster.
  await page.goto(`${gameUrl(site, probeUrl)}&maxratio=1`);
  await waitForState(page, (s) => s.frames > 2 && s.state !== undefined);
  return { context, page };
}

const shown = (s, name) => s.ui.find((e) => e.name === name);


async function drive(page, command) {
  await page.evaluate((c) => Module.ccall("sunwire_test_drive", null, ["string"], [c]), command);
}

// A finger held down at `point` for a few frames; returns the state seen while it is down,
// the first in which `name` shows if it does within a few frames. Counted in frames: the game
// reads the finger on its next frame, however late that is; and the lesson's hand goes for a
// frame every 0.3 s of a long press, which a slow machine's long frames land on often.
async function hold(page, point, name) {
  const cdp = await page.context().newCDPSession(page);
  const touch = [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: touch });
  await waitFrames(page, 3);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: touch });
  let s = await waitFrames(page, 3);
  for (let look = 0; look < 8 && !shown(s, name); ++look) s = await waitFrames(page, 1);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
  return s;
}

// The state once the slots stand still on the screen (the camera glides back from a close-up).
async function stillSlots(page) {
  let before = await waitFrames(page, 1);
  for (let look = 0; look < 40; ++look) {
    const s = await waitFrames(page, 5);
    const a = before.slots, b = s.slots;
    if (a && b && Math.abs(a.x - b.x) + Math.abs(a.y - b.y) + Math.abs(a.height - b.height) < 0.5) return s;
    before = s;
  }
  assert.fail("the station's slots never came to rest");
}

const inside = (r, box, slack = 0.5) =>
  r.x >= box.x - slack && r.y >= box.y - slack &&
  r.x + r.width <= box.x + box.width + slack && r.y + r.height <= box.y + box.height + slack;

// Overlap by more than a hair (anti-aliased edges may touch).
const overlap = (a, b, slack = 0.5) =>
  a.x + a.width > b.x + slack && b.x + b.width > a.x + slack &&
  a.y + a.height > b.y + slack && b.y + b.height > a.y + slack;

// The faults of one screen: `canvases` are the layers a person sees on it.
function layoutFaults(s, size, canvases) {
  const screen = { x: 0, y: 0, width: size.width, height: size.height };
  const elements = s.ui.filter((e) => canvases.includes(e.canvas));
  const buttons = elements.filter((e) => e.kind === "button");
  const labels = elements.filter((e) => e.kind === "label" && e.ink);
  const faults = [];
  for (const b of buttons) {
    if (!inside(b, screen)) faults.push(`button ${b.name} is cut off`);
  }
  // The cards and panels that hold a screen's buttons and texts stay whole on it too.
  for (const card of elements.filter((e) => e.kind === "image" && /(Card|Panel)$/.test(e.name))) {
    if (!inside(card, screen)) faults.push(`${card.name} is cut off`);
  }
  for (const l of labels) {
    const what = `"${l.text}" (${l.name})`;
    if (l.px < minTextPx - 0.01) faults.push(`${what} is ${l.px.toFixed(1)} px`);
    if (!inside(l.ink, screen)) faults.push(`${what} is cut off`);
    const owner = l.in && buttons.find((b) => b.name === l.in);
    if (owner && !inside(l.ink, owner, 1)) faults.push(`${what} spills out of ${owner.name}`);
  }
  // Text against text (inside one button too), text against other buttons, buttons against
  // buttons.
  const boxes = [
    ...buttons.map((b) => ({ box: b, what: `button ${b.name}`, self: b.name, in: b.in })),
    ...labels.map((l) => ({ box: l.ink, what: `"${l.text}"`, self: null, in: l.in })),
  ];
  for (let i = 0; i < boxes.length; ++i) {
    for (let j = i + 1; j < boxes.length; ++j) {
      const a = boxes[i], b = boxes[j];
      if ((a.self && a.self === b.in) || (b.self && b.self === a.in)) continue;
      if (overlap(a.box, b.box)) faults.push(`${a.what} overlaps ${b.what}`);
    }
  }
  return faults;
}

// Measured once the screen's canvases have come to rest: a pop caught half grown would read as
// tiny text, a count caught half way as a narrower number.
async function check(page, size, name, canvases) {
  const s = await waitForSettled(page, canvases);
  if (process.env.SUNWIRE_LAYOUT_SHOTS) {
    mkdirSync(shotDir, { recursive: true });
    const png = await page.screenshot({ type: "png", scale: "css" });
    writeFileSync(resolve(shotDir, `${size.width}x${size.height}-${name}.png`), png);
  }
  const faults = layoutFaults(s, size, canvases);
  assert.deepEqual(faults, [], `${size.width}x${size.height} ${name}`);
  return s;
}

const digits = (s) => s.ui.filter((e) => e.kind === "label" && e.ink && /[0-9]/.test(e.text));

for (const size of sizes) {
  test(`every screen fits ${size.width}x${size.height}`, async () => {
    const { context, page } = await openAt(size, probe.url, 2147483647);
    await waitForState(page, (s) => s.home && !s.homeBlocked);
    await check(page, size, "home", ["HomeCanvas", "CoinBar"]);

    await tapButton(page, "SettingsButton");
    await waitForState(page, (s) => s.ui.some((e) => e.name === "SettingsPanel"));
    await check(page, size, "settings", ["SettingsCanvas", "CoinBar"]);
    await tapButton(page, "CloseButton");
    await waitForState(page, (s) => !s.ui.some((e) => e.name === "SettingsPanel"));

    await tapButton(page, "PlayButton");
    await waitForState(page, (s) => s.playing && s.day && s.ui.some((e) => e.name === "TutorialText"));
    const day = await check(page, size, "day", ["PlayCanvas", "CoinBar"]);
    // By day a press on the play area shows no joystick; the lesson's hand follows the finger
    // and stays off every number, also just above the upgrade buttons' digits.
    const sky = { x: size.width / 2, y: size.height * 0.45 };
    const held = await hold(page, sky, "Hand");
    assert.equal(shown(held, "JoystickBase"), undefined, "the joystick shows by day");
    assert.ok(shown(held, "Hand"), "the tutorial hand does not follow the finger");
    const unlock = day.ui.find((e) => e.name === "UnlockButton");
    for (const point of [sky, { x: centre(unlock).x, y: unlock.y - 4 }, centre(unlock)]) {
      const s = point === sky ? held : await hold(page, point, "Hand");
      const hand = shown(s, "Hand");
      for (const label of hand ? digits(s) : []) {
        assert.ok(!overlap(hand, label.ink), `the hand covers "${label.text}"`);
      }
    }

    // Two panels make a pair: the merge button stands over the upgrade buttons, and neither
    // may hide the station's slots once the camera is back from the new panel's close-up.
    await tapButton(page, "UnlockButton");
    await waitFrames(page, 20);
    await tapButton(page, "UnlockButton");
    const bought = await waitForState(page, (s) => s.buttons.MergeButton && s.buttons.MergeButton.shown);
    // The new panel's close-up holds for a second of play before the camera turns back.
    await waitForState(page, new Function("s", `return s.seconds > ${bought.seconds + 1.2};`));
    await stillSlots(page);
    const paired = await check(page, size, "pair", ["PlayCanvas", "CoinBar"]);
    for (const name of ["MergeButton", "UnlockButton", "BatteryButton", "IncomeButton"]) {
      assert.ok(!overlap(paired.buttons[name], paired.slots), `${name} covers the station's slots`);
    }

    await drive(page, "night");
    await waitForState(page, (s) => !s.day && s.player);
    // The lessons change over on the night's first frames.
    await waitFrames(page, 10);
    const night = await check(page, size, "night", ["PlayCanvas", "CoinBar"]);
    assert.ok(!night.ui.some((e) => e.name === "TutorialText" && /day|panel/i.test(e.text)),
      "a day lesson shows at night");
    // The night's lesson wraps inside the screen's margins, off the pay zones' prices (labels
    // of digits in the world, under the screens).
    const lesson = night.ui.find((e) => e.name === "TutorialText" && e.ink);
    const prices = night.ui.filter((e) => e.kind === "label" && e.ink && /^[0-9]+$/.test(e.text) &&
      !["PlayCanvas", "CoinBar"].includes(e.canvas));
    for (const price of lesson ? prices : []) {
      assert.ok(!overlap(lesson.ink, price.ink), `the lesson covers the price "${price.text}"`);
    }
    assert.ok(shown(await hold(page, sky, "JoystickBase"), "JoystickBase"), "no joystick at night");
    // The hand follows the thumb over the town too, and keeps off the prices there: a thumb
    // just above one would hang the hand over it.
    const screen = { x: 0, y: 0, width: size.width, height: size.height };
    for (const price of prices.filter((p) => inside(p.ink, screen)).slice(0, 2)) {
      const s = await hold(page, { x: centre(price.ink).x, y: price.ink.y - 4 }, "Hand");
      const hand = shown(s, "Hand");
      const now = s.ui.find((e) => e.name === price.name && e.text === price.text && e.ink);
      if (hand && now) assert.ok(!overlap(hand, now.ink), `the hand covers the price "${price.text}"`);
    }

    await drive(page, "win");
    await waitForState(page, (s) => s.state === 4 && s.buttons.ContinueButton && s.buttons.ContinueButton.shown);
    await check(page, size, "win", ["SuccessCanvas", "CoinBar"]);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test(`the game-over and offline screens fit ${size.width}x${size.height}`, async () => {
    let { context, page } = await openAt(size, probe.url);
    await waitForState(page, (s) => s.home && !s.homeBlocked);
    await tapButton(page, "PlayButton");
    await waitForState(page, (s) => s.playing);
    await drive(page, "lose");
    await waitForState(page, (s) => s.state === 5 && s.buttons.RetryButton && s.buttons.RetryButton.shown);
    await check(page, size, "lost", ["GameOverCanvas", "CoinBar"]);
    await context.close();

    ({ context, page } = await openAt(size, closed.url));
    await waitForState(page, (s) => s.offline && s.ui.some((e) => e.name === "ConnectionRetry"));
    await check(page, size, "offline", ["ConnectionCanvas"]);
    await tapButton(page, "ConnectionRetry");
    await waitForState(page, (s) => s.ui.some((e) => e.text === "Checking connection..."));
    await check(page, size, "checking", ["ConnectionCanvas"]);
    await context.close();
  });
}
