// The service worker: the whole site in one cache named after the build, filled on the first
// visit, so that later visits start from it and play with the network off. The build writes
// in its version (a hash of every file) and its files. A new build's worker fills a cache of
// its own before it takes over, and takes over only once no page of the old build is open
// (no skipWaiting), so a page never mixes the files of two builds; then it drops the old cache.
'use strict';
var VERSION = 'dev' /*@VERSION@*/;
var FILES = ['./'] /*@FILES@*/;
var CACHE = 'tam-adventure-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Each file checked with the server, never the HTTP cache's copy unasked: that may be
    // another build's. The page has just fetched them, so most answers are "not modified".
    return cache.addAll(FILES.map(function (url) {
      return new Request(url, {cache: 'no-cache'});
    }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('tam-adventure-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
