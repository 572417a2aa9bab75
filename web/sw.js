// The phone build's service worker: keeps the site in the browser's cache so that repeat
// visits start from the phone and the game opens with no server at all. tools/
// make-service-worker.mjs writes the build's files and their hash in at build time; a new build
// is a new script, which the browser installs beside the old one on the next visit.
"use strict";

const BUILD = "@SUNWIRE_BUILD@";
const FILES = ["@SUNWIRE_FILES@"];
// One cache per build: the files of one build are never mixed with another's.
const CACHE = `sunwire-${BUILD}`;
const PAGE = "index.html";

self.addEventListener("install", (event) => {
  // "no-cache": every file is checked with the server, so the copy is this build's own.
  const requests = FILES.map((file) => new Request(file, { cache: "no-cache" }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) =>
        Promise.all(
          keys.filter((key) => key.startsWith("sunwire-") && key !== CACHE).map((key) => caches.delete(key)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// A new build waits until the page running the old one says it has loaded all it needs
// (index.html, after its first frame): taking over earlier could hand an old page a new wasm.
self.addEventListener("message", (event) => {
  if (event.data === "activate") self.skipWaiting();
});

// The cached name for a request, or null for what must go to the network: other origins, the
// connectivity probe (it carries a query, as any request the game makes itself), anything
// that is not a file of the build.
function cachedName(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length);
  // The page itself, opened with or without its options (?probe=, ?maxratio=).
  if (request.mode === "navigate") return name === "" || name === PAGE ? PAGE : null;
  if (url.search !== "") return null;
  return FILES.includes(name) ? name : null;
}

self.addEventListener("fetch", (event) => {
  const name = cachedName(event.request);
  if (name === null) return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(name))
      // A cache the browser cleared for space: the network still serves the page.
      .then((hit) => hit || fetch(event.request)),
  );
});
