// The gallery on the phone build: the page opened with ?gallery=1 plays the desktop's gallery
// script at the phone's screen shape, and this test takes each picture when the game says it
// is due and holds still for it. The pictures go to build/web/gallery/ (SUNWIRE_GALLERY_DIR
// puts them elsewhere); each must be drawn and differ from the one before.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import {
  brightnessVariance, closeRig, decodePng, differingShare, openRig, phone, repoRoot, waitForState,
} from "./support.mjs";

const galleryDir = resolve(process.env.SUNWIRE_GALLERY_DIR || resolve(repoRoot, "build/web/gallery"));
const pictures = [
  "home.png", "day.png", "purchase.png", "dusk.png", "night-cable.png", "night-lit.png", "win.png",
];

let site, browser, page;

before(async () => ({ site, browser, page } = await openRig({ probe: false, page: true })));

after(() => closeRig({ site, browser }));

test("the gallery writes every named picture, drawn and each unlike the one before", async () => {
  rmSync(galleryDir, { recursive: true, force: true });
  mkdirSync(galleryDir, { recursive: true });
  const started = Date.now();
  await page.goto(`${site.url}?gallery=1`);
  // The loading bar fades over the first frames; no picture may catch it.
  await page.waitForFunction(() => getComputedStyle(document.getElementById("loading")).opacity === "0");
  const canvas = page.locator("#canvas");
  let previous = null;
  for (const name of pictures) {
    const s = await waitForState(page, (x) => x.gallery && (x.gallery.due || x.gallery.missed || x.gallery.done), 60000);
    assert.equal(s.gallery.missed, "", `the game did not reach ${s.gallery.missed}`);
    assert.equal(s.gallery.due, name);
    // On a busy machine the browser may not have shown the held frame yet: look again for a
    // moment before calling the picture blank.
    let png = await canvas.screenshot({ type: "png", scale: "css" });
    let image = decodePng(png);
    for (let tries = 0; tries < 20 && brightnessVariance(image) <= 100; ++tries) {
      await page.waitForTimeout(100);
      png = await canvas.screenshot({ type: "png", scale: "css" });
      image = decodePng(png);
    }
    writeFileSync(resolve(galleryDir, name), png);
    assert.deepEqual([image.width, image.height], [phone.viewport.width, phone.viewport.height], name);
    assert.ok(brightnessVariance(image) > 100, `${name} is blank`);
    if (previous) assert.ok(differingShare(image, previous) > 0.05, `${name} is the picture before again`);
    previous = image;
    await page.evaluate(() => Module.ccall("sunwire_gallery_taken", null, [], []));
  }
  const end = await waitForState(page, (x) => x.gallery.done || x.gallery.missed, 10000);
  assert.equal(end.gallery.done, true);
  assert.equal(end.gallery.pictures, pictures.length);
  console.log(`gallery: ${pictures.length} pictures in ${galleryDir}, ${end.gallery.frames} frames, ${Date.now() - started} ms`);
  assert.deepEqual(page.errors, []);
});
