// Serves the phone build (the site folder of a web build) over HTTP as a release is served:
// the precompressed copy (Brotli, else gzip) that the browser accepts, validators with 304s,
// the content-named game files cached for a year. Bound to 127.0.0.1 unless --host says
// otherwise: another address exposes the game to that network.
// usage: node serve.mjs [--dir DIR] [--port PORT] [--host ADDRESS]
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { statSync } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { basename, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { hashedName } from "./tools/site-files.mjs";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// The types sent compressed when a copy is there (images are compressed already).
const compressible = new Set([".html", ".js", ".mjs", ".wasm", ".webmanifest", ".json", ".txt"]);

const usage = "usage: node serve.mjs [--dir DIR] [--port PORT] [--host ADDRESS]";

// Reads the server's arguments, each value whole: { options } or { error } (one line naming
// the argument and what it accepts), or { help: true }.
export function parseArguments(argv) {
  const here = fileURLToPath(new URL(".", import.meta.url));
  const options = { dir: resolve(here, "..", "build", "web", "site"), port: 8080, host: "127.0.0.1" };
  const wants = { "--dir": "a folder with the built site", "--port": "a whole number from 0 to 65535",
                  "--host": "an address of this machine (127.0.0.1, 0.0.0.0, ...)" };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === "--help") return { help: true };
    if (!(arg in wants)) return { error: `unknown argument "${arg}" (--help lists the options)` };
    if (i + 1 >= argv.length) return { error: `${arg} wants ${wants[arg]} after it` };
    const value = argv[++i];
    const refused = { error: `${arg} wants ${wants[arg]}, not "${value}"` };
    if (arg === "--dir") {
      if (!isDirectory(value)) return refused;
      options.dir = resolve(value);
    } else if (arg === "--port") {
      if (!/^[0-9]{1,5}$/.test(value) || Number(value) > 65535) return refused;
      options.port = Number(value);
    } else {
      if (value === "" || /\s/.test(value)) return refused;
      options.host = value;
    }
  }
  return { options };
}

function isDirectory(path) {
  try {
    return path !== "" && statSync(path).isDirectory();
  } catch {
    return false;
  }
}

// Why the server could not listen, said in the words of its arguments.
function listenError(error, { host, port }) {
  switch (error.code) {
    case "EADDRNOTAVAIL":
      return `--host ${host} is not an address of this machine`;
    case "ENOTFOUND":
    case "EAI_AGAIN":
      return `--host ${host} is not a known host name`;
    case "EADDRINUSE":
      return `--port ${port} is in use on ${host}; pick another (--port 0 takes a free one)`;
    case "EACCES":
      return `--port ${port} on ${host} is not allowed for this user; pick one above 1023`;
    default:
      return `cannot listen on ${host} port ${port}: ${error.message}`;
  }
}

// How long a browser may keep a file without asking again: the game's files are named after
// their content, so a new build never reuses a name and they keep for a year; everything else
// (the page, the worker, the manifest, the icons) is asked after on every use, and answered
// with 304 while it has not changed.
function cacheControl(name) {
  return hashedName.test(name) ? "public, max-age=31536000, immutable" : "no-cache";
}

// The precompressed copies beside a file, best first, that the request accepts. A copy that
// does not decode to the file is stale (the file was rewritten after the build) and is left
// out; what was checked is remembered while both keep their size and time.
const encodings = [
  { name: "br", suffix: ".br", decode: brotliDecompressSync },
  { name: "gzip", suffix: ".gz", decode: gunzipSync },
];

function accepted(header, coding) {
  for (const part of (header || "").split(",")) {
    const [token, ...params] = part.trim().split(";");
    if (token.trim().toLowerCase() !== coding) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    return !q || Number(q.slice(2)) > 0;
  }
  return false;
}

const checkedCopies = new Map();

async function copyMatches(file, fileStat, copy, copyStat, decode) {
  const key = `${copy}\0${copyStat.size}\0${copyStat.mtimeMs}\0${fileStat.size}\0${fileStat.mtimeMs}`;
  if (!checkedCopies.has(key)) {
    let same = false;
    try {
      same = decode(await readFile(copy)).equals(await readFile(file));
    } catch {
      // Not a valid copy at all.
    }
    checkedCopies.set(key, same);
  }
  return checkedCopies.get(key);
}

