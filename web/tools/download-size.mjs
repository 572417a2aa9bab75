// The phone build's download: the game's wasm and glue (sunwire.<hash>.wasm/.js) as they are, gzipped (level 9) and
// Brotli-compressed (quality 11), in KB of 1000 bytes. The browser tests check the gzipped
// total against the ceiling; by hand:
// usage: node download-size.mjs SITE_DIR [--max-gzip-kb N]
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { gameFiles } from "./site-files.mjs";


// { files: { name: { raw, gzip, brotli } }, total: { raw, gzip, brotli } }, in bytes.
export function downloadSize(siteDir) {
  const files = {};
  const total = { raw: 0, gzip: 0, brotli: 0 };
  const game = gameFiles(siteDir);
  for (const name of [...game.wasm, game.js]) {
    const bytes = readFileSync(join(siteDir, name));
    const size = {
      raw: bytes.length,
      gzip: gzipSync(bytes, { level: 9 }).length,
      brotli: brotliCompressSync(bytes, {
        params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
      }).length,
    };
    files[name] = size;
    for (const key of Object.keys(total)) total[key] += size[key];
  }
  return { files, total };
}

export const kilobytes = (bytes) => (bytes / 1000).toFixed(1);

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const siteDir = args[0];
  const limitAt = args.indexOf("--max-gzip-kb");
  const limit = limitAt >= 0 ? Number(args[limitAt + 1]) : Infinity;
  if (!siteDir || Number.isNaN(limit)) {
    console.error("usage: node download-size.mjs SITE_DIR [--max-gzip-kb N]");
    process.exit(2);
  }
  const { files, total } = downloadSize(siteDir);
  for (const [name, size] of [...Object.entries(files), ["total", total]]) {
    console.log(`${name.padEnd(26)} ${kilobytes(size.raw).padStart(7)} KB, gzip ${kilobytes(size.gzip).padStart(6)} KB, ` +
                `brotli ${kilobytes(size.brotli).padStart(6)} KB`);
  }
  if (total.gzip > limit * 1000) {
    console.error(`the gzipped download is ${kilobytes(total.gzip)} KB, over the ${limit} KB ceiling`);
    process.exit(1);
  }
}
