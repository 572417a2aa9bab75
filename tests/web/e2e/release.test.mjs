// The phone build served and updated as a release: the server hands out the precompressed
// copy the browser accepts with validators and 304s, the content-named game files for a year;
// a first visit downloads the game once (the service worker keeps what the page fetched), the
// loading bar counts the wasm's own bytes; and a deploy while one tab is mid-load leaves each
// tab running one build whole. Two builds are made from the one built site: the same game,
// each marked in its glue and in a custom section of its wasm, released by the build's tool.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { serve } from "../../../web/serve.mjs";
import { makeRelease } from "../../../web/tools/make-release.mjs";
import { gameFiles } from "../../../web/tools/site-files.mjs";
import { launchBrowser, phone, repoRoot, siteDir, waitForState } from "./support.mjs";

let work, live, builds, server, port, browser;
const answers = [];

// A wasm custom section: id 0, its size, the name and the payload (short enough for one-byte
// sizes).
function customSection(name, payload) {
  const body = Buffer.concat([Buffer.from([name.length]), Buffer.from(name), Buffer.from(payload)]);
  return Buffer.concat([Buffer.from([0, body.length]), body]);
}

// The built site released again with a marked game: { dir, js, wasm, build }.
function markedBuild(mark) {
  const game = gameFiles(siteDir);
  const gameDir = join(work, `game-${mark}`);
  const dir = join(work, `site-${mark}`);
  mkdirSync(gameDir);
  cpSync(siteDir, dir, { recursive: true });
  const js = readFileSync(join(siteDir, game.js), "utf8");
  writeFileSync(join(gameDir, "sunwire.js"), `${js}\nwindow.sunwireBuildMark = ${JSON.stringify(mark)};\n`);
  const wasm = Buffer.concat(game.wasm.map((part) => readFileSync(join(siteDir, part))));
  writeFileSync(join(gameDir, "sunwire.wasm"), Buffer.concat([wasm, customSection("sunwire-mark", mark)]));
  const release = makeRelease(gameDir, dir, resolve(repoRoot, "web/index.html"), resolve(repoRoot, "web/sw.js"));
  return { dir, ...release };
}

// A deploy that replaces the whole site: the old build's files are gone from the server.
function deploy(build) {
  for (const name of readdirSync(live)) rmSync(join(live, name), { recursive: true });
  cpSync(build.dir, live, { recursive: true });
}

before(async () => {
  work = mkdtempSync(join(tmpdir(), "sunwire-release-"));
  builds = { A: markedBuild("A"), B: markedBuild("B") };
  live = join(work, "live");
  mkdirSync(live);
  deploy(builds.A);
  server = await serve({ dir: live, port: 0, host: "127.0.0.1", onResponse: (a) => answers.push(a) });
  port = server.address().port;
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.closeAllConnections();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

// One raw HTTP answer (no decoding): { status, headers, bytes }.
function get(path, headers = {}) {
  return new Promise((done, fail) => {
    const req = request({ host: "127.0.0.1", port, path, headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => done({ status: response.statusCode, headers: response.headers, bytes: Buffer.concat(chunks) }));
    });
    req.on("error", fail);
    req.end();
  });
}

test("the server picks the accepted precompressed copy, validates, and caches by name", async () => {
  const wasm = builds.A.wasm[0];
  const cases = [
    { accept: "gzip, deflate, br", encoding: "br" },
    { accept: "gzip", encoding: "gzip" },
    { accept: "br;q=0, gzip", encoding: "gzip" },
    { accept: "", encoding: undefined },
  ];
  const raw = readFileSync(join(live, wasm));
  for (const c of cases) {
    const answer = await get(`/${wasm}`, c.accept ? { "Accept-Encoding": c.accept } : {});
    assert.equal(answer.status, 200, c.accept);
    assert.equal(answer.headers["content-encoding"], c.encoding, c.accept);
    assert.equal(answer.headers.vary, "Accept-Encoding");
    assert.equal(answer.headers["cache-control"], "public, max-age=31536000, immutable");
    assert.equal(Number(answer.headers["content-length"]), answer.bytes.length);
    if (!c.encoding) assert.ok(answer.bytes.equals(raw), "the plain answer is not the file");
    // Each representation has its own tag, and the tag (or the date) brings a 304.
    const again = await get(`/${wasm}`, { "Accept-Encoding": c.accept, "If-None-Match": answer.headers.etag });
    assert.equal(again.status, 304, c.accept);
    assert.equal(again.bytes.length, 0);
    const since = await get(`/${wasm}`, { "Accept-Encoding": c.accept, "If-Modified-Since": answer.headers["last-modified"] });
    assert.equal(since.status, 304, c.accept);
  }
  const tags = new Set();
  for (const c of cases) tags.add((await get(`/${wasm}`, { "Accept-Encoding": c.accept })).headers.etag);
  assert.equal(tags.size, 3, "the encodings share a tag");
  for (const name of ["index.html", "sw.js", "manifest.webmanifest"]) {
    assert.equal((await get(`/${name}`)).headers["cache-control"], "no-cache", name);
  }
  // A page rewritten after the build (its copies now stale): the file itself goes out.
  const page = join(live, "index.html");
  writeFileSync(page, readFileSync(page, "utf8").replace("<title>Sunwire</title>", "<title>Sunwire again</title>"));
  const fresh = await get("/index.html", { "Accept-Encoding": "br, gzip" });
  assert.equal(fresh.headers["content-encoding"], undefined);
  assert.ok(fresh.bytes.equals(readFileSync(page)));
  deploy(builds.A);
});

// A tab of the shared context; `holdWasm` keeps its wasm request back until release().
async function openTab(context, { holdWasm = false } = {}) {
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.addInitScript((hold) => {
    // What the test reads: the loading bar's steps, and the mark of the wasm that ran.
    window.loadSteps = [];
    window.addEventListener("sunwire-progress", (e) => window.loadSteps.push(e.detail));
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async (...args) => {
      const result = await instantiate.apply(WebAssembly, args);
      const section = WebAssembly.Module.customSections(result.module, "sunwire-mark")[0];
      window.wasmMark = section ? new TextDecoder().decode(section) : null;
      return result;
    };
    if (!hold) return;
    let release;
    const held = new Promise((r) => { release = r; });
    window.releaseWasm = release;
    const fetchNow = window.fetch;
    window.fetch = (input, init) => {
      const url = String(input && input.url ? input.url : input);
      if (/sunwire\.[0-9a-f]{12}(\.[0-9]+)?\.wasm/.test(url)) {
        window.wasmAsked = true;
        return held.then(() => fetchNow(input, init));
      }
      return fetchNow(input, init);
    };
  }, holdWasm);
  await page.goto(`http://127.0.0.1:${port}/index.html`);
  return page;
}

const marks = (page) => page.evaluate(() => ({ js: window.sunwireBuildMark, wasm: window.wasmMark }));

// Until `build`'s worker (its cache named after it) is the active one and controls the page:
// installed (its cache is there) and neither it nor another is waiting or installing. The
// page is asked to look for an update, which the browser would otherwise do in its own time.
// Polled from here: the look is asynchronous, and a wait inside the page would take its
// promise for a yes.
async function waitForWorker(page, build, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const there = await page.evaluate(async (name) => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration) return false;
      const keys = await caches.keys();
      // Not awaited: on a worker that has just taken over, the browser may sit on it a minute.
      if (!keys.includes(name) && !registration.waiting && !registration.installing) registration.update().catch(() => {});
      return navigator.serviceWorker.controller !== null && registration.active !== null &&
        !registration.waiting && !registration.installing && keys.includes(name);
    }, `sunwire-${build}`);
    if (there) return;
    if (Date.now() > end) throw new Error(`build ${build}'s worker never took over`);
    await page.waitForTimeout(250);
  }
}

