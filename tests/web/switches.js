// The page's switches in headless Chromium: ?switches= and ?scan= tick the start form and reach the program's command line, the form's answer carries its bits, the form fits a phone, the installed app starts at the address it was opened with, Space and Enter stay the program's, and with one switch a press on the black bars reaches the canvas.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node switches.js WEB_BUILD
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");
const lib = require("./browser_lib");
const { fail, sleep, waitFor } = lib;

const webBuild = path.resolve(process.argv[2] || fail("usage: switches.js WEB_BUILD"));
const FingerSize = 44;

// The address's switches: what the form shows (the ticked choice, the speed's place in
// SwitchStepChoices, whether the speed can be chosen) and the program's arguments.
const Presets = [
  { query: "", mode: "switchesOff", scan: 2, args: [] },
  { query: "?switches=2", mode: "twoSwitches", scan: 2, args: ["--switches=2"] },
  { query: "?switches=1", mode: "oneSwitch", scan: 2, args: ["--switches=1"] },
  { query: "?switches=1&scan=2", mode: "oneSwitch", scan: 2, args: ["--switches=1", "--scan-seconds=2"] },
  { query: "?switches=1&scan=1.5", mode: "oneSwitch", scan: 1, args: ["--switches=1", "--scan-seconds=1.5"] },
  { query: "?scan=5&switches=1", mode: "oneSwitch", scan: 4, args: ["--switches=1", "--scan-seconds=5"] },
  { query: "?switches=1&scan=1", mode: "oneSwitch", scan: 0, args: ["--switches=1", "--scan-seconds=1"] },
  { query: "?lang=fr&switches=2&scan=3", mode: "twoSwitches", scan: 3, args: ["--switches=2", "--scan-seconds=3"] },
  { query: "?switches=1&scan=2.0", mode: "oneSwitch", scan: 2, args: ["--switches=1", "--scan-seconds=2.0"] },
  // Wrong values: the form at Off, the values handed on as they came for the program to refuse.
  { query: "?switches=3", mode: "switchesOff", scan: 2, args: ["--switches=3"] },
  { query: "?switches=two", mode: "switchesOff", scan: 2, args: ["--switches=two"] },
  { query: "?switches=0", mode: "switchesOff", scan: 2, args: ["--switches=0"] },
  { query: "?switches=", mode: "switchesOff", scan: 2, args: ["--switches="] },
  { query: "?switches=1&scan=0", mode: "switchesOff", scan: 2, args: ["--switches=1", "--scan-seconds=0"] },
  { query: "?switches=1&scan=abc", mode: "switchesOff", scan: 2, args: ["--switches=1", "--scan-seconds=abc"] },
  { query: "?switches=2&scan=4", mode: "switchesOff", scan: 2, args: ["--switches=2", "--scan-seconds=4"] },
  { query: "?scan=0", mode: "switchesOff", scan: 2, args: ["--scan-seconds=0"] },
  { query: "?switches=1&scan=", mode: "switchesOff", scan: 2, args: ["--switches=1", "--scan-seconds="] },
].map((row) => ({ ...row, refused: row.args.length > 0 && row.mode === "switchesOff" }));
// The line the program writes to its log for a value it does not take.
const Refusal = /is not understood .*switches are off/;

const formState = (page) =>
  page.evaluate(() => ({
    mode: document.querySelector("#switches input:checked").id,
    scan: Number(document.getElementById("scan").value),
    speedDisabled: document.getElementById("scan").disabled,
    args: Module.arguments,
  }));

async function checkPresets(browser, url) {
  for (const row of Presets) {
    const { page, record } = await lib.openPage(browser, url + row.query);
    await lib.waitStartPage(page);
    const seen = await formState(page);
    const want = { mode: row.mode, scan: row.scan, speedDisabled: row.mode !== "oneSwitch", args: row.args };
    if (JSON.stringify(seen) !== JSON.stringify(want))
      fail(`${row.query || "no query"}: the form and the arguments are ${JSON.stringify(seen)}, expected ${JSON.stringify(want)}`);
    // The program reads its arguments first thing, and then waits for the start form.
    await waitFor(`${row.query}: the program started`, 60, () => page.evaluate(() => Module.calledRun === true));
    await sleep(300);
    const refusals = record.consoleErrors.filter((line) => Refusal.test(line));
    if (refusals.length !== (row.refused ? 1 : 0))
      fail(`${row.query || "no query"}: the program's log says ${JSON.stringify(record.consoleErrors)}, expected ${row.refused ? "one refusal" : "no refusal"}`);
    const others = record.consoleErrors.filter((line) => !Refusal.test(line));
    if (others.length || record.errors.length) fail(`${row.query}: errors ${JSON.stringify(others.concat(record.errors))}`);
    await page.close();
  }
  console.log(`address: ${Presets.length} cases of ?switches= and ?scan= tick the form and reach the program's arguments`);
}

