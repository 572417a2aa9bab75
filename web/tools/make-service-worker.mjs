// Writes the site's service worker (sw.js) from its template: the list of the site's files and
// a hash of their contents, which names the cache. Run after everything else in the site is
// built; a change to any file gives a new hash, so phones replace their copy.
// usage: node make-service-worker.mjs SITE_DIR TEMPLATE
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [siteDir, template] = process.argv.slice(2);
if (!siteDir || !template) {
  console.error("usage: node make-service-worker.mjs SITE_DIR TEMPLATE");
  process.exit(2);
}

// What a phone needs to start the game with no server: the page, the game, the manifest and
// the home-screen icons.
const required = ["index.html", "sunwire.js", "sunwire.wasm", "manifest.webmanifest"];
const icons = readdirSync(siteDir).filter((name) => /^icon-\d+\.png$/.test(name));
const files = [...required, ...icons.sort()];

const source = readFileSync(template, "utf8");
const hash = createHash("sha256");
hash.update(source);
for (const name of files) {
  hash.update(`\0${name}\0`);
  hash.update(readFileSync(join(siteDir, name)));
}
const build = hash.digest("hex").slice(0, 16);

const placeholders = ['"@SUNWIRE_BUILD@"', '["@SUNWIRE_FILES@"]'];
if (!placeholders.every((text) => source.includes(text))) {
  console.error(`make-service-worker: ${template} lacks ${placeholders.join(" or ")}`);
  process.exit(1);
}
const worker = source
  .replace(placeholders[0], JSON.stringify(build))
  .replace(placeholders[1], JSON.stringify(files));
writeFileSync(join(siteDir, "sw.js"), worker);
console.log(`sw.js: build ${build}, ${files.length} files`);
