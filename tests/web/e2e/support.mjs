// What the browser tests share: the site server, a local probe server, Debian's Chromium in
// phone emulation, the page's state query, touch input and a look at the drawn pixels.
// Everything listens on 127.0.0.1 only.
import { createServer } from "node:http";
import { existsSync } from "node:fs";
import { delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";
import { serve } from "../../../web/serve.mjs";
import { gameFiles } from "../../../web/tools/site-files.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = resolve(here, "..", "..", "..");
// The test build of the page (the player's page with the gallery and the test drive), which
// the tests load, and the page players get, whose download and exports are checked.
export const siteDir = resolve(process.env.SUNWIRE_WEB_SITE || resolve(repoRoot, "build/web/site-test"));
export const playerSiteDir = resolve(process.env.SUNWIRE_WEB_PLAYER_SITE || resolve(repoRoot, "build/web/site"));
// Where the tests' screenshots and measured budgets go.
export const screenshotDir = resolve(process.env.SUNWIRE_SCREENSHOT_DIR || resolve(repoRoot, "build/web/screenshots"));

// A phone in portrait: CSS viewport, device pixel ratio, touch.
export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

export async function startSite(dir = siteDir) {
  if (!existsSync(resolve(dir, "index.html")) || !existsSync(resolve(dir, gameFiles(dir).js))) {
    throw new Error(`no web build in ${dir}: run cmake --build --preset web first`);
  }
  const server = await serve({ dir, port: 0, host: "127.0.0.1" });
  return { server, url: `http://127.0.0.1:${server.address().port}/index.html` };
}

// The connectivity probe's far end: 204 with CORS consent (the page is another origin).
// stop() closes the port so that the probe finds nobody; start() opens the same port again.
export class ProbeServer {
  constructor() {
    this.server = null;
    this.port = 0;
    this.hits = 0;
  }
  get url() {
    return `http://127.0.0.1:${this.port}/generate_204`;
  }
  async start() {
    this.server = createServer((request, response) => {
      ++this.hits;
      response.writeHead(204, { "Access-Control-Allow-Origin": "*", "Cache-Control": "no-store" });
      response.end();
    });
    await new Promise((ok, fail) => {
      this.server.once("error", fail);
      this.server.listen(this.port, "127.0.0.1", ok);
    });
    this.port = this.server.address().port;
  }
  async stop() {
    if (!this.server) return;
    this.server.closeAllConnections();
    await new Promise((ok) => this.server.close(ok));
    this.server = null;
  }
  // A port that nobody listens on (taken and given back), for a probe that must fail.
  async reserveClosedPort() {
    await this.start();
    await this.stop();
  }
}

export async function launchBrowser() {
  const args = [
    "--use-gl=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-quic",
    "--disable-default-apps",
    "--disable-extensions",
  ];
  // Chromium's sandbox does not start as root (a CI container); elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

// SUNWIRE_CHROMIUM names the browser; else the first chromium on PATH; else Debian's.
function findChromium() {
  if (process.env.SUNWIRE_CHROMIUM) return process.env.SUNWIRE_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(dir, name);
      if (dir && existsSync(candidate)) return candidate;
    }
  }
  return "/usr/bin/chromium";
}

export async function openPhone(browser) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.on("console", (message) => {
    if (process.env.SUNWIRE_WEB_VERBOSE) console.log(`[page] ${message.text()}`);
  });
  return { context, page };
}

// What a file of browser tests starts with: the site (`dir`, the test build unless named),
// a probe that answers (unless `probe` is false), the browser and, with `page`, one phone
// page. Anything started before a fault is closed again, so a failed start leaves no server
// holding the test process open. closeRig takes down what it started.
export async function openRig({ dir = siteDir, probe = true, page = false } = {}) {
  const rig = {};
  try {
    rig.site = await startSite(dir);
    if (probe) {
      rig.probe = new ProbeServer();
      await rig.probe.start();
    }
    rig.browser = await launchBrowser();
    if (page) ({ page: rig.page } = await openPhone(rig.browser));
    return rig;
  } catch (error) {
    await closeRig(rig);
    throw error;
  }
}

export async function closeRig({ site, probe, browser } = {}) {
  await browser?.close();
  await probe?.stop();
  site?.server.close();
}

export function gameUrl(site, probeUrl) {
  return `${site.url}?probe=${encodeURIComponent(probeUrl)}`;
}

export async function state(page) {
  return page.evaluate(() => window.sunwireState());
}

