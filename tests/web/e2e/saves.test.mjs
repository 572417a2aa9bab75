// The phone build's saving through refusals and across tabs: a browser that refuses writes for
// a while gets the whole visit once it takes them again, and of two tabs on one origin the
// older stops writing, so it never rolls the newer one's progress back.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import {
  closeRig, gameUrl, openGame, openPhone, openRig, state, waitForState,
} from "./support.mjs";

let site, browser, probe;

before(async () => ({ site, browser, probe } = await openRig()));

after(() => closeRig({ site, browser, probe }));

test("writes refused for a while are retried and the notice goes once the browser takes them", async () => {
  const { context, page } = await openPhone(browser);
  try {
    await page.addInitScript(() => {
      window.refuseWrites = true;
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (window.refuseWrites) throw new DOMException("quota", "QuotaExceededError");
        return setItem.call(this, key, value);
      };
    });
    await openGame(page, gameUrl(site, probe.url));
    await waitForState(page, (s) => s.home && s.saving === false, 10000);
    assert.equal(await page.evaluate(() => localStorage.getItem("sunwire.Times")), null);
    await page.evaluate(() => { window.refuseWrites = false; });
    // The store tries again every 2 s of real time.
    const resumed = await waitForState(page, (s) => s.saving === true, 8000);
    assert.equal(resumed.heldElsewhere, "");
    assert.equal(await page.evaluate(() => localStorage.getItem("sunwire.Times")), "1");
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test("of two tabs on one origin the older one stops writing and says so", async () => {
  const { context, page: older } = await openPhone(browser);
  try {
    await openGame(older, gameUrl(site, probe.url));
    await waitForState(older, (s) => s.home && s.saving === true);
    const newer = await context.newPage();
    await openGame(newer, gameUrl(site, probe.url));
    await waitForState(newer, (s) => s.home && s.saving === true);
    const told = await waitForState(older, (s) => s.saving === false, 5000);
    assert.equal(told.heldElsewhere, "Sunwire is open in another tab");

    const saved = () => newer.evaluate(() => {
      const entries = {};
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key.startsWith("sunwire.") && key !== "sunwire.open.tab") entries[key] = localStorage.getItem(key);
      }
      return entries;
    });
    const before = await saved();
    // The older tab, back in front, wins its level: it would store the next level over the
    // newer tab's.
    await older.bringToFront();
    await older.evaluate(() => Module.ccall("sunwire_test_drive", null, ["string"], ["win"]));
    const frames = (await state(older)).frames;
    await waitForState(older, new Function("s", `return s.frames > ${frames + 120};`));
    assert.deepEqual(await saved(), before);
    assert.equal((await state(newer)).saving, true);
    assert.equal((await state(newer)).heldElsewhere, "");
  } finally {
    await context.close();
  }
});
