// The service worker: the game starts offline once it has been opened once.
// The page's own files are kept in a cache and served from it when the network cannot answer; while
// it can, the fresh file is served and the cache updated, so a new build reaches the player at the
// next start. Only the page's own origin is handled: the game asks for nothing else.
'use strict';
const CACHE = 'dazzle-page';
// Both games are kept (the threaded one runs where the page is served cross-origin isolated: web/shell.js),
// and both content packs. A kept answer keeps its headers, so an isolated page is isolated offline too.
const FILES = ['./', 'index.html', 'shell.js', 'content.js', 'content.data', 'content-rest.js', 'content-rest.data',
  'dazzle.js', 'dazzle.wasm', 'dazzle-mt.js', 'dazzle-mt.wasm', 'dazzle-mt.worker.js', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then((hit) => hit || Response.error())));
});
