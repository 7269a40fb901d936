// The browser build's figures beside the bare SDL2 + WebGL page, both served and run the same way: in headless Chromium the time from navigation to the first drawn frame at the first visit and from a warm cache, frame pacing, download size gzipped; in Firefox ESR the first visit's frame and frame pacing.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node page_figures.js WEB_BUILD [ENGINE]   (WEB_BUILD/bare holds the bare page;
//   ENGINE chromium or firefox, chromium unless given). Firefox runs inside
//   tests/e2e/with_xvfb.sh, in a window of that display, its WebGL on the machine's own
//   renderer as it is. Xvfb has no vertical blank, so Firefox's animation frames follow
//   its own 60 Hz clock, whose ticks fall on whole milliseconds: its intervals are of
//   17 ms and some of 16, where Chromium's are of 16.7.
// Prints "name value" lines for scripts/bench, Firefox's named firefox_.... A frame is a
// turn of the page's animation frames in which the program drew; the intervals between
// them are the pacing a child sees.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const lib = require("../../tests/web/browser_lib");

const webBuild = path.resolve(process.argv[2] || lib.fail("usage: page_figures.js WEB_BUILD [ENGINE]"));
const Engine = process.argv[3] || "chromium";
const PacingSeconds = 8;
const WarmVisits = 7;

// Notes the time of each animation frame that follows drawing (the draw calls counted
// as in the tests), and when the first of them ran. A frame's own time is when the
// browser began it, which can come before a long task of the program in which the
// program then drew: the bare page draws its first frame at the end of one such task,
// and its frame's time came out up to 90 ms before the drawing. The first frame shown
// is taken at the first animation frame that runs after the drawing.
function frameRecorder() {
  window.benchFrames = [];
  let drawn = 0;
  const tick = (now) => {
    if (window.kipoloDrawCalls !== drawn) {
      if (!window.benchFrames.length) window.benchFirstShown = performance.now();
      window.benchFrames.push(now);
    }
    drawn = window.kipoloDrawCalls;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

// Ok pressed in the page at the first animation frame that shows the start form whole,
// as by a parent who was waiting for it: polling the page from the test would add the
// test's own delay (a few hundred milliseconds on a busy page) to the game's figure only.
function pressOkWhenShown(shown) {
  const look = () => (shown() ? document.getElementById("ok").click() : requestAnimationFrame(look));
  requestAnimationFrame(look);
}

const median = (values) => values[Math.floor(values.length / 2)];
const p99 = (values) => values[Math.min(values.length - 1, Math.floor(values.length * 0.99))];

function gzipped(folder, files) {
  return files.reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(path.join(folder, file)), { level: 9 }).length, 0);
}

// A new page of `url`, at its first frame shown (the page is still open).
async function firstShown(browser, url, startsWithForm) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(lib.countDrawCalls);
  await page.evaluateOnNewDocument(frameRecorder);
  if (startsWithForm) await page.evaluateOnNewDocument(`(${pressOkWhenShown})(${lib.startFormShown})`);
  await page.goto(url, { waitUntil: "load" });
  // The game's first drawn frames only clear the screen; the menu is the first frame
  // with pictures, which is the first with draw calls.
  const first = await lib.waitFor("the first drawn frame", 60, () => page.evaluate(() => window.benchFirstShown));
  return { page, first };
}

async function measure(browser, url, startsWithForm) {
  const { page, first } = await firstShown(browser, url, startsWithForm);
  await lib.sleep(2000);
  const from = await page.evaluate(() => window.benchFrames.length);
  await lib.sleep(PacingSeconds * 1000);
  const frames = await page.evaluate((from) => window.benchFrames.slice(from), from);
  await page.close();
  const intervals = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
  return { first, median: median(intervals), p99: p99(intervals), frames: frames.length };
}

