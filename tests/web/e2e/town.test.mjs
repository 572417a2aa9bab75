// A town played by its code on the phone page: ?town=CODE opens that town's level from a fresh
// install in memory and leaves the progress saved in the browser as it was; a code that names
// no town is said on the home screen and the saved game opens.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { closeRig, gameUrl, openGame, openRig, waitForState } from "./support.mjs";

let site, probe, browser, page;

before(async () => {
  ({ site, probe, browser, page } = await openRig({ page: true }));
});

after(async () => {
  await closeRig({ site, probe, browser });
});

test("?town=CODE plays that town without touching the saved progress", async () => {
  await openGame(page, `${gameUrl(site, probe.url)}&town=21-fppz`);
  const s = await waitForState(page, (x) => x.home && x.levelText === "Level 21");
  assert.equal(s.level, 21);
  assert.equal(s.town, "Town 21-FPPZ");
  assert.notEqual(await page.evaluate(() => localStorage.getItem("sunwire.LvlDisplay")), "21");
  await openGame(page, gameUrl(site, probe.url));
  const saved = await waitForState(page, (x) => x.home && x.levelText === "Level 01");
  assert.equal(saved.town.startsWith("Town 1-"), true);
  assert.deepEqual(page.errors, []);
});

test("a code that names no town is said on the home screen", async () => {
  await openGame(page, `${gameUrl(site, probe.url)}&town=21-FPP`);
  const s = await waitForState(page, (x) => x.home && x.levelText === "Level 01");
  assert.match(s.town, /^No town "21-FPP": codes read like 12-K7QM$/);
});
