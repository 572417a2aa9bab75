// Minifies the Emscripten glue in place with Debian's terser (package `terser`): Emscripten
// 3.1.6 only strips whitespace without the Closure Compiler, and Debian's Closure Compiler is
// far too old for its output. The glue runs as one classic script, so its top-level names are
// mangled too; `Module` is the one the page shares with it and keeps its name.
// usage: node minify-js.mjs FILE.js
import { createRequire } from "node:module";
import { readFileSync, renameSync, writeFileSync } from "node:fs";

// Debian installs node modules under /usr/share/nodejs, where require() looks (with NODE_PATH
// set for a node from elsewhere); import does not look there.
const require = createRequire(import.meta.url);
const { minify } = require("terser");

const file = process.argv[2];
if (!file) {
  console.error("usage: node minify-js.mjs FILE.js");
  process.exit(2);
}
const result = await minify(readFileSync(file, "utf8"), {
  compress: { passes: 2, toplevel: true },
  mangle: { toplevel: true, reserved: ["Module"] },
  format: { comments: false },
});
// Written beside and renamed, so that a failed run never leaves half a script behind.
writeFileSync(`${file}.min`, result.code);
renameSync(`${file}.min`, file);
