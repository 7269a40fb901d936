// The browser build from any host, as a new user meets it: the first visit plays with no reload, with or without the isolation headers, SharedArrayBuffer or a service worker; sound runs from the tap on Ok, on the page's one audio context; the page never stops the browser, also on a software WebGL; from file:// it says what to do.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node plain_host.js WEB_BUILD
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require("./browser_lib");
const { fail, sleep } = lib;

const webBuild = path.resolve(process.argv[2] || fail("usage: plain_host.js WEB_BUILD"));
const Shots = path.join(webBuild, "shots");

// In the page before its scripts: counts its loads (sessionStorage outlives a reload),
// the audio contexts made and whether a tap's activation was still there for each, and
// the page's own timer's turns. `as` makes the browser one of those the page must serve
// too: one without SharedArrayBuffer (WebKitGTK, in-app browsers), one whose WebGL
// names its software renderer (Firefox on a machine without a GPU driver) or one
// without full screen (an iPhone).
function preparePage(as) {
  const loads = Number(sessionStorage.getItem("test-loads") || 0) + 1;
  sessionStorage.setItem("test-loads", String(loads));
  window.testContexts = [];
  const Native = window.AudioContext;
  window.AudioContext = function (...args) {
    const context = new Native(...args);
    window.testContexts.push({ context, activated: navigator.userActivation.isActive });
    return context;
  };
  window.AudioContext.prototype = Native.prototype;
  window.testTicks = 0;
  setInterval(() => { window.testTicks += 1; }, 50);
  if (as.noSharedMemory) delete window.SharedArrayBuffer;
  if (as.noFullScreen) {
    delete Element.prototype.requestFullscreen;
    delete Element.prototype.webkitRequestFullscreen;
  }
  if (as.renderer) {
    const UnmaskedRenderer = 0x9246;
    for (const GL of [WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean)) {
      const getParameter = GL.prototype.getParameter;
      GL.prototype.getParameter = function (name) {
        if (name === this.RENDERER || name === UnmaskedRenderer) return as.renderer;
        return getParameter.call(this, name);
      };
    }
  }
}

async function look(page) {
  return page.evaluate(() => {
    const shown = (id) => getComputedStyle(document.getElementById(id)).display !== "none";
    return {
      loads: Number(sessionStorage.getItem("test-loads")),
      isolated: window.crossOriginIsolated,
      message: shown("blocked") ? document.getElementById("blocked").innerText : "",
      start: shown("start"),
      canvas: shown("canvas"),
      program: typeof Module.calledRun !== "undefined",
      renderer: (() => {
        const gl = document.createElement("canvas").getContext("webgl");
        return gl ? gl.getParameter(gl.RENDERER) : "";
      })(),
    };
  });
}

// The page's own timer ran while nothing happened for two seconds: 40 turns were due.
async function expectTimersRun(page, what) {
  const before = await page.evaluate(() => window.testTicks);
  await sleep(2000);
  const ran = (await page.evaluate(() => window.testTicks)) - before;
  if (ran < 10) fail(`${what}: the page's 50 ms timer ran ${ran} times in 2 s, expected 10 or more: the program holds the browser`);
  return ran;
}

// Each way in: the server, what the browser lacks, whether service workers are off, and
// how the game is left: by Escape, or by leaving full screen as a browser does when it
// keeps that Escape to itself.
const Cases = [
  { name: "plain host", isolation: false, as: {}, leave: "Escape" },
  { name: "host sending the isolation headers, no SharedArrayBuffer", isolation: true, as: { noSharedMemory: true }, leave: "full screen" },
  { name: "plain host, service workers off", isolation: false, bypassWorker: true, as: {}, leave: "Escape" },
  { name: "plain host, software WebGL", isolation: false, as: { renderer: "llvmpipe (LLVM 15.0.6, 256 bits)" }, leave: "full screen" },
  { name: "plain host, no full screen", isolation: false, as: { noFullScreen: true }, leave: "Escape" },
];