// Warm visits of the two pages alternated, WarmVisits of each: the median time to the
// first frame shown. The first later visit of each still compiles what the browser then
// keeps (the game's script from the worker's cache, the bare page's from the HTTP
// cache), and one visit of each moves by a third with the machine's load.
async function warmMedians(browser, gameUrl, bareUrl) {
  const times = { game: [], bare: [] };
  for (let i = 0; i < WarmVisits; ++i)
    for (const [name, url, form] of [["game", gameUrl, true], ["bare", bareUrl, false]]) {
      const { page, first } = await firstShown(browser, url, form);
      times[name].push(first);
      await lib.sleep(1500);
      await page.close();
    }
  const byTime = (a, b) => a - b;
  return { game: median(times.game.sort(byTime)), bare: median(times.bare.sort(byTime)) };
}

function print(figures, prefix = "") {
  for (const [name, value] of Object.entries(figures)) console.log(`${prefix}${name} ${value.toFixed(1)}`);
}

async function chromiumFigures(gameServer, bareServer) {
  const chromium = await lib.launch();
  try {
    // The first visit of each, then later ones from the warm cache (the game's service
    // worker's, the bare page's HTTP cache), side by side.
    const game = await measure(chromium.browser, gameServer.url, true);
    const bare = await measure(chromium.browser, bareServer.url, false);
    const warm = await warmMedians(chromium.browser, gameServer.url, bareServer.url);
    const site = lib.siteOf(webBuild);
    // The page with its own scripts; the catalogues' words are the site's.
    const pageOwn = lib.pageScripts(site).filter((name) => !name.endsWith("words.js"));
    const program = ["index.html", ...pageOwn, "index.js.gz", "index.wasm.gz", "index.data.js"];
    const bareFiles = ["index.html", "index.js", "index.wasm"];
    const siteFiles = fs.readdirSync(site, { recursive: true }).filter((name) => fs.statSync(path.join(site, name)).isFile());
    print({
      game_first_frame_ms: game.first,
      bare_first_frame_ms: bare.first,
      game_warm_first_frame_ms: warm.game,
      bare_warm_first_frame_ms: warm.bare,
      game_median_ms: game.median,
      game_p99_ms: game.p99,
      bare_median_ms: bare.median,
      bare_p99_ms: bare.p99,
      game_program_gzip_kb: gzipped(site, program) / 1024,
      game_data_gzip_kb: gzipped(site, ["index.data.gz"]) / 1024,
      game_site_gzip_kb: gzipped(site, siteFiles) / 1024,
      bare_program_gzip_kb: gzipped(path.join(webBuild, "bare"), bareFiles) / 1024,
    });
  } finally {
    await chromium.close();
  }
}

async function firefoxFigures(gameServer, bareServer) {
  const firefox = await lib.launchFirefox();
  try {
    const game = await measure(firefox.browser, gameServer.url, true);
    const bare = await measure(firefox.browser, bareServer.url, false);
    const page = await firefox.browser.newPage();
    const named = await page.evaluate(lib.webglRenderer);
    await page.close();
    console.error(`page figures: ${await firefox.browser.version()}, WebGL on "${named}"; ${game.frames} and ${bare.frames} frames timed`);
    print({
      game_first_frame_ms: game.first,
      bare_first_frame_ms: bare.first,
      game_median_ms: game.median,
      game_p99_ms: game.p99,
      bare_median_ms: bare.median,
      bare_p99_ms: bare.p99,
    }, "firefox_");
  } finally {
    await firefox.close();
  }
}

const Engines = { chromium: chromiumFigures, firefox: firefoxFigures };

async function main() {
  const figures = Engines[Engine] || lib.fail(`no engine "${Engine}": chromium or firefox`);
  const gameServer = await lib.serve(webBuild);
  const bareServer = await lib.serve(path.join(webBuild, "bare"));
  try {
    await figures(gameServer, bareServer);
  } finally {
    gameServer.stop();
    bareServer.stop();
  }
}

main().catch((error) => {
  console.error(`page figures: FAILED: ${error.message}`);
  process.exit(1);
});
