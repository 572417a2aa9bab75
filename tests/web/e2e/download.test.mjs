// The phone build's download stays under the ceiling the look may grow into.
import { test } from "node:test";
import assert from "node:assert/strict";
import { downloadSize, kilobytes } from "../../../web/tools/download-size.mjs";
import { playerSiteDir } from "./support.mjs";

const kCeilingGzipBytes = 400 * 1000;

test("the game's wasm and glue gzipped stay under 400 KB", () => {
  const { files, total } = downloadSize(playerSiteDir);
  for (const [name, size] of Object.entries(files)) {
    console.log(`${name}: ${kilobytes(size.raw)} KB, gzip ${kilobytes(size.gzip)} KB, brotli ${kilobytes(size.brotli)} KB`);
  }
  console.log(`total: gzip ${kilobytes(total.gzip)} KB, brotli ${kilobytes(total.brotli)} KB`);
  assert.ok(total.gzip < kCeilingGzipBytes, `the gzipped download is ${kilobytes(total.gzip)} KB`);
});
