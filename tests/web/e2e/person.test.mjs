// A person's first three towns on the phone: from the home screen through every day and night
// with one finger, seeing only what the screen shows (the character, the guide's dots, its
// ring and its edge arrow, the buttons), reacting some 0.4 s late. By day the person taps to
// speed the clock and buys what the dawn card asked for, then whatever the coins reach; by
// night the thumb stays on the floating joystick and pushes toward the dots. Each of levels
// 1, 2 and 3 must be lit within two nights. Bounded by the game's own clock, not the wall's:
// a busy machine draws fewer frames but the nights last as long in play.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import {
  centre, closeRig, gameUrl, openGame, openRig, phone, screenshotDir, state, waitFrames,
} from "./support.mjs";

let site, probe, browser, page;

before(async () => {
  ({ site, probe, browser, page } = await openRig({ page: true }));
});

after(async () => {
  await closeRig({ site, probe, browser });
});

// What a person new to the game takes to see and act: the hand follows the eye this late.
const kReactionSeconds = 0.4;
// Where the thumb rests for the joystick, and how far it pushes at most and on the way in.
const kThumb = { x: phone.viewport.width * 0.5, y: phone.viewport.height * 0.62 };
const kFullPush = 70;
// Coming in to a goal the thumb eases off, the way a person does who sees it near: at full
// speed the reaction time carries the character past it (11 units a second, 0.4 s late,
// and a couple of units to stop), round and round.
const kSlowingUnits = 11 * kReactionSeconds + 2;
const kSlowestPush = 0.35;
// The guide's dots lie 1.5 units apart; the eye follows them a few steps ahead, never past
// a bend (the dots go round what stands in the way).
const kDotSpacing = 1.5;
const kLookAheadUnits = 7;
const kStraightPx = 5;
// Near the ring the person walks at it; pressed there with nothing happening, steps back.
const kNearMarkUnits = 5;
const kStuckSeconds = 0.8;
// The sky between the coin bar and the town, clear of every button: a tap there speeds the day.
const kSkyTap = { x: phone.viewport.width * 0.5, y: phone.viewport.height * 0.36 };
const kTapEverySeconds = 0.25;
const kNightsPerLevel = 2;
const kLevels = [1, 2, 3];
// Game seconds for three levels of two nights each, their days and the screens between.
const kPlaySeconds = kLevels.length * kNightsPerLevel * 90 + 120;

const shots = resolve(screenshotDir, "person");
const taken = new Set();
async function shootOnce(name) {
  if (taken.has(name)) return;
  taken.add(name);
  mkdirSync(shots, { recursive: true });
  writeFileSync(resolve(shots, `${name}.png`), await page.screenshot({ type: "png", scale: "css" }));
}

const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
const visibleButton = (s, name) => {
  const b = s.buttons?.[name];
  return b && b.shown && b.interactable ? b : null;
};

// The screen's scale at the dots: pixels a unit, from their spacing (the nearest pairs).
function pixelsPerUnit(dots) {
  const steps = [];
  for (let i = 1; i < dots.length && steps.length < 6; ++i) steps.push(distance(dots[i - 1], dots[i]));
  if (!steps.length) return 0;
  steps.sort((a, b) => a - b);
  return steps[Math.floor(steps.length / 2)] / kDotSpacing;
}

// The farthest dot, within the look-ahead, that the dots before it lead to in a straight line.
function aimAlong(self, dots, scale) {
  let aim = dots[0];
  for (let i = 1; i < dots.length; ++i) {
    if (distance(self, dots[i]) > kLookAheadUnits * scale) break;
    const to = dots[i];
    const length = distance(self, to) || 1;
    const straight = dots.slice(0, i).every((p) => {
      const across = Math.abs((to.x - self.x) * (p.y - self.y) - (to.y - self.y) * (p.x - self.x)) / length;
      return across <= kStraightPx;
    });
    if (!straight) break;
    aim = to;
  }
  return aim;
}

// How far the thumb pushes with `toGoal` pixels left to walk (`scale` pixels a unit).
function easedPush(toGoal, scale) {
  if (!scale) return kFullPush;
  return kFullPush * Math.min(1, Math.max(kSlowestPush, toGoal / (kSlowingUnits * scale)));
}