// The form set by clicks (or by keys), then Ok: the answer Module.startAnswer gives.
// Bit 0 No Music, bits 1-2 the switches, bits 3-5 the speed's place.
const Answers = [
  { what: "Off", noMusic: false, mode: "switchesOff", answer: 16 },
  { what: "Off, No Music", noMusic: true, mode: "switchesOff", answer: 17 },
  { what: "two switches", noMusic: false, mode: "twoSwitches", answer: 20 },
  { what: "one switch at 1 s", noMusic: false, mode: "oneSwitch", scan: "0", answer: 2 },
  { what: "one switch at 1.5 s", noMusic: false, mode: "oneSwitch", scan: "1", answer: 10 },
  { what: "one switch at 5 s, No Music", noMusic: true, mode: "oneSwitch", scan: "4", answer: 35 },
  { what: "?switches=1&scan=3 kept as the address set it", query: "?switches=1&scan=3", answer: 26 },
  { what: "?switches=2 turned off on the form", query: "?switches=2", mode: "switchesOff", answer: 16 },
  // From Ok: back past Help to the switches, the arrows to the choice, Enter there.
  { what: "two switches by keys", keys: ["Shift+Tab", "Shift+Tab", "ArrowRight", "ArrowRight", "Enter"], answer: 20 },
  { what: "one switch at 3 s by keys", keys: ["Shift+Tab", "Shift+Tab", "ArrowRight", "Tab", "ArrowDown", "Shift+Tab", "Enter"], answer: 26 },
];

async function pressKeys(page, keys) {
  for (const key of keys) {
    const [modifier, name] = key.includes("+") ? key.split("+") : [null, key];
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(name);
    if (modifier) await page.keyboard.up(modifier);
    await sleep(50);
  }
}

async function checkAnswers(browser, url) {
  const page = await browser.newPage();
  for (const row of Answers) {
    await page.goto(url + (row.query || ""), { waitUntil: "load" });
    await lib.waitStartPage(page);
    if (row.keys) {
      await pressKeys(page, row.keys);
    } else {
      if (row.noMusic) await page.click("#nomusic");
      if (row.mode) await page.click(`#${row.mode}`);
      if (row.scan) await page.select("#scan", row.scan);
      await page.click("#ok");
    }
    const answer = await page.evaluate(() => Promise.race([Module.startAnswer, new Promise((r) => setTimeout(() => r("none"), 5000))]));
    if (answer !== row.answer) fail(`${row.what}: the start answer is ${answer}, expected ${row.answer}`);
  }
  await page.close();
  console.log(`answer: ${Answers.length} cases of the form's choices, by clicks and by keys, give their bits`);
}

