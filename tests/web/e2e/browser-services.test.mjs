// The page's services in phone emulation: the internet gate against a local probe that is
// first closed and then answers, and a browser that refuses its local storage.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import {
  ProbeServer, closeRig, gameUrl, openGame, openPhone, openRig, waitForState,
} from "./support.mjs";

let site, browser;

before(async () => ({ site, browser } = await openRig({ probe: false })));

after(() => closeRig({ site, browser }));

test("the offline dialog shows while the probe address does not answer and goes when it does", async () => {
  const probe = new ProbeServer();
  await probe.reserveClosedPort();
  const { context, page } = await openPhone(browser);
  try {
    await openGame(page, gameUrl(site, probe.url));
    const offline = await waitForState(page, (s) => s.offline === true, 10000);
    assert.equal(offline.offline, true);
    await probe.start();
    // The gate retries every 5 s of game time once the first quick retries have failed.
    const online = await waitForState(page, (s) => s.offline === false, 15000);
    assert.equal(online.offline, false);
    assert.ok(probe.hits >= 1);
  } finally {
    await context.close();
    await probe.stop();
  }
});

test("a browser that refuses its storage keeps the game running and says it is not saving", async () => {
  const probe = new ProbeServer();
  await probe.start();
  const { context, page } = await openPhone(browser);
  try {
    await page.addInitScript(() => {
      Storage.prototype.setItem = function () {
        throw new DOMException("quota", "QuotaExceededError");
      };
    });
    await openGame(page, gameUrl(site, probe.url));
    const s = await waitForState(page, (x) => x.home && x.frames > 10);
    assert.equal(s.levelText, "Level 01");
    // Nothing was written, yet the game runs on, and says that progress is not kept.
    await waitForState(page, (x) => x.saving === false, 5000);
    const later = await waitForState(page, new Function("x", `return x.frames > ${s.frames + 10};`));
    assert.ok(later.frames > s.frames);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
    await probe.stop();
  }
});

test("stored entries that are not whole numbers or lie outside their key's range read as defaults", async () => {
  const probe = new ProbeServer();
  await probe.start();
  const { context, page } = await openPhone(browser);
  try {
    await page.addInitScript(() => {
      if (sessionStorage.getItem("seeded")) return;
      sessionStorage.setItem("seeded", "1");
      // A line break once smuggled in a second key; a negative level showed as "Level -05".
      localStorage.setItem("sunwire.Tries", "0\nCoins=777");
      localStorage.setItem("sunwire.Level", "-5");
      localStorage.setItem("sunwire.LvlDisplay", "-5");
    });
    await openGame(page, gameUrl(site, probe.url));
    const s = await waitForState(page, (x) => x.home && x.frames > 10);
    assert.equal(s.levelText, "Level 01");
    assert.equal(s.coins, 10000);
    const kept = await page.evaluate(() => ({
      tries: localStorage.getItem("sunwire.damaged.Tries"),
      level: localStorage.getItem("sunwire.damaged.LvlDisplay"),
      coins: localStorage.getItem("sunwire.Coins"),
    }));
    assert.equal(kept.tries, "0\nCoins=777");
    assert.equal(kept.level, "-5");
    assert.notEqual(kept.coins, "777");
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
    await probe.stop();
  }
});
