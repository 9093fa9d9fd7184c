// The page works offline once it has been opened: this worker keeps every file of the page in a
// cache of its own build and answers from it first. The build writes its version (a hash of the
// files it caches) here, so a new build installs into a new cache and the old ones are dropped.
'use strict';

var VERSION = '@VERSARIO_PAGE_VERSION@';
var CACHE = 'versario-' + VERSION;
// The pictures are packed per scale (pictures-S-first.pack, pictures-S.pack) and a device keeps
// those of the scale it draws, which the page names when it registers this worker (sw.js?scale=S).
var SCALE = new URL(self.location.href).searchParams.get('scale');
// The game's code (versario.js, versario.wasm) and game.pack come gzipped to a browser that can
// unzip them (the page does), so the worker keeps the form this browser's page fetches.
var UNZIPS = typeof DecompressionStream === 'function';
var FILES = [@VERSARIO_PAGE_FILES@].filter(function (f) {
  var m = /^pictures-(\d+)[-.]/.exec(f);
  if (m && SCALE && m[1] !== SCALE) return false;
  if (f === 'versario.js' || f === 'versario.wasm' || f === 'game.pack') return !UNZIPS;
  if (f === 'versario.js.gz' || f === 'versario.wasm.gz' || f === 'game.pack.gz') return UNZIPS;
  return true;
});

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Asked of the server every time (a new build must not be filled with the old build's files),
    // which answers "unchanged" for what the page has just downloaded itself.
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('versario-') === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Opening the page under any of its addresses (the folder, a query) is opening index.html.
  var key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
