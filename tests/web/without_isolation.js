// The browser build served by a plain static server that sends no special headers: the first visit plays after one reload at the most; where the service worker cannot help (service workers bypassed, a page opened from file://) the page says in plain words what to do, reloads once at the most, and never shows a blank canvas.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node without_isolation.js WEB_BUILD
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require("./browser_lib");
const { fail, sleep } = lib;

const webBuild = path.resolve(process.argv[2] || fail("usage: without_isolation.js WEB_BUILD"));
const Shots = path.join(webBuild, "shots");

// Counts the page's loads in sessionStorage, which a reload keeps.
function countLoads() {
  const loads = Number(sessionStorage.getItem("test-loads") || 0) + 1;
  sessionStorage.setItem("test-loads", String(loads));
}
const loadsOf = (page) => page.evaluate(() => Number(sessionStorage.getItem("test-loads")));

async function look(page) {
  return page.evaluate(() => {
    const shown = (id) => getComputedStyle(document.getElementById(id)).display !== "none";
    return {
      isolated: window.crossOriginIsolated,
      message: shown("blocked") ? document.getElementById("blocked").innerText : "",
      start: shown("start"),
      canvas: shown("canvas"),
      program: typeof Module.calledRun !== "undefined",
    };
  });
}

function expectMessage(what, seen, words) {
  for (const w of words) if (!seen.message.includes(w)) fail(`${what}: the page's message lacks "${w}": "${seen.message}"`);
  if (seen.start) fail(`${what}: the start form is shown although the program cannot run`);
  if (seen.canvas) fail(`${what}: the canvas is shown although the program cannot run`);
  if (seen.program) fail(`${what}: the program was started although it cannot run`);
}

// The first visit on a plain server: the worker's one reload, the start form, Ok, the menu.
async function playsOnPlainServer(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const played = await context.newPage();
    await played.evaluateOnNewDocument(countLoads);
    const { record } = await lib.openPage(context, url, played);
    await lib.startGame(played, true);
    await lib.waitFor("the menu's first frame", 60, () => played.evaluate(() => window.kipoloDrawCalls > 0));
    await sleep(1000);
    const seen = await look(played);
    const loads = await loadsOf(played);
    // The worker keeps nothing before this visit, so the page that plays downloads the
    // program with its progress shown (the page's worker fetches it), not the worker's
    // unpacked copies.
    const asked = await played.evaluate(() => performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname.split("/").pop()));
    if (asked.includes("index.js") || asked.includes("index.wasm"))
      fail(`the first visit asked for the worker's unpacked copies, which it does not keep yet: ${asked.join(", ")}`);
    await played.screenshot({ path: path.join(Shots, "plain_server.png") });
    if (!seen.isolated) fail("the page plays without cross-origin isolation: the worker did not give it the headers");
    if (loads > 2) fail(`the first visit loaded the page ${loads} times, expected two at the most (one reload)`);
    if (record.errors.length) fail(`the page failed: ${record.errors.join("; ")}`);
    lib.checkClean(record);
    console.log(`plain server: the first visit plays after ${loads - 1} reload(s)`);
  } finally {
    await context.close();
  }
}

// Service workers bypassed for the page (as where they are turned off): one reload at
// the most, then the message.
async function bypassedWorker(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setBypassServiceWorker(true);
    await page.evaluateOnNewDocument(countLoads);
    const { record } = await lib.openPage(context, url, page);
    await sleep(4000);
    const seen = await look(page);
    const loads = await loadsOf(page);
    await page.screenshot({ path: path.join(Shots, "without_isolation.png") });
    if (seen.isolated) fail("the page is cross-origin isolated although its worker was bypassed");
    if (loads > 2) fail(`the page was loaded ${loads} times, expected two at the most: it must not reload in a loop`);
    expectMessage("worker bypassed", seen, ["cannot start", "Reload the page", "Cross-Origin-Opener-Policy: same-origin"]);
    if (record.errors.length) fail(`the page failed: ${record.errors.join("; ")}`);
    console.log(`worker bypassed: ${loads} load(s), then the page explains what to do`);
  } finally {
    await context.close();
  }
}

async function fromFile(browser) {
  const page = await browser.newPage();
  await page.goto(`file://${path.join(lib.siteOf(webBuild), "index.html")}`, { waitUntil: "load" });
  await sleep(1000);
  expectMessage("file://", await look(page), ["cannot start", "opened from a file", "web server"]);
  await page.close();
  console.log("file://: the page explains what to do");
}

async function main() {
  fs.mkdirSync(Shots, { recursive: true });
  const server = await lib.serve(webBuild, false);
  const chromium = await lib.launch();
  try {
    await playsOnPlainServer(chromium.browser, server.url);
    await bypassedWorker(chromium.browser, server.url);
    await fromFile(chromium.browser);
    console.log("without isolation: passed");
  } finally {
    await chromium.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(`without isolation: FAILED: ${error.message}`);
  process.exit(1);
});
