// The night's guidance on the phone build, played with a finger on the joystick from the
// first evening (?at= starts the clock there; a stored restart enters play at once): the
// empty battery's message, the edge arrow toward an off-screen target, the pay zones' price
// labels, the lit counter ticking on a house, and the lit socket coming back after a reload;
// and a thumb that stays down for the whole walk and keeps steering.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import {
  closeRig, gameUrl, openRig, phone, screenshotDir, state, waitForState, waitFrames,
} from "./support.mjs";

let site, probe, browser, page;

before(async () => {
  ({ site, probe, browser, page } = await openRig({ page: true }));
});

after(async () => {
  await closeRig({ site, probe, browser });
});

const stick = () => ({ x: phone.viewport.width * 0.5, y: phone.viewport.height * 0.62 });
// A minute past sunset: the whole night, some 43 real seconds, for the walks.
const nightUrl = () => `${gameUrl(site, probe.url)}&at=18:01`;

// Opens the game straight into the first night's play.
async function openNight() {
  // The store is set from a page of the site without the game, which would write its own.
  await page.goto(site.url.replace(/index\.html$/, "manifest.webmanifest"));
  await page.evaluate(() => localStorage.setItem("sunwire.RestartGame", "1"));
  await page.goto(nightUrl());
  await waitForState(page, (s) => s.playing && s.day === false && s.player && s.guide, 20000);
  // Left alone, the character turns to face up the screen (some 1.2 s at 60 frames a second);
  // walks start from there, not from whatever heading it came in with (which could carry it
  // into the first battery).
  return waitFrames(page, 72);
}

// Where the thumb pushes, from the stick's centre, to walk from `from` toward the world point
// `to` (the night camera never turns: the screen's up is the world's +z); also the distance.
function pushToward(centre, from, to) {
  const dx = to.x - from.x;
  const dz = to.z - from.z;
  const length = Math.hypot(dx, dz) || 1;
  // Gentler near the goal: the character turns gradually, and at full speed it would circle.
  const push = Math.min(80, 25 + length * 10);
  return { point: { x: centre.x + (dx / length) * push, y: centre.y - (dz / length) * push }, length };
}

const fingerAt = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];

// Keeps one finger on the joystick, pressed once, pushing toward the world point `to` until
// `done(state)` holds or `ms` pass; returns that state.
const trail = [];
async function walkTo(to, done, ms = 12000) {
  const cdp = await page.context().newCDPSession(page);
  const centre = stick();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingerAt(centre) });
  let s = await state(page);
  // Bounded in frames (twice `ms` at 60 a second): a busy machine draws fewer frames a second,
  // and the walk is given the same play, not the same time on the clock, which only backs it.
  const lastFrame = s.frames + Math.round(ms * 0.12);
  const backstop = Date.now() + ms * 10;
  trail.length = 0;
  // The character goes at dawn: a walk that outlasts the night ends there.
  while (s.player && !done(s) && s.frames < lastFrame && Date.now() < backstop) {
    trail.push(`${s.player.x.toFixed(1)},${s.player.z.toFixed(1)},${s.guide.hand}`);
    const { point } = pushToward(centre, s.player, to);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingerAt(point) });
    await page.waitForTimeout(40);
    s = await state(page);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
  if (!s.player) trail.push("(dawn: the character went home)");
  // The state in which `done` held (or the last one seen), not a later one.
  return s;
}

async function shoot(name) {
  const png = await page.screenshot({ type: "png", scale: "css" });
  mkdirSync(screenshotDir, { recursive: true });
  writeFileSync(resolve(screenshotDir, `${name}.png`), png);
}

// From the first frames of the night, while the page still lowers its resolution to the
// machine's pace: one press, never lifted, walks back and forth between two points.
test("a thumb held down for over ten seconds keeps steering", async () => {
  let s = await openNight();
  const cdp = await page.context().newCDPSession(page);
  const centre = stick();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingerAt(centre) });
  const goals = [{ x: 12, z: 84 }, { x: -8, z: 84 }];
  const pressed = Date.now();
  const ratios = new Set([s.pixelRatio]);
  const legs = [];
  let goal = 0;
  let legStart = Date.now();
  let released = null;
  trail.length = 0;
  // The night lasts some 40 seconds of play, and the character goes with it: that bounds the
  // walk on a machine slow enough to stretch them (the clock bound is only a backstop).
  while ((Date.now() - pressed < 12000 || legs.length < 3) && Date.now() - pressed < 120000 && s.player) {
    const { point, length } = pushToward(centre, s.player, goals[goal]);
    // Near enough: at full tilt the character turns too wide to come much closer.
    if (length < 3.5) {
      legs.push(Date.now() - legStart);
      legStart = Date.now();
      goal = 1 - goal;
      continue;
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingerAt(point) });
    await page.waitForTimeout(40);
    s = await state(page);
    ratios.add(s.pixelRatio);
    if (!s.player) break;
    trail.push(`${s.player.x.toFixed(1)},${s.player.z.toFixed(1)} stick ${s.stick.x.toFixed(2)},${s.stick.y.toFixed(2)}`);
    if (!s.stick.held && released === null) released = Date.now() - pressed;
  }
  const heldFor = Date.now() - pressed;
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
  const seen = `held ${heldFor} ms at ${[...ratios].join(", ")} pixels per CSS pixel, legs ${legs.join(", ")} ms: ${trail.slice(-30).join(" ")}`;
  assert.equal(released, null, `the stick let go after ${released} ms; ${seen}`);
  assert.ok(heldFor >= 10000, seen);
  assert.ok(legs.length >= 3, `reached ${legs.length} of 3 goals; ${seen}`);
  console.log(`one press: ${seen.slice(0, seen.indexOf(":"))}`);
});

