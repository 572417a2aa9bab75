// Lighthouse (pinned in this folder's package-lock.json) on the phone build, as an outside
// judge would look at it: the mobile profile (a mid-range phone on a throttled connection,
// simulated), Debian's Chromium, the site served by web/serve.mjs on 127.0.0.1. Prints the
// median of RUNS runs: the four category scores, the largest contentful paint and the bytes
// transferred. Nothing leaves this machine; no browser is downloaded.
// usage: node run.mjs [SITE_DIR] [--runs N]   (web/tools/lighthouse.sh installs and builds first)
import { existsSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import { serve } from "../../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const runsAt = args.indexOf("--runs");
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 3;
const siteDir = resolve(args[0] || resolve(here, "../../../build/web/site"));
if (!Number.isInteger(runs) || runs < 1 || !existsSync(resolve(siteDir, "index.html"))) {
  console.error("usage: node run.mjs [SITE_DIR] [--runs N] (SITE_DIR defaults to build/web/site)");
  process.exit(2);
}

const categories = ["performance", "accessibility", "best-practices", "seo"];
const chromePath = process.env.SUNWIRE_CHROMIUM || "/usr/bin/chromium";
const flags = [
  "--headless=new",
  "--use-gl=swiftshader",
  "--enable-unsafe-swiftshader",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--disable-default-apps",
  "--disable-extensions",
  "--no-first-run",
  "--disable-quic",
];
// Chromium's sandbox does not start as root (a CI container); elsewhere it stays on.
if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const server = await serve({ dir: siteDir, port: 0, host: "127.0.0.1" });
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const chrome = await chromeLauncher.launch({ chromePath, chromeFlags: flags });
const results = [];
try {
  for (let run = 1; run <= runs; ++run) {
    const { lhr } = await lighthouse(url, {
      port: chrome.port,
      output: "json",
      logLevel: "error",
      onlyCategories: categories,
    });
    const result = {
      ...Object.fromEntries(categories.map((c) => [c, Math.round(lhr.categories[c].score * 100)])),
      fcpMs: lhr.audits["first-contentful-paint"].numericValue,
      lcpMs: lhr.audits["largest-contentful-paint"].numericValue,
      tbtMs: lhr.audits["total-blocking-time"].numericValue,
      speedIndexMs: lhr.audits["speed-index"].numericValue,
      cls: lhr.audits["cumulative-layout-shift"].numericValue,
      transferKiB: lhr.audits["total-byte-weight"].numericValue / 1024,
    };
    // What costs points outside performance, by audit id (performance is the metrics above).
    result.failing = categories.filter((c) => c !== "performance")
      .flatMap((c) => lhr.categories[c].auditRefs.filter((r) => r.weight > 0 && lhr.audits[r.id].score !== null && lhr.audits[r.id].score < 1).map((r) => r.id));
    results.push(result);
    console.log(`run ${run}: ${JSON.stringify(result)}`);
  }
} finally {
  await chrome.kill();
  server.closeAllConnections();
  server.close();
}

console.log(`Lighthouse ${lighthouse.version ?? "12.2.3"}, mobile, median of ${runs}:`);
for (const c of categories) console.log(`  ${c.padEnd(15)} ${median(results.map((r) => r[c]))}`);
const seconds = (key) => `${(median(results.map((r) => r[key])) / 1000).toFixed(2)} s`;
console.log(`  ${"FCP".padEnd(15)} ${seconds("fcpMs")}`);
console.log(`  ${"LCP".padEnd(15)} ${seconds("lcpMs")}`);
console.log(`  ${"Speed Index".padEnd(15)} ${seconds("speedIndexMs")}`);
console.log(`  ${"TBT".padEnd(15)} ${median(results.map((r) => r.tbtMs)).toFixed(0)} ms`);
console.log(`  ${"CLS".padEnd(15)} ${median(results.map((r) => r.cls)).toFixed(3)}`);
console.log(`  ${"transferred".padEnd(15)} ${median(results.map((r) => r.transferKiB)).toFixed(0)} KiB`);
