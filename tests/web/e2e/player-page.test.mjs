// The page players get carries no test hooks: no test drive to win or lose a level from the
// console, no gallery's script. The test build of the same page has both, which shows the
// check would see them.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { gameFiles } from "../../../web/tools/site-files.mjs";
import { launchBrowser, openGame, openPhone, playerSiteDir, siteDir, startSite } from "./support.mjs";

const kHooks = ["_sunwire_test_drive", "_sunwire_gallery_taken"];

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// The hooks the running page offers, and whether the gallery's script came with it.
async function hooksOf(dir) {
  const site = await startSite(dir);
  try {
    const { page } = await openPhone(browser);
    const s = await openGame(page, `${site.url}?gallery=1`);
    const exported = await page.evaluate((names) => names.filter((n) => typeof Module[n] === "function"), kHooks);
    return { exported, gallery: s.gallery !== undefined };
  } finally {
    site.server.close();
  }
}

test("the player's page exports no test hook and plays no gallery", async () => {
  assert.deepEqual(await hooksOf(playerSiteDir), { exported: [], gallery: false });
  const glue = readFileSync(resolve(playerSiteDir, gameFiles(playerSiteDir).js), "utf8");
  for (const name of kHooks) assert.ok(!glue.includes(name), `sunwire.js names ${name}`);
});

test("the test build has the hooks the browser tests use", async () => {
  assert.deepEqual(await hooksOf(siteDir), { exported: kHooks, gallery: true });
});
