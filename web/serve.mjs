// Serves the phone build (the site folder of a web build) over HTTP. Bound to 127.0.0.1
// unless --host says otherwise: another address exposes the game to that network.
// usage: node serve.mjs [--dir DIR] [--port PORT] [--host ADDRESS]
import { createServer } from "node:http";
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

function parse(argv) {
  const here = fileURLToPath(new URL(".", import.meta.url));
  const options = { dir: resolve(here, "..", "build", "web", "site"), port: 8080, host: "127.0.0.1" };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    const value = argv[i + 1];
    if (arg === "--dir" && value) options.dir = resolve(argv[++i]);
    else if (arg === "--port" && value) options.port = Number.parseInt(argv[++i], 10);
    else if (arg === "--host" && value) options.host = argv[++i];
    else {
      console.error("usage: node serve.mjs [--dir DIR] [--port PORT] [--host ADDRESS]");
      process.exit(2);
    }
  }
  if (!(options.port >= 0 && options.port < 65536)) {
    console.error("serve: --port wants a number from 0 to 65535");
    process.exit(2);
  }
  return options;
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
  const options = parse(process.argv.slice(2));
  if (options.host !== "127.0.0.1" && options.host !== "localhost" && options.host !== "::1") {
    console.warn(`WARNING: serving on ${options.host}: anyone on that network can open the game ` +
                 "and read what this server serves. Stop it (Ctrl+C) when you are done.");
  }
  const server = await serve(options);
  const { port } = server.address();
  console.log(`Sunwire: http://${options.host.includes(":") ? `[${options.host}]` : options.host}:${port}/`);
  console.log(`(serving ${options.dir})`);
}
