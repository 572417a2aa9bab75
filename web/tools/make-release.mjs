// Makes the site a release: the linked game (GAME_DIR/sunwire.js and sunwire.wasm) goes in
// under names that carry a hash of both (sunwire.<hash>.js/.wasm), the page is written from
// its template naming them (and the wasm's size, for the loading bar), the previous build's
// game files go, the service worker is written, and every text file and the wasm get
// precompressed Brotli (.br) and gzip (.gz) copies beside them for the server to pick from.
// A wasm over 512 KiB goes in equal parts under that (sunwire.<hash>.0.wasm, .1, ...), which
// game portals ask of every file: the page fetches the parts side by side and joins them
// before it compiles, as it compiled from one buffer before, so the parts cost a copy of the
// bytes and a request each, nothing more.
// usage: node make-release.mjs GAME_DIR SITE_DIR PAGE_TEMPLATE WORKER_TEMPLATE
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { writeServiceWorker } from "./make-service-worker.mjs";

// What compresses: the page, the game, the worker and the manifest (PNGs already are).
const compressible = new Set([".html", ".js", ".wasm", ".webmanifest", ".json", ".txt"]);
export const kMaxPartBytes = 512 * 1024;

export function precompress(file) {
  const bytes = readFileSync(file);
  writeFileSync(`${file}.br`, brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
  writeFileSync(`${file}.gz`, gzipSync(bytes, { level: 9 }));
}

export function makeRelease(gameDir, siteDir, pageTemplate, workerTemplate) {
  const js = readFileSync(join(gameDir, "sunwire.js"));
  const wasm = readFileSync(join(gameDir, "sunwire.wasm"));
  const hash = createHash("sha256").update(js).update("\0").update(wasm).digest("hex").slice(0, 12);
  const parts = Math.ceil(wasm.length / kMaxPartBytes);
  const partBytes = Math.ceil(wasm.length / parts);
  const names = {
    js: `sunwire.${hash}.js`,
    wasm: parts === 1 ? [`sunwire.${hash}.wasm`] : Array.from({ length: parts }, (_, i) => `sunwire.${hash}.${i}.wasm`),
  };
  // Another build's game files (and their compressed copies) would only take up room, as would
  // the unhashed ones of a site made before names carried the hash.
  for (const name of readdirSync(siteDir)) {
    const game = name.match(/^(sunwire(\.[0-9a-f]{12})?(\.[0-9]+)?\.(js|wasm))(\.br|\.gz)?$/);
    if (game && game[1] !== names.js && !names.wasm.includes(game[1])) rmSync(join(siteDir, name));
  }
  writeFileSync(join(siteDir, names.js), js);
  names.wasm.forEach((name, i) => writeFileSync(join(siteDir, name), wasm.subarray(i * partBytes, (i + 1) * partBytes)));

  const page = readFileSync(pageTemplate, "utf8");
  const fields = { "@SUNWIRE_JS@": names.js, "@SUNWIRE_WASM@": names.wasm.join(" "), "@SUNWIRE_WASM_BYTES@": String(wasm.length) };
  for (const placeholder of Object.keys(fields)) {
    if (!page.includes(placeholder)) throw new Error(`${pageTemplate} lacks ${placeholder}`);
  }
  writeFileSync(join(siteDir, "index.html"), page.replace(/@SUNWIRE_[A-Z_]+@/g, (p) => fields[p] ?? p));
  const worker = writeServiceWorker(siteDir, workerTemplate);
  for (const name of readdirSync(siteDir)) {
    if (compressible.has(extname(name))) precompress(join(siteDir, name));
  }
  return { ...names, build: worker.build };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  if (args.length !== 4) {
    console.error("usage: node make-release.mjs GAME_DIR SITE_DIR PAGE_TEMPLATE WORKER_TEMPLATE");
    process.exit(2);
  }
  try {
    const release = makeRelease(...args);
    console.log(`release: ${release.js}, ${release.wasm.join(", ")}; sw.js build ${release.build}`);
  } catch (error) {
    console.error(`make-release: ${error.message}`);
    process.exit(1);
  }
}
