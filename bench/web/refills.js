// The music's refills in the browser build over a long run with the page busy: the real screens switched every few seconds with their music, in headless Chromium, Firefox ESR or WebKitGTK; refills begun late, the least margin and the switches' times.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node refills.js WEB_BUILD [SECONDS] [ENGINE]   (WEB_BUILD/refill holds the page;
//   600 s unless given; ENGINE chromium, firefox or webkit, chromium unless given). Firefox
//   and WebKit run inside tests/e2e/with_xvfb.sh and tests/windows/with_pulse.sh: they
//   draw in a window of that display and play to that sound server's sink.
// Prints "name value" lines for scripts/bench, named web_... for Chromium and
// firefox_web_... or webkit_web_... for the others.
"use strict";
const path = require("path");
const lib = require("../../tests/web/browser_lib");
const { launchWebKit } = require("../../tests/web/webdriver");

const webBuild = path.resolve(process.argv[2] || lib.fail("usage: refills.js WEB_BUILD [SECONDS] [ENGINE]"));
const Seconds = Number(process.argv[3] || 600);
const EngineName = process.argv[4] || "chromium";
// 44100 Hz stereo, 16-bit: bytes a millisecond.
const BytesPerMs = 44100 * 4 / 1000;

// Each engine's page, whose sound starts without a tap (nobody taps in a benchmark), the
// engine's version, and the prefix of its figures' names. WebDriver tells WebKit's page
// errors to nobody: there a program that died shows only as a watch that stopped.
const Engines = {
  chromium: {
    prefix: "",
    open: async () => {
      const chromium = await lib.launch(["--autoplay-policy=no-user-gesture-required"]);
      return { page: await chromium.browser.newPage(), version: await chromium.browser.version(), close: chromium.close };
    },
  },
  firefox: {
    prefix: "firefox_",
    open: async () => {
      const firefox = await lib.launchFirefox({ "media.autoplay.default": 0, "media.autoplay.block-webaudio": false });
      return { page: await firefox.browser.newPage(), version: await firefox.browser.version(), close: firefox.close };
    },
  },
  webkit: {
    prefix: "webkit_",
    open: async () => {
      const webkit = await launchWebKit(["--autoplay-policy=allow"]);
      return { page: webkit.page, version: `WebKitGTK ${webkit.version}`, close: webkit.close };
    },
  },
};

// In the page: the sound device's watch and the state of SDL's audio context.
function readWatch() {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  return { ...Module.benchWatch, audio: context ? context.state : "none", rate: context ? context.sampleRate : 0 };
}

async function main() {
  const engine = Engines[EngineName] || lib.fail(`no engine "${EngineName}": chromium, firefox or webkit`);
  const server = await lib.serve(path.join(webBuild, "refill"), false);
  const browser = await engine.open();
  try {
    const page = browser.page;
    const errors = [];
    if (typeof page.on === "function") page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(server.url, { waitUntil: "load" });
    await lib.waitFor("the first switch", 60, () => page.evaluate(() => window.Module && Module.benchWatch && Module.benchWatch.switches > 0));
    const begun = await page.evaluate(readWatch);
    await lib.sleep(Seconds * 1000);
    const watch = await page.evaluate(readWatch);
    console.error(`refills: ${browser.version}, audio context ${watch.audio} at ${watch.rate} Hz`);
    if (errors.length) lib.fail(`the page failed: ${errors.join("; ")}`);
    if (watch.switches <= begun.switches) lib.fail(`the page stopped: ${watch.switches} switches at the end, ${begun.switches} at the start`);
    if (watch.audio !== "running" || watch.refills === 0) lib.fail(`no music played: audio ${watch.audio}, ${watch.refills} refills`);
    const name = (figure) => `${engine.prefix}web_${figure}`;
    console.log(`${name("refill_seconds")} ${Seconds}`);
    console.log(`${name("refills")} ${watch.refills}`);
    console.log(`${name("late_refills")} ${watch.late}`);
    console.log(`${name("refill_margin_ms")} ${(watch.leastLeadBytes / BytesPerMs).toFixed(1)}`);
    console.log(`${name("switches")} ${watch.switches}`);
    console.log(`${name("switch_median_ms")} ${watch.switchMedianMs.toFixed(1)}`);
    console.log(`${name("switch_longest_ms")} ${watch.switchLongestMs.toFixed(1)}`);
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(`refills: FAILED: ${error.message}`);
  process.exit(1);
});
