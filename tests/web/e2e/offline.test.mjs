// Repeat visits start from the phone's cache: after one visit the game opens with the server
// gone (and its connectivity check still says so), and a new build replaces the kept one.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { serve } from "../../../web/serve.mjs";
import { brightnessVariance, decodePng, launchBrowser, phone, repoRoot, siteDir, waitForState } from "./support.mjs";

// The site is served from a copy, so that the test can make a "new build" of it. One browser
// context for every visit: it keeps the service worker and its cache, as a phone does.
let copy, server, port, browser, context;

async function startServer() {
  server = await serve({ dir: copy, port, host: "127.0.0.1" });
  port = server.address().port;
}

async function stopServer() {
  // Open keep-alive connections would go on answering the browser.
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
}

before(async () => {
  copy = mkdtempSync(join(tmpdir(), "sunwire-site-"));
  cpSync(siteDir, copy, { recursive: true });
  port = 0;
  await startServer();
  browser = await launchBrowser();
  context = await browser.newContext(phone);
});

after(async () => {
  await browser?.close();
  if (server?.listening) await stopServer();
  rmSync(copy, { recursive: true, force: true });
});

async function visit() {
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  // No ?probe=: the game probes its own site, which the service worker leaves to the network.
  await page.goto(`http://127.0.0.1:${port}/index.html`);
  // Polled from here: a wait inside the page started right after a navigation that the
  // service worker answered sometimes sat out its whole timeout in headless Chromium.
  const end = Date.now() + 30000;
  while (!(await page.evaluate(() => window.sunwireState().frames > 2))) {
    if (Date.now() > end) throw new Error("the game drew no frames");
    await page.waitForTimeout(200);
  }
  return page;
}

// The files the copy's service worker keeps (as its build step listed them).
function listedFiles() {
  return JSON.parse(readFileSync(join(copy, "sw.js"), "utf8").match(/const FILES = (\[.*\]);/)[1]);
}

// Waits until the page's origin holds a cache `accept`ed by name with every listed file in it,
// and besides it at most the previous build's (kept for a page that started on it); returns
// its name.
async function waitForKeptCopy(page, accept = () => true, timeout = 30000) {
  const listed = listedFiles();
  const end = Date.now() + timeout;
  for (;;) {
    // match() with a cache name reads without creating: open() would bring a cache the
    // worker is deleting back to life, empty.
    const caches = await page.evaluate(async (files) => {
      const names = await window.caches.keys();
      return Promise.all(names.map(async (name) => {
        const hits = await Promise.all(files.map((file) => window.caches.match(file, { cacheName: name })));
        return { name, files: hits.filter(Boolean).length };
      }));
    }, listed);
    const kept = caches.find((c) => c.files === listed.length && accept(c.name));
    if (kept && caches.length <= 2) return kept.name;
    if (Date.now() > end) throw new Error(`the kept copy stayed ${JSON.stringify(caches)}`);
    await page.waitForTimeout(500);
  }
}

async function assertDrawn(page) {
  const image = decodePng(await page.screenshot({ type: "png", scale: "css" }));
  assert.ok(brightnessVariance(image) > 100, "the screen is nearly uniform");
}

test("a visit keeps the build, and a new build replaces it on the next visit", async () => {
  const page = await visit();
  assert.equal((await waitForState(page, (s) => s.home, 30000)).offline, false);
  const firstBuild = await waitForKeptCopy(page);
  await page.close();

  // The same site with a changed page and its service worker written anew, as a build does.
  const index = join(copy, "index.html");
  writeFileSync(index, readFileSync(index, "utf8").replace("<title>Sunwire</title>", "<title>Sunwire next</title>"));
  execFileSync(process.execPath, [resolve(repoRoot, "web/tools/make-service-worker.mjs"), copy, resolve(repoRoot, "web/sw.js")]);

  // This visit still starts from the kept build; the new one comes in beside it and takes
  // over once the page has started.
  const next = await visit();
  assert.equal(await next.title(), "Sunwire");
  // Headless Chromium under Playwright lets about a minute pass before it fetches the new
  // sw.js (asked for by the page or not), hence the long wait.
  await waitForKeptCopy(next, (name) => name !== firstBuild, 120000);
  await next.close();
});

test("with the server stopped the game draws its first frame from the kept build, and knows it is offline", async () => {
  await stopServer();
  const page = await visit();
  assert.equal(await page.title(), "Sunwire next");
  const again = await waitForState(page, (s) => s.home, 30000);
  assert.equal(again.levelText, "Level 01");
  await assertDrawn(page);
  // The probe goes past the kept copy and finds nobody: the game says it is offline.
  await waitForState(page, (s) => s.offline, 30000);
  // And a reload, as a player would try, draws it again.
  await page.reload();
  await waitForState(page, (s) => s.frames > 2, 30000);
  await assertDrawn(page);
  assert.deepEqual(page.errors, []);
  await page.close();
});