test("each pay zone shows its price over the zone", async () => {
  const s = await openNight();
  assert.ok(s.payZones.length >= 2, "no pay zone labels");
  for (const zone of s.payZones) {
    assert.match(zone.text, /^[0-9]+$/);
    assert.ok(Number(zone.text) > 0);
  }
  const inView = s.payZones.filter((z) => z.shown && z.x >= 0 && z.x <= phone.viewport.width && z.y >= 0 && z.y <= phone.viewport.height);
  assert.ok(inView.length >= 1, `no price label on screen: ${JSON.stringify(s.payZones)}`);
});

test("an empty battery says so when touched", async () => {
  await openNight();
  // The middle battery has no charge on a fresh install; come at it from the front, clear of
  // the charged first battery's pick-up.
  await walkTo({ x: -13, z: 88 }, (x) => x.player.z > 87);
  await walkTo({ x: 0, z: 88 }, (x) => x.player.x > -1);
  const first = trail.join(" ");
  const s = await walkTo({ x: 0, z: 81.5 }, (x) => x.guide.notice, 15000);
  assert.equal(s.guide.notice, true, `no notice at ${JSON.stringify(s.player)}, batteries ${JSON.stringify(s.batteries)}: ${JSON.stringify(s.guide)} first ${first} then ${trail.join(" ")}`);
  assert.match(s.guide.noticeText, /empty/i);
  assert.equal(s.guide.hand, 0);
});

test("an off-screen target gets an arrow at the edge pointing to it", async () => {
  await openNight();
  const s = await walkTo({ x: 26, z: 124 }, (x) => x.guide.arrow, 15000);
  assert.equal(s.guide.arrow, true, "no arrow");
  assert.equal(s.guide.onScreen, false);
  const dx = s.guide.targetX - s.player.x;
  const dz = s.guide.targetZ - s.player.z;
  const length = Math.hypot(dx, dz);
  const along = (s.guide.arrowX * dx + s.guide.arrowY * dz) / length;
  assert.ok(along > 0.7, `the arrow points away from the target (${along.toFixed(2)})`);
  await shoot("night-arrow");
});

test("lighting a house ticks the counter, and the lit house survives a reload", async () => {
  let s = await openNight();
  assert.equal(s.guide.counter, "lit 0 / 5");
  // The charged first battery, the transformer, then out and in again for an output cable.
  s = await walkTo({ x: -13, z: 81.5 }, (x) => x.guide.hand === 1);
  assert.equal(s.guide.hand, 1, "no battery cable");
  // Plugged, the hand is empty (0) until the character comes in again for an output cable
  // (2); sliding along the transformer it may do so between two looks.
  s = await walkTo({ x: 0, z: 89.5 }, (x) => x.guide.hand !== 1, 15000);
  assert.notEqual(s.guide.hand, 1, `the transformer took nothing: ${trail.join(" ")}`);
  // Out of the transformer's trigger and in again: it hands out a cable on the way in.
  s = await walkTo({ x: 0, z: 84 }, (x) => x.player.z < 85.5);
  s = await walkTo({ x: 0, z: 89.5 }, (x) => x.guide.hand === 2, 15000);
  assert.equal(s.guide.hand, 2, `no output cable: ${trail.join(" ")}`);
  await shoot("night-guide");
  const socket = { x: s.guide.targetX, z: s.guide.targetZ };
  s = await walkTo(socket, (x) => x.guide.lit >= 1, 15000);
  assert.equal(s.guide.lit, 1, `the socket at ${JSON.stringify(socket)} stayed dark: ${trail.join(" ")}`);
  assert.equal(s.guide.counter, "lit 1 / 5");
  assert.equal(s.guide.ticks, 1);
  assert.equal(await page.evaluate(() => localStorage.getItem("sunwire.NightLitSockets")) !== null, true);

  await page.reload();
  const again = await waitForState(page, (x) => x.frames > 5 && x.guide, 20000);
  const back = await waitFrames(page, 30);
  assert.equal(back.guide.lit, 1, "the lit house was lost");
  assert.equal(back.guide.ticks, 0, "a restored house makes no fuss");
  assert.ok(again.frames > 0);
  assert.deepEqual(page.errors, []);
});
