// The files of a built site that are named after their content: the game's glue and wasm as
// sunwire.<hash>.js and sunwire.<hash>.wasm, the wasm in parts (sunwire.<hash>.0.wasm, .1, ...)
// when it is larger than a part may be. A page names the files of its own build, so two
// builds' files never pass for each other, and a host may cache them for good.
import { readFileSync } from "node:fs";
import { join } from "node:path";

export const hashedName = /^sunwire\.[0-9a-f]{12}(\.[0-9]+)?\.(js|wasm)$/;

// The game files the site's page loads: { js, wasm: [part, ...] }, names relative to the site.
export function gameFiles(siteDir) {
  const page = readFileSync(join(siteDir, "index.html"), "utf8");
  const js = page.match(/sunwire\.[0-9a-f]{12}\.js/);
  const wasm = page.match(/sunwire\.[0-9a-f]{12}(\.[0-9]+)?\.wasm/g);
  if (!js || !wasm) throw new Error(`${siteDir}/index.html names no hashed game files`);
  return { js: js[0], wasm: [...new Set(wasm)] };
}