// One finger on the night's joystick, pressed once and moved to where the person's eye leads.
class Thumb {
  constructor() {
    this.cdp = null;
    this.at = null;
  }
  async push(dx, dy, amount) {
    const length = Math.hypot(dx, dy);
    if (length < 1e-3) return this.lift();
    const to = { x: kThumb.x + (dx / length) * amount, y: kThumb.y + (dy / length) * amount };
    if (!this.cdp) {
      this.cdp = await page.context().newCDPSession(page);
      await this.send("touchStart", kThumb);
    }
    this.at = to;
    await this.send("touchMove", to);
  }
  async send(type, p) {
    const points = p ? [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [];
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  }
  async lift() {
    if (!this.cdp) return;
    await this.send("touchEnd", null);
    await this.cdp.detach();
    this.cdp = null;
  }
}

// The night as the person plays it: what was seen a reaction time ago decides the thumb.
class NightPlayer {
  constructor() {
    this.thumb = new Thumb();
    this.seen = [];
    this.stuckSince = null;
    this.backOff = null;
  }
  async step(s) {
    this.seen.push(s);
    while (this.seen.length > 1 && this.seen[1].seconds <= s.seconds - kReactionSeconds) this.seen.shift();
    const then = this.seen[0];
    if (then.seconds > s.seconds - kReactionSeconds) return;
    if (this.backOff && s.seconds < this.backOff.until) {
      return this.thumb.push(this.backOff.dx, this.backOff.dy, kFullPush);
    }
    const sight = then.sight || {};
    const self = sight.self;
    if (!self) return this.thumb.lift();
    const dots = (sight.trail || []).map(([x, y]) => ({ x, y }));
    const scale = pixelsPerUnit(dots) || this.scale || 0;
    if (scale) this.scale = scale;
    const mark = sight.mark;
    const nearMark = mark && scale && distance(self, mark) < kNearMarkUnits * scale;
    if (dots.length && !nearMark) {
      this.stuckSince = null;
      const aim = aimAlong(self, dots, scale);
      // Slower for the goal at the trail's end and for a bend (the aim is near then).
      let left = distance(self, dots[0]);
      for (let i = 1; i < dots.length; ++i) left += distance(dots[i - 1], dots[i]);
      if (mark) left += distance(dots[dots.length - 1], mark);
      const toGoal = Math.min(left, distance(self, aim) + 2.5 * scale);
      return this.thumb.push(aim.x - self.x, aim.y - self.y, easedPush(toGoal, scale));
    }
    if (mark) {
      // At the ring and nothing changes: the exchange wants a fresh walk in.
      const key = `${then.guide.target},${then.guide.hand},${then.guide.lit}`;
      if (nearMark && this.stuckKey === key && this.stuckSince !== null) {
        if (s.seconds - this.stuckSince > kStuckSeconds) {
          // Once backed off, the person tries again and, if it still fails, backs off again.
          this.stuckSince = s.seconds + kStuckSeconds;
          this.backOff = { dx: self.x - mark.x, dy: self.y - mark.y, until: s.seconds + kStuckSeconds };
          return this.thumb.push(this.backOff.dx, this.backOff.dy, kFullPush);
        }
      } else {
        this.stuckSince = s.seconds;
        this.stuckKey = key;
      }
      return this.thumb.push(mark.x - self.x, mark.y - self.y, easedPush(distance(self, mark), scale));
    }
    if (then.guide?.arrow) {
      // The arrow's heading has y up; the screen's y runs down.
      return this.thumb.push(then.guide.arrowX, -then.guide.arrowY, kFullPush);
    }
    return this.thumb.lift();
  }
}

// By day: what the dawn card asked for first, then whatever the coins reach; taps the sky in
// between, the way the tutorial says.
const kShopping = ["UnlockButton", "MergeButton", "BatteryButton", "IncomeButton"];
async function dayStep(s, wanted) {
  const ask = wanted && visibleButton(s, wanted);
  const buy = ask ? wanted : kShopping.find((name) => visibleButton(s, name));
  if (buy) {
    const at = centre(s.buttons[buy]);
    await page.touchscreen.tap(at.x, at.y);
    return buy;
  }
  await page.touchscreen.tap(kSkyTap.x, kSkyTap.y);
  return null;
}

const label = (s, name) => s.ui.find((e) => e.name === name && e.kind === "label")?.text;

test("a person following the guide lights levels 1 to 3 within two nights each", async () => {
  // A minute past sunset: the first night at once, the later ones after a day each.
  await openGame(page, `${gameUrl(site, probe.url)}&at=18:01`);
  let s = await waitFrames(page, 60);
  await shootOnce("home");
  const start = s.seconds;
  const nights = new Map();
  const log = [];
  let night = null;
  // Nothing seen yet: the first night the person plays is counted when play begins.
  let wasDay = true;
  let dawnDue = false;
  let wins = 0;
  let wanted = null;
  let batteryShown = "-";
  let lastTap = -1;
  let lastLevel = s.level;
  while (s.seconds - start < kPlaySeconds) {
    s = await state(page);
    if (s.level !== lastLevel) {
      log.push(`level ${lastLevel} lit after ${nights.get(lastLevel) || 0} nights`);
      lastLevel = s.level;
    }
    if (s.level > kLevels[kLevels.length - 1]) break;
    const next = visibleButton(s, "ContinueButton");
    if (next) {
      await night?.thumb.lift();
      night = null;
      await shootOnce(`win-${++wins}`);
      await waitFrames(page, 30);
      s = await state(page);
      await page.touchscreen.tap(centre(s.buttons.ContinueButton).x, centre(s.buttons.ContinueButton).y);
      await waitFrames(page, 10);
      continue;
    }
    if (s.home && !s.homeBlocked && visibleButton(s, "PlayButton")) {
      await page.touchscreen.tap(centre(s.buttons.PlayButton).x, centre(s.buttons.PlayButton).y);
      await waitFrames(page, 10);
      continue;
    }
    if (!s.playing) continue;
    if (s.day !== wasDay) {
      wasDay = s.day;
      if (!s.day) {
        dawnDue = false;
        await shootOnce(`dusk-${s.level}`);
        nights.set(s.level, (nights.get(s.level) || 0) + 1);
        // What the day bought, as the night's HUD and the day's button name it.
        log.push(`night ${nights.get(s.level)} of level ${s.level} (${label(s, "BatteryGift") || "-"}; button Lv ${batteryShown})`);
        assert.ok(nights.get(s.level) <= kNightsPerLevel, `level ${s.level} still dark after ${kNightsPerLevel} nights: ${log.join("; ")}`);
        night = new NightPlayer();
      } else {
        await night?.thumb.lift();
        night = null;
        dawnDue = true;
      }
    }
    // An unfinished night ends with the dawn card (a won one with the success screen instead).
    if (s.day && dawnDue && label(s, "DawnNeed")) {
      dawnDue = false;
      await shootOnce(`dawn-${s.level}`);
      const need = label(s, "DawnNeed");
      log.push(`dawn on level ${s.level}: ${label(s, "DawnLit")}; ${need}`);
      wanted = /Battery/.test(need) ? "BatteryButton" : null;
    }
    if (!s.day && night) {
      if (s.guide?.hand === 2) await shootOnce(`night-trail-${s.level}`);
      if (process.env.SUNWIRE_PERSON_TRACE && s.seconds - (night.traced ?? -9) >= 0.5) {
        night.traced = s.seconds;
        const g = s.guide;
        console.log(`${s.seconds.toFixed(1)} L${s.level} at ${s.player?.x.toFixed(1)},${s.player?.z.toFixed(1)} hand ${g.hand} target ${g.target} ${g.targetX.toFixed(1)},${g.targetZ.toFixed(1)} lit ${g.lit} dots ${s.sight?.trail?.length} mark ${!!s.sight?.mark} arrow ${g.arrow} stick ${s.stick.x.toFixed(2)},${s.stick.y.toFixed(2)} frames ${s.frames}`);
      }
      await night.step(s);
      await page.waitForTimeout(20);
      continue;
    }
    if (s.day) {
      batteryShown = s.ui.find((e) => e.name === "Value" && e.in === "BatteryButton")?.text ?? batteryShown;
    }
    if (s.day && s.seconds - lastTap >= kTapEverySeconds) {
      lastTap = s.seconds;
      const bought = await dayStep(s, wanted);
      if (bought) {
        log.push(`bought ${bought} on level ${s.level}`);
        if (bought === wanted) wanted = null;
        await shootOnce(`day-${s.level}`);
      }
    }
    await page.waitForTimeout(20);
  }
  await night?.thumb.lift();
  console.log(`a person's game: ${log.join("; ")}`);
  assert.ok(s.level > kLevels[kLevels.length - 1], `level ${s.level} after ${Math.round(s.seconds - start)} s of play: ${log.join("; ")}`);
  for (const level of kLevels) {
    assert.ok((nights.get(level) || 0) <= kNightsPerLevel, `level ${level} took ${nights.get(level)} nights`);
  }
  assert.deepEqual(page.errors, []);
});
