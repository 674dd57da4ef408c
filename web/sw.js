// The offline copy: every file of the site, cached whole at install under
// this build's version; answered from the cache first, the network after.
// A new version installs beside the running one and waits until the page
// asks for it (the player taps "A new version is ready") or every page of
// the old one is closed.
const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = "pushfold-" + VERSION;

// Asked of the host, not the HTTP cache (answered 304 while a file is
// unchanged): a plain host's heuristic freshness or a
// max-age would otherwise fill the new cache with the old files.
function fetchFresh(name) {
  return fetch(new Request(name, { cache: "no-cache" })).then((response) => {
    if (!response.ok) throw new Error(name + ": HTTP " + response.status);
    return response;
  });
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      Promise.all(FILES.map((name) => fetchFresh(name).then((response) => cache.put(name, response))))
    )
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-update") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("pushfold-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.match(event.request, { cacheName: CACHE, ignoreSearch: true }).then((hit) => hit || fetch(event.request))
  );
});
