// Serves the phone build (the site folder of a web build) over HTTP. Bound to 127.0.0.1
// unless --host says otherwise: another address exposes the game to that network.
// usage: node serve.mjs [--dir DIR] [--port PORT] [--host ADDRESS]
import { createServer } from "node:http";
import { statSync } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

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

// Starts a server for `dir`; resolves to the server once it listens.
export function serve({ dir, port = 0, host = "127.0.0.1" }) {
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
    try {
      if (!(await stat(file)).isFile()) throw new Error("not a file");
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": types[extname(file)] || "application/octet-stream",
        "Content-Length": body.length,
        // Every visit gets the build just made; a phone on the same network sees new builds.
        "Cache-Control": "no-cache",
      });
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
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
