// ?probe= takes only an http(s) address on the page's own origin: another host, or a form that
// is no address, is ignored with one console line and the site's own probe is used.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { closeRig, openGame, openPhone, openRig, waitForState } from "./support.mjs";

let site, browser;

before(async () => ({ site, browser } = await openRig({ probe: false })));

after(() => closeRig({ site, browser }));

test("a probe address off the page's origin is ignored and the site's own probe answers", async () => {
  for (const probe of ["//other.host/generate_204", "http://other.host/generate_204", "http://"]) {
    const { context, page } = await openPhone(browser);
    try {
      const elsewhere = [];
      // Nothing may leave for another host; were it asked, it would be refused here.
      await context.route((url) => url.hostname !== "127.0.0.1", (route) => {
        elsewhere.push(route.request().url());
        return route.abort();
      });
      const lines = [];
      page.on("console", (message) => lines.push(message.text()));
      await openGame(page, `${site.url}?probe=${encodeURIComponent(probe)}`);
      const online = await waitForState(page, (s) => s.home && s.offline === false, 10000);
      assert.equal(online.offline, false, probe);
      assert.deepEqual(elsewhere, [], probe);
      assert.equal(lines.filter((line) => line.includes("?probe= ignored")).length, 1, probe);
      assert.deepEqual(page.errors, [], probe);
    } finally {
      await context.close();
    }
  }
});
