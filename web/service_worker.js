// The page's service worker: keeps the page's files, fetched together when it installs, in a
// cache named after this build, and answers the page's requests from it, so that after one visit
// the page opens and runs with no network. The build writes it into the site as sw.js
// (web/service_worker.cmake), with the files and a version made from their contents: a new
// build is a new worker, whose cache replaces the old one when it activates.
const VERSION = '@QV7_SITE_VERSION@';
const FILES = [@QV7_SITE_FILES@];
// Named by the worker's scope too, so that copies of the page under two paths of one host
// keep their own caches.
const PREFIX = `qv7 ${self.registration.scope} `;
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((file) => new Request(file, {cache: 'reload'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's own files from the cache (a page opened with a query or a fragment is still the
// page); anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(request, {ignoreSearch: true}) ??
                (request.mode === 'navigate' ? await cache.match('./') : undefined);
    return hit ?? fetch(request);
  })());
});