// Every choice labelled, a finger's size, inside the screen and apart, on a phone held
// either way, in every language of the catalogues.
const Phones = [
  { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
  { width: 640, height: 360, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
];

function languages() {
  const words = {};
  vm.runInNewContext(fs.readFileSync(path.join(lib.siteOf(webBuild), "words.js"), "utf8").replace(/^var /gm, "this."), words);
  return Object.keys(words.KipoloCatalogues);
}

async function checkPhone(browser, url) {
  const page = await browser.newPage();
  for (const viewport of Phones)
    for (const query of ["?switches=1"].concat(languages().map((code) => `?lang=${code}&switches=1`))) {
      await page.setViewport(viewport);
      await page.goto(url + query, { waitUntil: "load" });
      await lib.waitStartPage(page);
      const where = `${viewport.width} x ${viewport.height} ${query}`;
      const look = await page.evaluate(() => {
        const form = document.getElementById("start");
        const targets = Array.from(form.querySelectorAll("button, input, select")).map((e) => {
          const r = e.getBoundingClientRect();
          const labelled = e.labels && e.labels.length ? e.labels[0].textContent.trim() :
            (document.getElementById(e.getAttribute("aria-labelledby") || "") || e).textContent.trim();
          return { id: e.id, left: r.left, top: r.top, right: r.right, bottom: r.bottom, labelled };
        });
        return { targets, scrolls: form.scrollHeight > form.clientHeight, width: innerWidth, height: innerHeight,
          legend: form.querySelector("#switches legend").textContent.trim() };
      });
      if (look.scrolls) fail(`${where}: the start form does not fit, it scrolls`);
      if (!look.legend) fail(`${where}: the switches' choice has no legend`);
      for (const t of look.targets) {
        if (t.right - t.left < FingerSize || t.bottom - t.top < FingerSize)
          fail(`${where}: ${t.id} is ${t.right - t.left} x ${t.bottom - t.top}, expected ${FingerSize} x ${FingerSize} at least`);
        if (t.left < 0 || t.top < 0 || t.right > look.width || t.bottom > look.height)
          fail(`${where}: ${t.id} reaches beyond the screen (${t.left}, ${t.top}, ${t.right}, ${t.bottom})`);
        if (!t.labelled) fail(`${where}: ${t.id} has no words`);
        for (const u of look.targets)
          if (u !== t && t.left < u.right && u.left < t.right && t.top < u.bottom && u.top < t.bottom)
            fail(`${where}: ${t.id} and ${u.id} overlap`);
      }
    }
  await page.close();
  console.log(`phone: the form fits ${Phones.map((p) => `${p.width} x ${p.height}`).join(" and ")} in ${languages().length + 1} languages, every choice labelled and a finger's size`);
}

// The manifest Chromium reads for the page and the start address it gives, once the
// worker answers the page.
async function startAddress(page, session) {
  const { url, data } = await session.send("Page.getAppManifest");
  if (!data) return { url, start: "" };
  return { url, start: new URL(JSON.parse(data).start_url, url).href };
}

const StartAddresses = [
  { query: "", manifest: "manifest.webmanifest", start: "" },
  { query: "?switches=2", manifest: "manifest.webmanifest", start: "?switches=2" },
  { query: "?switches=1&scan=1.5", manifest: "manifest.webmanifest", start: "?switches=1&scan=1.5" },
  { query: "?lang=de&switches=1&scan=5&from=mail", manifest: "manifest.de.webmanifest", start: "?lang=de&switches=1&scan=5" },
  { query: "?lang=fr", manifest: "manifest.fr.webmanifest", start: "?lang=fr" },
];

async function checkStartAddress(url) {
  // A profile of its own per case: each is a first visit, then a visit the worker answers.
  for (const row of StartAddresses) {
    const chromium = await lib.launch();
    try {
      const page = (await chromium.browser.pages())[0] || (await chromium.browser.newPage());
      const session = await page.createCDPSession();
      for (const visit of ["first visit", "visit answered by the worker"]) {
        await page.goto(url + row.query, { waitUntil: "load" });
        await lib.waitStartPage(page);
        await waitFor(`${row.query}: the worker answering the page`, 30, () =>
          page.evaluate(() => navigator.serviceWorker.controller !== null));
        const want = new URL(row.start || "./", url).href;
        let seen = {};
        await waitFor(`${row.query}, ${visit}: the start address ${want} (last seen ${JSON.stringify(seen)})`, 15, async () => {
          seen = await startAddress(page, session);
          return seen.start === want && seen.url.endsWith(`/${row.manifest}${row.start.replace(/&from=.*/, "")}`);
        }).catch(() => fail(`${row.query}, ${visit}: the manifest ${seen.url} starts the app at ${seen.start}, expected ${want} from ${row.manifest}`));
      }
      const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
      if (installabilityErrors.length)
        fail(`${row.query}: not installable: ${installabilityErrors.map((e) => e.errorId).join(", ")}`);
    } finally {
      await chromium.close();
    }
  }
  console.log(`start address: ${StartAddresses.length} addresses kept in the installed app's start address, first visit and later`);
}

// In the page: every Space and Enter event seen after the page's own handlers, whether
// the page kept its default, and the form's submissions.
function watchKeys() {
  window.kipoloKeys = [];
  window.kipoloSubmits = 0;
  for (const type of ["keydown", "keypress", "keyup"])
    window.addEventListener(type, (event) => {
      if (event.key === " " || event.key === "Enter") window.kipoloKeys.push({ type, key: event.key, kept: event.defaultPrevented });
    });
  document.getElementById("start").addEventListener("submit", () => { window.kipoloSubmits += 1; });
}

async function checkKeys(browser, url) {
  const { page, record } = await lib.openPage(browser, url + "?switches=2");
  await lib.waitStartPage(page);
  await waitFor("the focus on Ok", 10, () => page.evaluate(() => document.activeElement && document.activeElement.id === "ok"));
  await page.evaluate(watchKeys);
  // The form's Enter is the form's: it starts the games.
  await page.keyboard.press("Enter");
  await waitFor("the game's canvas after Enter on the form", 60, () => page.evaluate(() => document.body.dataset.state === "playing"));
  const onForm = await page.evaluate(() => window.kipoloKeys.splice(0));
  if (onForm.some((k) => k.type === "keydown" && k.kept)) fail(`the form's Enter was kept from the form: ${JSON.stringify(onForm)}`);
  await waitFor("the menu's first frame", 60, () => page.evaluate(() => window.kipoloDrawCalls > 0));
  for (let i = 0; i < 3; ++i) {
    for (const key of ["Space", "Enter"]) {
      await page.keyboard.down(key);
      await sleep(80);
      await page.keyboard.up(key);
      await sleep(80);
    }
  }
  const seen = await page.evaluate(() => ({
    keys: window.kipoloKeys,
    submits: window.kipoloSubmits,
    scroll: [scrollX, scrollY, document.scrollingElement.scrollTop],
    focus: document.activeElement && document.activeElement.id,
  }));
  const downs = seen.keys.filter((k) => k.type === "keydown");
  if (downs.length !== 6) fail(`the game saw ${downs.length} Space and Enter presses, expected 6: ${JSON.stringify(seen.keys)}`);
  const free = seen.keys.filter((k) => !k.kept);
  if (free.length) fail(`Space or Enter in the game left to the page: ${JSON.stringify(free)}`);
  if (seen.submits !== 1) fail(`the form was sent ${seen.submits} times, expected once`);
  if (seen.scroll.some((v) => v !== 0)) fail(`the page scrolled to ${seen.scroll}`);
  if (seen.focus !== "canvas") fail(`the focus is on '${seen.focus}' in the game, expected the canvas`);
  if (record.errors.length) fail(`the page failed: ${record.errors.join("; ")}`);
  await page.close();
  console.log("keys: Enter sends the form once; in the game Space and Enter are the program's, the page neither scrolls nor sends again");
}

// In the page: the presses the canvas takes, where they land, and whether they came
// from the page itself.
function watchCanvasPresses() {
  window.kipoloCanvasPresses = [];
  Module.canvas.addEventListener("mousedown", (event) => {
    const r = Module.canvas.getBoundingClientRect();
    window.kipoloCanvasPresses.push({ inside: event.clientX >= r.left && event.clientX < r.right && event.clientY >= r.top && event.clientY < r.bottom });
  });
}

// A wide screen in full screen: the bars left and right of the picture are the page's.
async function checkBars(browser, url) {
  const Wide = { width: 1000, height: 480 };
  for (const row of [{ query: "?switches=1", expected: 1 }, { query: "?switches=2", expected: 0 }, { query: "", expected: 0 }]) {
    for (const how of ["mouse", "touch"]) {
      const page = await browser.newPage();
      await page.setViewport({ ...Wide, hasTouch: how === "touch" });
      await lib.openPage(browser, url + row.query, page);
      await lib.startGame(page, true);
      await waitFor("the menu's first frame", 60, () => page.evaluate(() => window.kipoloDrawCalls > 0));
      await page.evaluate(watchCanvasPresses);
      const bar = await page.$eval("#canvas", (canvas) => {
        const r = canvas.getBoundingClientRect();
        return { x: r.left / 2, y: r.top + r.height / 2, barWidth: r.left };
      });
      if (bar.barWidth < 100) fail(`${how} ${row.query}: the bars are ${bar.barWidth} pixels wide, expected a picture letterboxed`);
      if (how === "mouse") {
        await page.mouse.move(bar.x, bar.y);
        await page.mouse.down();
        await sleep(100);
        await page.mouse.up();
      } else {
        await page.touchscreen.tap(bar.x, bar.y);
      }
      await sleep(300);
      const presses = await page.evaluate(() => window.kipoloCanvasPresses);
      if (presses.length !== row.expected || !presses.every((p) => p.inside))
        fail(`${how} on the bar ${row.query || "without switches"}: the canvas took ${JSON.stringify(presses)}, expected ${row.expected} press inside it`);
      await page.close();
    }
  }
  console.log("bars: with one switch a click or a tap on the black bars reaches the canvas; otherwise they stay the page's");
}

async function main() {
  const server = await lib.serve(webBuild, false);
  const chromium = await lib.launch();
  try {
    const context = await chromium.browser.createBrowserContext();
    await checkPresets(context, server.url);
    await checkAnswers(context, server.url);
    await checkPhone(context, server.url);
    await checkKeys(context, server.url);
    await checkBars(context, server.url);
    await checkStartAddress(server.url);
  } finally {
    await chromium.close();
    await server.stop();
  }
}

main().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