test("a first visit downloads the game once and the bar counts the wasm's own bytes", async () => {
  const context = await browser.newContext(phone);
  answers.length = 0;
  const page = await openTab(context);
  await waitForState(page, (s) => s.frames > 2, 30000);
  await waitForWorker(page, builds.A.build);
  for (const name of [builds.A.js, ...builds.A.wasm]) {
    const full = answers.filter((a) => a.path === `/${name}` && a.status === 200);
    assert.equal(full.length, 1, `${name} was sent ${full.length} times: ${JSON.stringify(answers)}`);
    assert.equal(full[0].encoding, "br");
  }
  // Compressed, the stream still hands over the wasm's own bytes: the download's share grows
  // with them to 0.85 and no further (counted against the compressed length it would run past
  // the end and fall back), then the start-up and the first frame take the bar to the end.
  const steps = await page.evaluate(() => window.loadSteps);
  const seen = `steps ${steps.join(", ")}`;
  assert.ok(steps.every((f, i) => i === 0 || f >= steps[i - 1]), seen);
  const downloaded = steps.filter((f) => f <= 0.851);
  assert.ok(Math.abs(downloaded[downloaded.length - 1] - 0.85) < 0.001, seen);
  assert.deepEqual(steps.slice(-2), [0.9, 1], seen);
  assert.deepEqual(await marks(page), { js: "A", wasm: "A" });
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("a deploy while a tab is mid-load leaves each tab running one build whole", async () => {
  const context = await browser.newContext(phone);
  const first = await openTab(context);
  await waitForState(first, (s) => s.frames > 2, 30000);
  await waitForWorker(first, builds.A.build);

  // The second tab has build A's page and asks for A's wasm; the answer is held back.
  const second = await openTab(context, { holdWasm: true });
  await second.waitForFunction(() => window.wasmAsked === true);
  deploy(builds.B);
  answers.length = 0;
  // The first tab, reloaded, starts on the kept build A; build B's worker comes in and takes
  // over once that page has drawn.
  await first.reload();
  await waitForState(first, (s) => s.frames > 2, 30000);
  await waitForWorker(first, builds.B.build);
  assert.ok(!answers.some((a) => a.status === 404), `the server was asked for what it lacks: ${JSON.stringify(answers)}`);

  // Now under build B's worker, the held tab gets the wasm of its own build A.
  await second.evaluate(() => window.releaseWasm());
  await waitForState(second, (s) => s.frames > 2, 30000);
  assert.deepEqual(await marks(second), { js: "A", wasm: "A" });
  assert.deepEqual(await marks(first), { js: "A", wasm: "A" });

  // The next start of either runs build B whole.
  await first.reload();
  await waitForState(first, (s) => s.frames > 2, 30000);
  assert.deepEqual(await marks(first), { js: "B", wasm: "B" });
  assert.deepEqual([...first.errors, ...second.errors], []);
  await context.close();
});