// Waits until the page's state satisfies `predicate` (a function of the state, run in the
// page: it sees no variables of the test); returns that state. `timeout` is play at 60 frames
// a second, not time on the clock: a busy machine that draws fewer frames is given more time
// (up to ten times as much), so that a slow run is not taken for a fault.
export async function waitForState(page, predicate, timeout = 15000) {
  const started = Date.now();
  // A page between documents (a reload) has no frame count to give: counted as none drawn.
  const frameOf = () => page.evaluate(() => (window.sunwireState ? window.sunwireState().frames || 0 : 0)).catch(() => 0);
  const firstFrame = await frameOf();
  for (;;) {
    try {
      await page.waitForFunction(
        (source) => {
          const s = window.sunwireState ? window.sunwireState() : null;
          return s && s.ready && new Function("s", `return (${source})(s);`)(s);
        },
        predicate.toString(),
        { timeout: Math.min(timeout, 5000), polling: 50 },
      );
      return state(page);
    } catch (error) {
      if (error.name !== "TimeoutError") throw error;
      const waited = Date.now() - started;
      const played = ((await frameOf()) - firstFrame) * (1000 / 60);
      if (waited >= timeout * 10 || (waited >= timeout && played >= timeout)) {
        error.message = `${error.message} (waited ${waited} ms, ${Math.round(played)} ms of play)`;
        throw error;
      }
    }
  }
}

// Waits until the page has drawn `count` more frames: the game's own pace, not the clock's,
// so a busy machine that draws slowly is given the same amount of play.
export async function waitFrames(page, count, timeout = 30000) {
  const from = (await state(page)).frames;
  return waitForState(page, new Function("s", `return s.frames >= ${from + count};`), timeout);
}

// Waits until nothing on the named canvases is still moving in (pops, fly-ins, counted
// texts: the state's `settling`), after a couple of frames so that whatever the last input
// started has begun. A layout measured then is the one a person sees at rest.
export async function waitForSettled(page, canvases, timeout = 15000) {
  await waitFrames(page, 2, timeout);
  await page.waitForFunction(
    (names) => {
      const s = window.sunwireState ? window.sunwireState() : null;
      return s && s.ready && Array.isArray(s.settling) && !s.settling.some((c) => names.includes(c));
    },
    canvases,
    { timeout, polling: 50 },
  );
  return state(page);
}

export async function openGame(page, url) {
  await page.goto(url);
  return waitForState(page, (s) => s.frames > 2 && s.state !== undefined);
}

export function centre(rect) {
  return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
}

// A button where it rests: one still popping in would take the tap somewhere else.
export async function settledButton(page, name) {
  const s = await state(page);
  const element = s.ui.find((e) => e.name === name && e.kind === "button");
  if (!element) throw new Error(`button ${name} is not on screen`);
  const settled = await waitForSettled(page, [element.canvas]);
  return settled.ui.find((e) => e.name === name && e.kind === "button") || element;
}

export async function tapButton(page, name) {
  const button = await settledButton(page, name);
  const at = centre(button);
  await page.touchscreen.tap(at.x, at.y);
}

// A real finger drag: trusted touch events through the DevTools protocol (Playwright's tap
// sends only start and end). Points in CSS pixels; `holdMs` keeps the finger at the end.
// `holdFrames` keeps it there until the page drew that many more frames (the game's pace).
export async function drag(page, from, to, { steps = 12, stepMs = 16, holdMs = 0, holdFrames = 0 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    const p = { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
    await page.waitForTimeout(stepMs);
  }
  const end = Date.now() + holdMs;
  const lastFrame = (await state(page)).frames + holdFrames;
  while (Date.now() < end || (await state(page)).frames < lastFrame) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(to) });
    await page.waitForTimeout(50);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// Decodes an 8-bit RGB or RGBA PNG (what Chromium's screenshots are) into RGBA rows.
export function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 4;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("ascii", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error("only 8-bit non-interlaced PNGs");
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`PNG colour type ${body[9]} not handled`);
    } else if (type === "IDAT") {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgba = Buffer.alloc(width * height * 4);
  const previous = Buffer.alloc(stride);
  const line = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const source = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const corner = i >= channels ? previous[i - channels] : 0;
      let value = source[i];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      line[i] = value & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      rgba[o] = line[x * channels];
      rgba[o + 1] = line[x * channels + 1];
      rgba[o + 2] = line[x * channels + 2];
      rgba[o + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    line.copy(previous);
  }
  return { width, height, rgba };
}

// Variance of the pixels' brightness: near 0 for a blank or single-colour canvas.
export function brightnessVariance({ rgba }) {
  let sum = 0, squares = 0;
  const count = rgba.length / 4;
  for (let i = 0; i < rgba.length; i += 4) {
    const v = 0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2];
    sum += v;
    squares += v * v;
  }
  const mean = sum / count;
  return squares / count - mean * mean;
}

// How many distinct colours (quantised to 5 bits a channel) cover the image.
export function colourCount({ rgba }) {
  const seen = new Set();
  for (let i = 0; i < rgba.length; i += 4 * 7) {
    seen.add(((rgba[i] >> 3) << 10) | ((rgba[i + 1] >> 3) << 5) | (rgba[i + 2] >> 3));
  }
  return seen.size;
}

// Share of pixels (sampled) that differ clearly between two images of one size.
export function differingShare(a, b) {
  let differ = 0, count = 0;
  for (let i = 0; i + 3 < a.rgba.length && i + 3 < b.rgba.length; i += 4 * 7) {
    const d = Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) +
      Math.abs(a.rgba[i + 2] - b.rgba[i + 2]);
    if (d > 24) ++differ;
    ++count;
  }
  return count ? differ / count : 0;
}
