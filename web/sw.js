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
// The game's files are named after their content (sunwire.<hash>.js/.wasm, the wasm maybe in
// parts .0.wasm, .1.wasm ...): any build's copy of such a name is the right one.
const HASHED = /^sunwire\.[0-9a-f]{12}(\.[0-9]+)?\.(js|wasm)$/;

self.addEventListener("install", (event) => {
  // The hashed files come from the browser's HTTP cache, where the page's own load left them
  // (the server marks them immutable): the game is not downloaded twice. The rest is checked
  // with the server ("no-cache"), which answers 304 for what the page just fetched.
  const requests = FILES.map((file) => new Request(file, HASHED.test(file) ? {} : { cache: "no-cache" }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

// The previous build's cache stays until the next one comes: a page that started on it before
// this worker took over may still be loading its files. Older ones go.
self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => {
        const others = keys.filter((key) => key.startsWith("sunwire-") && key !== CACHE);
        // keys() lists caches in the order they were made: the last is the previous build.
        return Promise.all(others.slice(0, -1).map((key) => caches.delete(key)));
      })
      .then(() => self.clients.claim()),
  );
});

// A new build waits until the page running the old one says it has loaded all it needs
// (index.html, after its first frame), so that a loading page is never taken over midway.
self.addEventListener("message", (event) => {
  if (event.data === "activate") self.skipWaiting();
});

// The cached name for a request, or null for what must go to the network: other origins, the
// connectivity probe (it carries a query, as any request the game makes itself), anything
// that is not a file of a build.
function cachedName(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length);
  // The page itself, opened with or without its options (?probe=, ?maxratio=).
  if (request.mode === "navigate") return name === "" || name === PAGE ? PAGE : null;
  if (url.search !== "") return null;
  return FILES.includes(name) || HASHED.test(name) ? name : null;
}

self.addEventListener("fetch", (event) => {
  const name = cachedName(event.request);
  if (name === null) return;
  // This build's cache first; a hashed file of the build before (a page that started on it)
  // from wherever it is kept.
  const kept = caches
    .open(CACHE)
    .then((cache) => cache.match(name))
    .then((hit) => hit || (HASHED.test(name) ? caches.match(name) : undefined));
  // A cache the browser cleared for space: the network still serves the page.
  event.respondWith(kept.then((hit) => hit || fetch(event.request)));
});
