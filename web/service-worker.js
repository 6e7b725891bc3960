// The page's service worker: it keeps every file of the page, fetches each
// afresh whenever the network answers and gives the kept one when it does
// not, so that a page loaded once opens and plays with no network. Fetching
// afresh first keeps the program, its data and the page of one build
// together.
var KEPT = 'tessaroll-page';
var FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'screens.js', 'manifest.webmanifest', 'icon-256.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(KEPT).then(function (kept) {
    return kept.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(KEPT).then(function (kept) { return kept.put(request, copy); });
    }
    return response;
  }, function () {
    return caches.match(request, { ignoreSearch: true }).then(function (kept) {
      return kept || Response.error();
    });
  }));
});
