// The music's refills in the browser build over a long run with the page busy: the real screens switched every few seconds with their music, in headless Chromium; refills begun late, the least margin and the switches' times.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node refills.js WEB_BUILD [SECONDS]   (WEB_BUILD/refill holds the page; 600 s unless given)
// Prints "name value" lines for scripts/bench.
"use strict";
const path = require("path");
const lib = require("../../tests/web/browser_lib");

const webBuild = path.resolve(process.argv[2] || lib.fail("usage: refills.js WEB_BUILD [SECONDS]"));
const Seconds = Number(process.argv[3] || 600);
// 44100 Hz stereo, 16-bit: bytes a millisecond.
const BytesPerMs = 44100 * 4 / 1000;

async function main() {
  const server = await lib.serve(path.join(webBuild, "refill"), false);
  // The page starts its sound without a tap: nobody taps in a benchmark.
  const chromium = await lib.launch(["--autoplay-policy=no-user-gesture-required"]);
  try {
    const page = await chromium.browser.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(server.url, { waitUntil: "load" });
    await lib.waitFor("the first switch", 60, () => page.evaluate(() => Module.benchWatch && Module.benchWatch.switches > 0));
    await lib.sleep(Seconds * 1000);
    const watch = await page.evaluate(() => ({ ...Module.benchWatch, audio: Module.SDL2 && Module.SDL2.audioContext.state }));
    if (errors.length) lib.fail(`the page failed: ${errors.join("; ")}`);
    if (watch.audio !== "running" || watch.refills === 0) lib.fail(`no music played: audio ${watch.audio}, ${watch.refills} refills`);
    console.log(`web_refill_seconds ${Seconds}`);
    console.log(`web_refills ${watch.refills}`);
    console.log(`web_late_refills ${watch.late}`);
    console.log(`web_refill_margin_ms ${(watch.leastLeadBytes / BytesPerMs).toFixed(1)}`);
    console.log(`web_switches ${watch.switches}`);
    console.log(`web_switch_median_ms ${watch.switchMedianMs.toFixed(1)}`);
    console.log(`web_switch_longest_ms ${watch.switchLongestMs.toFixed(1)}`);
  } finally {
    await chromium.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(`refills: FAILED: ${error.message}`);
  process.exit(1);
});
