// The site server's command line: each bad value, and a host or port it cannot listen on,
// ends it with exit code 2 and one line naming the argument (no stack dump), before it serves
// anything. No browser; the addresses are literal, so nothing is looked up or sent.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { createServer } from "node:net";
import { fileURLToPath } from "node:url";

const server = fileURLToPath(new URL("../../../web/serve.mjs", import.meta.url));
const site = fileURLToPath(new URL(".", import.meta.url));

function run(args) {
  const result = spawnSync(process.execPath, [server, "--dir", site, ...args],
                           { encoding: "utf8", timeout: 10000 });
  return { status: result.status, lines: result.stderr.trim().split("\n"), stderr: result.stderr };
}

test("bad values and unusable addresses end the server with one line and exit code 2", async () => {
  const taken = createServer();
  await new Promise((done) => taken.listen(0, "127.0.0.1", done));
  const busy = String(taken.address().port);
  const cases = [
    [["--port", "18089abc"], '--port wants a whole number from 0 to 65535, not "18089abc"'],
    [["--port", "65536"], "--port wants a whole number from 0 to 65535"],
    [["--port", "-1"], "--port wants a whole number from 0 to 65535"],
    [["--port"], "--port wants a whole number from 0 to 65535 after it"],
    [["--host", ""], "--host wants an address of this machine"],
    // A documentation address (TEST-NET-3): never one of this machine's.
    [["--host", "203.0.113.7", "--port", "0"], "--host 203.0.113.7 is not an address of this machine"],
    [["--port", busy], `--port ${busy} is in use`],
    [["--dir", "/nonexistent/site"], "--dir wants a folder with the built site"],
    [["--verbose"], 'unknown argument "--verbose"'],
  ];
  try {
    for (const [args, expected] of cases) {
      const { status, lines, stderr } = run(args);
      assert.equal(status, 2, `${args.join(" ")}: ${stderr}`);
      assert.equal(lines.length, 1, `${args.join(" ")}: ${stderr}`);
      assert.ok(lines[0].startsWith("serve: ") && lines[0].includes(expected),
                `${args.join(" ")}: ${lines[0]}`);
    }
  } finally {
    taken.close();
  }
});
