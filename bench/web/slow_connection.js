// The browser build's first visit as a tablet on a busy school network has it (1.6 Mbit/s down, 150 ms, in Chromium's network throttling, the service worker's fetches throttled alike): the bytes sent by a server that compresses nothing, the start form's first paint, and the time from Ok to the menu.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node slow_connection.js SITE
// Prints "name value" lines for scripts/bench. The server sends no special headers.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const lib = require("../../tests/web/browser_lib");

const site = path.resolve(process.argv[2] || lib.fail("usage: slow_connection.js SITE"));
const Slow = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

async function throttle(target) {
  const session = await target.createCDPSession();
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions", Slow);
}

async function main() {
  const count = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "kipolo-bytes-")), "sent");
  const server = await lib.serve(site, false, 0, count);
  const chromium = await lib.launch();
  try {
    chromium.browser.on("targetcreated", (target) => {
      if (target.type() === "service_worker") throttle(target).catch(() => {});
    });
    const page = await chromium.browser.newPage();
    await page.evaluateOnNewDocument(lib.countDrawCalls);
    await throttle(page.target());
    const start = Date.now();
    page.goto(server.url).catch(() => {});
    await lib.waitStartPage(page);
    const painted = Date.now();
    // Ok pressed as soon as the form shows, by a parent who was waiting for it.
    await page.click("#ok");
    const ok = Date.now();
    await lib.waitFor("the menu's first frame", 300, () => page.evaluate(() => window.kipoloDrawCalls > 0).catch(() => false));
    const menu = Date.now();
    // Every file the visit asks for, the service worker's for offline included.
    await lib.waitFor("the files kept for offline", 120, () =>
      page.evaluate(() => document.documentElement.dataset.offline === "ready" || !("serviceWorker" in navigator) ||
        !document.querySelector('link[rel="manifest"]')).catch(() => false));
    await lib.sleep(1000);
    const sent = fs.readFileSync(count, "utf8").trim().split("\n").reduce((sum, line) => sum + Number(line.split(" ")[1]), 0);
    console.log(`start_form_paint_ms ${painted - start}`);
    console.log(`ok_to_menu_ms ${menu - ok}`);
    console.log(`first_visit_kb ${(sent / 1024).toFixed(1)}`);
  } finally {
    await chromium.close();
    await server.stop();
  }
}

main().catch((error) => {
  console.error(`slow connection: FAILED: ${error.message}`);
  process.exit(1);
});
