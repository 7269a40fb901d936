// What the page and its service worker say to each other, named once: the page loads this file, and the build writes it into the worker.
// SPDX-License-Identifier: GPL-3.0-or-later
var KipoloWorkerMessages = {
  // To a worker waiting with a new version: take over every page now; each page then loads again.
  takeOver: "take over",
  // To the worker that answered the page, with a port: it answers on the port with the name
  // of the cache that keeps every file of its version, or "" while some are still coming.
  cacheName: "cache name",
  // To the active worker: keep the rest of this version; it answers offlineReady once all is kept.
  keepAll: "keep all",
  offlineReady: "offline ready"
};
// The address's parameters that the installed app's start address keeps.
var KipoloStartParameters = ["lang", "switches", "scan"];
