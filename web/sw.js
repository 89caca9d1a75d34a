// The service worker that keeps the game playable without a network. On
// install it stores every file of this build in a cache named after the
// build's content hash; on activation it deletes the caches of older builds;
// then it answers the page's requests from that cache, the network being
// only the fallback for files it does not hold.
//
// scripts/web writes the build's hash and file list over the two markers
// below, so a new build is a new worker: the browser installs it next to
// the old one, and once it has everything it takes over and the old cache
// goes. A page already open keeps the files it loaded; its next load gets
// the new build.
const VERSION = "@BUILD_VERSION@";
const FILES = ["@BUILD_FILES@"];
const PREFIX = "fruitarc-";
const CACHE = PREFIX + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Checked with the server, so a stale copy in the browser's HTTP cache is
    // never kept under the new build's name, while a file the page has just
    // downloaded is not downloaded again.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith(PREFIX) && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Any page of the app (?seed=1, ?level=3, /) is the one index.html.
    const hit = request.mode === "navigate"
      ? await cache.match("index.html")
      : await cache.match(request);
    return hit || fetch(request);
  })());
});
