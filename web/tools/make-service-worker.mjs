// Writes the site's service worker (sw.js) from its template: the list of the site's files and
// a hash of their contents, which names the cache. Run after everything else in the site is
// built (make-release.mjs does); a change to any file gives a new hash, so phones replace their
// copy.
// usage: node make-service-worker.mjs SITE_DIR TEMPLATE
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gameFiles } from "./site-files.mjs";

// What a phone needs to start the game with no server: the page, the game its page names,
// the manifest and the home-screen icons. Returns { build, files }.
export function writeServiceWorker(siteDir, template) {
  const game = gameFiles(siteDir);
  const icons = readdirSync(siteDir).filter((name) => /^icon-[a-z0-9-]+\.png$/.test(name));
  const files = ["index.html", game.js, ...game.wasm, "manifest.webmanifest", ...icons.sort()];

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
    throw new Error(`${template} lacks ${placeholders.join(" or ")}`);
  }
  const worker = source
    .replace(placeholders[0], JSON.stringify(build))
    .replace(placeholders[1], JSON.stringify(files));
  writeFileSync(join(siteDir, "sw.js"), worker);
  return { build, files };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [siteDir, template] = process.argv.slice(2);
  if (!siteDir || !template) {
    console.error("usage: node make-service-worker.mjs SITE_DIR TEMPLATE");
    process.exit(2);
  }
  try {
    const { build, files } = writeServiceWorker(siteDir, template);
    console.log(`sw.js: build ${build}, ${files.length} files`);
  } catch (error) {
    console.error(`make-service-worker: ${error.message}`);
    process.exit(1);
  }
}