async function playsFirstVisit(browser, url, c) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    if (c.bypassWorker) await page.setBypassServiceWorker(true);
    await page.evaluateOnNewDocument(preparePage, c.as);
    const { record } = await lib.openPage(context, url, page);
    await lib.waitStartPage(page);
    // The program waits for Ok without holding the page.
    const beforeOk = await expectTimersRun(page, `${c.name}, start form`);
    await lib.installSoundTap(page);
    await lib.startGame(page, false);
    if (c.as.noFullScreen && (await page.evaluate(() => document.fullscreenElement !== null)))
      fail(`${c.name}: the page is in full screen although the browser has none`);
    await lib.waitFor("the menu's first frame", 60, () => page.evaluate(() => window.kipoloDrawCalls > 0));
    await lib.audioMark(page);
    await lib.waitFor("the menu's music", 5, () => lib.loudestSinceMark(page).then((loudest) => loudest > 0.02));
    // The menu waits for a press, which comes only after two seconds.
    const inMenu = await expectTimersRun(page, `${c.name}, menu`);
    // A game keeps a history entry of its own while it runs.
    const inGame = () => page.evaluate(() => Boolean(history.state && history.state.kipoloGame));
    await lib.playClick(page, 375, 80);
    await lib.waitFor("a game opened by the press", 20, inGame);
    await sleep(1000);
    if (c.leave === "Escape") {
      await lib.pressKey(page, "Escape");
    } else {
      if (!(await page.evaluate(() => document.fullscreenElement !== null))) fail(`${c.name}: Ok did not take the page to full screen`);
      await page.evaluate(() => document.exitFullscreen());
    }
    await lib.waitFor(`the menu again after ${c.leave}`, 20, () => inGame().then((game) => !game));
    const seen = await look(page);
    const contexts = await page.evaluate(() => ({
      made: window.testContexts.length,
      activated: window.testContexts.every((c) => c.activated),
      same: window.testContexts[0] && window.testContexts[0].context === Module.SDL2.audioContext,
      state: Module.SDL2.audioContext && Module.SDL2.audioContext.state,
    }));
    await page.screenshot({ path: path.join(Shots, `first_visit_${c.name.replace(/\W+/g, "_")}.png`) });
    if (seen.loads !== 1) fail(`${c.name}: the first visit loaded the page ${seen.loads} times, expected 1 (no reload)`);
    if (seen.message) fail(`${c.name}: the page shows "${seen.message}", expected the games`);
    if (c.as.renderer && seen.renderer !== c.as.renderer) fail(`${c.name}: WebGL names "${seen.renderer}", expected "${c.as.renderer}"`);
    if (contexts.made !== 1 || !contexts.same)
      fail(`${c.name}: ${contexts.made} audio context(s) made, the one SDL plays on ${contexts.same ? "is" : "is not"} the first; expected one for the page's life`);
    if (!contexts.activated) fail(`${c.name}: the audio context was made after the tap's activation was used up (full screen first?)`);
    if (contexts.state !== "running") fail(`${c.name}: the audio context is ${contexts.state}, expected running`);
    if (record.errors.length) fail(`${c.name}: the page failed: ${record.errors.join("; ")}`);
    // Bypassing the worker, Chromium asks for the form's picture twice and cancels the
    // first request itself; the page asks once.
    if (c.bypassWorker) record.failedRequests = record.failedRequests.filter((r) => !r.endsWith("net::ERR_ABORTED"));
    lib.checkClean(record);
    console.log(`${c.name}: one load, sound at once, the page's timer ran ${beforeOk} and ${inMenu} times in 2 s waits, a game and back by ${c.leave}`);
  } finally {
    await context.close();
  }
}

async function fromFile(browser) {
  const page = await browser.newPage();
  await page.goto(`file://${path.join(lib.siteOf(webBuild), "index.html")}`, { waitUntil: "load" });
  await sleep(1000);
  const seen = await look(page);
  for (const w of ["cannot start", "opened from a file", "web server"])
    if (!seen.message.includes(w)) fail(`file://: the page's message lacks "${w}": "${seen.message}"`);
  if (seen.start || seen.canvas || seen.program) fail("file://: the start form, the canvas or the program shows although the program cannot come");
  await page.close();
  console.log("file://: the page explains what to do");
}

async function main() {
  fs.mkdirSync(Shots, { recursive: true });
  const plain = await lib.serve(webBuild, false);
  const withHeaders = await lib.serve(webBuild, true);
  // The autoplay rule of a browser as a family has it: sound only after a tap or a key.
  const chromium = await lib.launch(["--autoplay-policy=document-user-activation-required"]);
  try {
    for (const c of Cases) await playsFirstVisit(chromium.browser, (c.isolation ? withHeaders : plain).url, c);
    await fromFile(chromium.browser);
    console.log("plain host: passed");
  } finally {
    await chromium.close();
    plain.stop();
    withHeaders.stop();
  }
}

main().catch((error) => {
  console.error(`plain host: FAILED: ${error.message}`);
  process.exit(1);
});