async function representation(file, fileStat, acceptEncoding) {
  for (const { name, suffix, decode } of encodings) {
    if (!accepted(acceptEncoding, name)) continue;
    let copy;
    try {
      copy = await stat(file + suffix);
    } catch {
      continue;  // No such copy: the next one, or the file itself.
    }
    if (copy.isFile() && (await copyMatches(file, fileStat, file + suffix, copy, decode))) {
      return { path: file + suffix, encoding: name, stat: copy };
    }
  }
  return { path: file, encoding: null, stat: fileStat };
}

// Strong validators, one per representation (a gzip copy differs from the Brotli one), kept
// while the file's size and time stay.
const tags = new Map();

async function entityTag(path, fileStat) {
  const key = `${path}\0${fileStat.size}\0${fileStat.mtimeMs}`;
  let tag = tags.get(key);
  if (!tag) {
    tag = `"${createHash("sha256").update(await readFile(path)).digest("base64url").slice(0, 22)}"`;
    tags.set(key, tag);
  }
  return tag;
}

// If-None-Match wins over If-Modified-Since, as HTTP says.
function notModified(request, tag, modified) {
  const match = request.headers["if-none-match"];
  if (match) return match.split(",").some((t) => t.trim() === "*" || t.trim().replace(/^W\//, "") === tag);
  const since = Date.parse(request.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

// Starts a server for `dir`; resolves to the server once it listens. `onResponse` (for tests)
// hears of every answer: { path, status, encoding, bytes }.
export function serve({ dir, port = 0, host = "127.0.0.1", onResponse = null }) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    } catch {
      // A malformed escape ("%E0%A4%A") must not take the server down.
      response.writeHead(400, { "Content-Type": "text/plain" }).end("bad request\n");
      return;
    }
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    const told = (status, encoding = null, bytes = 0) => onResponse?.({ path, status, encoding, bytes });
    try {
      const fileStat = await stat(file);
      if (!fileStat.isFile()) throw new Error("not a file");
      const name = basename(file);
      const type = types[extname(file)] || "application/octet-stream";
      const chosen = await representation(file, fileStat, request.headers["accept-encoding"]);
      const tag = await entityTag(chosen.path, chosen.stat);
      const headers = {
        "Content-Type": type,
        "Cache-Control": cacheControl(name),
        ETag: tag,
        "Last-Modified": new Date(fileStat.mtimeMs).toUTCString(),
      };
      // Caches must keep the encodings apart wherever there is a choice of them.
      if (compressible.has(extname(file))) headers.Vary = "Accept-Encoding";
      if (chosen.encoding) headers["Content-Encoding"] = chosen.encoding;
      if (notModified(request, tag, fileStat.mtimeMs)) {
        response.writeHead(304, headers).end();
        told(304, chosen.encoding);
        return;
      }
      const body = await readFile(chosen.path);
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
      told(200, chosen.encoding, body.length);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      told(404);
    }
  });
  return new Promise((resolveListen, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolveListen(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const parsed = parseArguments(process.argv.slice(2));
  if (parsed.help) {
    console.log(usage);
    process.exit(0);
  }
  if (parsed.error) {
    console.error(`serve: ${parsed.error}`);
    process.exit(2);
  }
  const options = parsed.options;
  if (!isDirectory(options.dir)) {
    console.error(`serve: no built site in ${options.dir} (./run.sh --web --build-only builds it)`);
    process.exit(2);
  }
  let server;
  try {
    server = await serve(options);
  } catch (error) {
    console.error(`serve: ${listenError(error, options)}`);
    process.exit(2);
  }
  if (options.host !== "127.0.0.1" && options.host !== "localhost" && options.host !== "::1") {
    console.warn(`WARNING: serving on ${options.host}: anyone on that network can open the game ` +
                 "and read what this server serves. Stop it (Ctrl+C) when you are done.");
  }
  const { port } = server.address();
  console.log(`Sunwire: http://${options.host.includes(":") ? `[${options.host}]` : options.host}:${port}/`);
  console.log(`(serving ${options.dir})`);
}
