// A lost WebGL context (a phone sending the app to the background, a GPU reset) is survived:
// the page says "Restoring graphics...", nothing draws meanwhile, and once the browser gives
// the context back every GPU resource is built anew, the frame draws again and play goes on.
// WEBGL_lose_context plays the browser's part.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import {
  brightnessVariance, closeRig, decodePng, gameUrl, openGame, openRig, state, tapButton,
  waitForSettled, waitForState,
} from "./support.mjs";

let site, probe, browser, page;

before(async () => {
  ({ site, probe, browser, page } = await openRig({ page: true }));
});

after(async () => {
  await closeRig({ site, probe, browser });
});

// Waits `count` of the browser's own animation frames: the game's frames may have stopped.
const browserFrames = (count) => page.evaluate((n) => new Promise((done) => {
  const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), count);

const loseContext = () => page.evaluate(() => {
  const gl = document.getElementById("canvas").getContext("webgl2");
  window.loser = gl.getExtension("WEBGL_lose_context");
  window.loser.loseContext();
});

const notice = () => page.evaluate(() => {
  const n = document.getElementById("notice");
  return n.hidden ? "" : n.textContent;
});

test("a lost context stops the drawing with a word, and its return draws the game again", async () => {
  await openGame(page, gameUrl(site, probe.url));
  await waitForState(page, (s) => s.home && !s.homeBlocked);
  await waitForSettled(page, ["HomeCanvas"]);

  await loseContext();
  const lost = await waitForState(page, (s) => s.graphicsLost && s.paused);
  assert.equal(await notice(), "Restoring graphics...");
  await browserFrames(20);
  assert.equal((await state(page)).frames, lost.frames, "frames were drawn into the lost context");

  await page.evaluate(() => window.loser.restoreContext());
  const back = await waitForState(page, (s) => !s.graphicsLost && s.graphicsRestores === 1 && !s.paused);
  await waitForState(page, new Function("s", `return s.frames > ${back.frames + 5};`));
  assert.equal(await notice(), "");
  const image = decodePng(await page.screenshot({ type: "png", scale: "css" }));
  assert.ok(brightnessVariance(image) > 100, "the screen stayed blank after the restore");

  // And the game takes input as before.
  await tapButton(page, "PlayButton");
  await waitForState(page, (s) => s.playing && s.day).catch(async (error) => {
    const s = await state(page);
    const play = s.ui.find((e) => e.name === "PlayButton");
    throw new Error(`${error.message}; frames ${s.frames}, state ${s.state}, home ${s.home}, paused ${s.paused}, play button ${JSON.stringify(play)}, settling ${JSON.stringify(s.settling)}`);
  });
  assert.deepEqual(page.errors, []);
});
