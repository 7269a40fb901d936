// The page's service worker, which keeps every file of this version for playing offline and brings a new version, and the page's start through it.
// SPDX-License-Identifier: GPL-3.0-or-later
// Needs site_messages.js and page_downloads.js before it; gives restart, and starts the
// program. The page plays without a worker all the same (service workers turned off, a
// private window, a host without https), only not offline.
var registration = null;
var answeredByWorker = "serviceWorker" in navigator && navigator.serviceWorker.controller !== null;

function register() {
  return navigator.serviceWorker.register("sw.js").then(function (r) {
    registration = r;
    return r;
  });
}

// The cache in which the worker that answered this page keeps its whole version, or ""
// while it is still keeping it or when it does not say within a moment.
function keptCacheName() {
  return new Promise(function (resolve) {
    var channel = new MessageChannel();
    channel.port1.onmessage = function (event) { resolve(event.data); };
    navigator.serviceWorker.controller.postMessage(KipoloWorkerMessages.cacheName, [channel.port2]);
    setTimeout(function () { resolve(""); }, 500);
  });
}

// The page loads anew in place of its history entry, so that no entry leads back to the
// ended program.
function loadAgain() {
  location.replace(location.href);
}

function takeOver(worker) {
  navigator.serviceWorker.addEventListener("controllerchange", loadAgain);
  worker.postMessage(KipoloWorkerMessages.takeOver);
}

// A new version waiting in the worker takes over before the program runs, with one
// reload; from Ok on it waits for the door. A page the worker did not answer has no
// older version to replace.
function watchUpdates() {
  if (!answeredByWorker) return;
  var check = function () {
    var waiting = registration.waiting;
    if (waiting && !programStarted()) takeOver(waiting);
  };
  registration.addEventListener("updatefound", function () {
    registration.installing.addEventListener("statechange", check);
  });
  check();
}

// The program has ended at the menu's door: the page starts again, in a waiting new
// version where there is one.
function restart() {
  if (registration && registration.waiting) takeOver(registration.waiting);
  else loadAgain();
}

// Once the program's files have come, the worker fetches the rest of this version
// (the help pages, the icons); document.documentElement.dataset.offline says when all
// is kept.
function keepAll() {
  if (!("serviceWorker" in navigator)) return;
  navigator.serviceWorker.addEventListener("message", function (event) {
    if (event.data === KipoloWorkerMessages.offlineReady) document.documentElement.dataset.offline = "ready";
  });
  navigator.serviceWorker.ready.then(function (r) { r.active.postMessage(KipoloWorkerMessages.keepAll); });
}

// The first visit waits a moment for the worker to take the page (its first version
// keeps nothing beforehand), so that the program's files are kept as they come rather
// than fetched twice.
function answered() {
  if (navigator.serviceWorker.controller) return Promise.resolve();
  // The manifest the browser read before the worker came is asked for again through it.
  navigator.serviceWorker.addEventListener("controllerchange", function () {
    var link = document.querySelector('link[rel="manifest"]');
    link.replaceWith(link.cloneNode());
  });
  return new Promise(function (resolve) {
    navigator.serviceWorker.addEventListener("controllerchange", resolve);
    setTimeout(resolve, 3000);
  });
}

function startProgram() {
  if (typeof DecompressionStream === "undefined") {
    block(pageWords.tooOld);
    return;
  }
  (answeredByWorker ? keptCacheName() : Promise.resolve("")).then(function (cache) {
    startProgramFrom(cache, keepAll);
  });
}

if (location.protocol === "file:") {
  block(pageWords.fromFile);
} else if (!("serviceWorker" in navigator)) {
  startProgram();
} else if (answeredByWorker) {
  // A page the worker answered has its files and starts at once, not after the
  // registration's answer, which may come late.
  startProgram();
  register().then(watchUpdates).catch(function () {});
} else {
  register().then(function () { watchUpdates(); return answered(); }).catch(function () {}).then(startProgram);
}
