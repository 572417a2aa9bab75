// The game inside a host page (web/embed-example.html, an iframe of the game): the host hears
// "sunwire-ready", pauses (the game stops and its audio context is suspended), resumes and
// mutes it through Module.sunwire, and the game keeps its saves in the store the host handed
// in, not in localStorage.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { closeRig, openRig, phone, playerSiteDir } from "./support.mjs";

let site, probe, browser, context, host, game;

before(async () => {
  // The page players get: the interface ships with it.
  ({ site, probe, browser } = await openRig({ dir: playerSiteDir }));
  context = await browser.newContext(phone);
  // Every audio context the game makes, to read its state (the glue's own names are minified).
  await context.addInitScript(() => {
    const Native = window.AudioContext || window.webkitAudioContext;
    if (!Native) return;
    window.audioContexts = [];
    window.AudioContext = window.webkitAudioContext = class extends Native {
      constructor(...args) {
        super(...args);
        window.audioContexts.push(this);
      }
    };
  });
  host = await context.newPage();
  host.errors = [];
  host.on("pageerror", (error) => host.errors.push(error.message));
});

after(() => closeRig({ site, probe, browser }));

const gameState = () => game.evaluate(() => window.sunwireState());

async function waitForGame(predicate, timeout = 15000) {
  await game.waitForFunction(new Function(`const s = window.sunwireState(); return s.ready && (${predicate})(s);`), null, { timeout, polling: 50 });
  return gameState();
}

const browserFrames = (count) => game.evaluate((n) => new Promise((done) => {
  const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), count);

test("the host pauses, resumes and mutes the game and keeps its saves", async () => {
  await host.goto(site.url.replace(/index\.html$/, "embed-example.html"));
  await host.waitForFunction(() => window.gameReady === true, null, { timeout: 30000 });
  game = host.frames().find((f) => /index\.html/.test(f.url()));
  assert.ok(game, "no game frame");
  assert.equal(await game.evaluate(() => window.Module.sunwire.ready), true);

  // A first tap unlocks the sound, as on a phone.
  await waitForGame((s) => s.home && !s.homeBlocked);
  const box = await host.locator("#game").boundingBox();
  await host.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.3);
  await game.waitForFunction(() => window.audioContexts.length > 0 && window.audioContexts.every((a) => a.state === "running"));

  await host.click("#pause");
  const paused = await waitForGame((s) => s.paused);
  await game.waitForFunction(() => window.audioContexts.every((a) => a.state === "suspended"));
  await browserFrames(20);
  assert.equal((await gameState()).frames, paused.frames, "a paused game drew");

  await host.click("#resume");
  await waitForGame(new Function("s", `return !s.paused && s.frames > ${paused.frames + 3};`));
  await game.waitForFunction(() => window.audioContexts.every((a) => a.state === "running"));

  await host.check("#mute");
  await waitForGame((s) => s.muted);
  await host.uncheck("#mute");
  await waitForGame((s) => !s.muted);

  // The saves went to the host's store.
  const stores = await game.evaluate(() => ({
    host: Array.from({ length: window.parent.sunwireHost.saveStore.length }, (_, i) => window.parent.sunwireHost.saveStore.key(i)),
    local: localStorage.length,
  }));
  assert.ok(stores.host.some((key) => key.startsWith("sunwire.")), `the host's store holds ${JSON.stringify(stores.host)}`);
  assert.equal(stores.local, 0, "the game wrote to localStorage");
  assert.deepEqual(host.errors, []);
});
