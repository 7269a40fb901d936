// The browser build in Firefox ESR and WebKitGTK from a plain static host, which sends no special header, as plain_host.js has it in Chromium: the first visit reaches the menu with no reload, Ok starts the menu's music at once, a game is opened by click and a move made in it, the door comes back to the start form, the game plays offline once the host has stopped, and from a file the page says what to do; in Firefox also the tablet's entry by finger, in WebKit what Safari's home screen reads.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node engines.js WEB_BUILD LINUX_SHOTS [ENGINE ...]   (firefox, webkit; both
//   unless named). Inside tests/e2e/with_xvfb.sh and tests/windows/with_pulse.sh: the
//   engines draw in windows of that display and play to that sound server's sink, which
//   the test records. Screenshots go to WEB_BUILD/engine_shots/ENGINE.
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require("./browser_lib");
const { launchWebKit } = require("./webdriver");
const { fail, sleep, waitFor, pixel, near, markPixels, MarkPixels } = lib;

const [webBuild, linuxShots] = process.argv.slice(2, 4).map((p) => p && path.resolve(p));
if (!webBuild || !linuxShots) fail("usage: engines.js WEB_BUILD LINUX_SHOTS [ENGINE ...]");
const Wanted = process.argv.length > 4 ? process.argv.slice(4) : ["firefox", "webkit"];

// The menu's buttons, inside their rounded corners (x, y, width, height): the sky around
// them turns with the time since the start. Of their pixels the menu has about 90 % as
// on Linux (another engine scales and rounds a little differently), a game's screen 10 %
// at the most.
const MenuButtons = [[308, 27, 134, 105], [463, 14, 131, 131], [213, 150, 199, 142], [438, 163, 184, 104],
  [559, 428, 68, 39], [298, 308, 144, 124], [463, 288, 131, 134], [119, 305, 145, 119]];
const MenuShown = 0.75;
const MenuGone = 0.3;
const MenuQuit = [593, 447];
const TicTacToe = [585, 350];
const CentreCell = [410, 240];
// The loudest sample of the menu's music on the sink is about 0.17; silence is 0.
const Heard = 0.01;

// The engines, each with pages that take the puppeteer calls the steps make.
const Engines = {
  firefox: async () => {
    const firefox = await lib.launchFirefox();
    return { ...firefox, version: await firefox.browser.version(), newPage: () => firefox.browser.newPage() };
  },
  webkit: async () => {
    const webkit = await launchWebKit();
    return { ...webkit, version: `WebKitGTK ${webkit.version}`, newPage: async () => webkit.page };
  },
};

// A download the host drops under load reaches Firefox's console as the service worker's
// failed answer and emcc's broken-off streamed compile; emcc then compiles the bytes it
// fetches again, and the program starts, which the steps check.
const Recovered = /^(console: wasm streaming compile failed|console: falling back to ArrayBuffer instantiation|Failed to load .*A ServiceWorker intercepted the request and encountered an unexpected error)/;

// The steps of one engine on one page, screenshots kept in `shots`. The program's message
// boxes are accepted at once, as a child would, and kept with the page's errors.
class Visit {
  constructor(engine, page, shots, linuxMenu) {
    this.engine = engine;
    this.page = page;
    this.shots = shots;
    this.linuxMenu = linuxMenu;
    this.messages = page.messages || [];
    this.errors = [];
    if (typeof page.on === "function") {
      page.on("dialog", async (dialog) => {
        this.messages.push(dialog.message());
        await dialog.accept();
      });
      page.on("pageerror", (error) => Recovered.test(error.message) || this.errors.push(error.message));
      page.on("console", (message) => {
        const text = `console: ${message.text()}`;
        if (message.type() === "error" && !Recovered.test(text)) this.errors.push(text);
      });
    }
  }

  // WebDriver tells neither the page's errors nor its console: WebKit's steps see them
  // only as what the page shows.
  alive() {
    if (this.errors.length) fail(`${this.engine}: the page failed: ${this.errors.join("; ")}`);
    if (this.messages.length) fail(`${this.engine}: the program said: ${this.messages.join("; ")}`);
  }

  // The worker keeps nothing before the first visit, so that visit downloads the program
  // with its progress shown (the page's own worker fetches it), not the unpacked copies
  // that the worker keeps for later visits.
  async expectDownloaded() {
    const asked = await this.page.evaluate(() =>
      performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname.split("/").pop()));
    if (asked.includes("index.js") || asked.includes("index.wasm"))
      fail(`${this.engine}: the first visit asked for the worker's unpacked copies, which it does not keep yet: ${asked.join(", ")}`);
  }

  keep(name) {
    return lib.shot(this.page, this.shots, name);
  }

  // The share of the menu's buttons' pixels (every other one) that look as on Linux.
  async menuLikeness(name) {
    const image = await this.keep(name);
    let all = 0, same = 0;
    for (const [left, top, width, height] of MenuButtons)
      for (let y = top; y < top + height; y += 2)
        for (let x = left; x < left + width; x += 2) {
          ++all;
          if (near(pixel(image, x, y), pixel(this.linuxMenu, x, y))) ++same;
        }
    return same / all;
  }

  // The canvas is hidden until the program shows its first screen.
  async waitMenu(what, seconds = 60) {
    let seen = "the canvas hidden";
    await waitFor(`${this.engine}: ${what} (${100 * MenuShown} % of the menu's buttons as on Linux)`, seconds, async () => {
      const shown = await this.page.$eval("#canvas", (canvas) => canvas.getBoundingClientRect().width > 0);
      if (!shown) return false;
      const likeness = await this.menuLikeness("menu");
      seen = `${(100 * likeness).toFixed(0)} %`;
      return likeness >= MenuShown;
    }).catch((error) => fail(`${error.message}; last seen: ${seen}`));
  }

  // Opens `url` and waits for the start form; the document is marked, so that a reload
  // (which makes a new one) shows.
  async open(url) {
    await this.page.goto(url, { waitUntil: "load" });
    await waitFor(`${this.engine}: the start form`, 60, () => this.page.evaluate(lib.startFormShown).catch(() => false));
    await this.page.evaluate(() => { window.kipoloSameDocument = true; });
  }

  async expectSameDocument(what) {
    const seen = await this.page.evaluate(() => ({
      marked: window.kipoloSameDocument === true,
      navigation: performance.getEntriesByType("navigation")[0].type,
    }));
    if (!seen.marked || seen.navigation !== "navigate")
      fail(`${this.engine}: ${what} was loaded anew (the start form's document kept: ${seen.marked}, navigation: ${seen.navigation}), expected no reload`);
  }

  // Ok pressed by `press` (a click unless given), the music on; answers the seconds from
  // the press to the menu.
  async ok(press = () => this.page.click("#ok")) {
    if (await this.page.$eval("#nomusic", (box) => box.checked)) await this.page.click("#nomusic");
    const pressed = Date.now();
    this.pressed = pressed;
    await press();
    // Away from the buttons, which light up under the pointer.
    await lib.park(this.page);
    await this.waitMenu("the menu after Ok");
    return (Date.now() - pressed) / 1000;
  }

  audioState() {
    return this.page.evaluate(() => (window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
  }

  // A click on the game's point, the button held for `ms` as a child holds it.
  async click([x, y], ms = 150) {
    const at = await lib.toPage(this.page, x, y);
    await this.page.mouse.move(at.x, at.y);
    await sleep(100);
    await this.page.mouse.down();
    await sleep(ms);
    await this.page.mouse.up();
  }

  // Noughts and crosses entered by a press held 0.4 s on its button, the board still empty
  // then; a press on the centre cell makes the child's mark there; Escape, once, is the
  // menu. `press` is a click unless given.
  async playNoughtsAndCrosses(name, press = (point, ms) => this.click(point, ms)) {
    await press(TicTacToe, 400);
    await waitFor(`${this.engine}: ${name}: the game's screen`, 15, async () => (await this.menuLikeness(`${name}_entered`)) < MenuGone);
    await sleep(800);
    const before = await this.keep(`${name}_before`);
    for (let cell = 0; cell < 9; ++cell)
      if (markPixels(before, cell) >= MarkPixels)
        fail(`${this.engine}: ${name}: cell ${cell} shows a mark (${markPixels(before, cell)} bright pixels, a mark has ${MarkPixels} or more) before any move`);
    await press(CentreCell, 150);
    let bright = 0;
    await waitFor(`${this.engine}: ${name}: the mark in the centre cell`, 10, async () => {
      bright = markPixels(await this.keep(name), 4);
      return bright >= MarkPixels;
    }).catch((error) => fail(`${error.message} (${bright} bright pixels, expected ${MarkPixels} or more)`));
    await lib.park(this.page);
    await lib.pressKey(this.page, "Escape");
    await this.waitMenu(`${name}: the menu after one Escape`, 15);
    this.alive();
  }

  async door() {
    await this.click(MenuQuit);
    await waitFor(`${this.engine}: the start form after the door`, 30, () => this.page.evaluate(lib.startFormShown).catch(() => false));
  }

  // What Safari reads for "Add to Home Screen": the page's apple-touch-icon, a square
  // opaque picture of 180 pixels that the engine loads, and an app of its own display
  // (the page's meta and the manifest's display).
  async expectHomeScreenApp() {
    const seen = await this.page.evaluate(async () => {
      const link = document.querySelector('link[rel="apple-touch-icon"]');
      const meta = document.querySelector('meta[name="apple-mobile-web-app-capable"]');
      const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
      const icon = new Image();
      icon.src = link ? link.href : "";
      await icon.decode().catch(() => {});
      const canvas = document.createElement("canvas");
      canvas.width = canvas.height = 180;
      const context = canvas.getContext("2d");
      context.drawImage(icon, 0, 0);
      const alpha = context.getImageData(0, 0, 180, 180).data.filter((v, i) => i % 4 === 3);
      return {
        icon: `${icon.naturalWidth}x${icon.naturalHeight}`,
        opaque: alpha.every((a) => a === 255),
        capable: meta && meta.content,
        display: manifest.display,
      };
    });
    if (seen.icon !== "180x180" || !seen.opaque || seen.capable !== "yes" || !["standalone", "fullscreen"].includes(seen.display))
      fail(`${this.engine}: the home screen's app: ${JSON.stringify(seen)}, expected an opaque 180x180 icon, capable "yes" and a display of its own`);
  }

  // Opened from a file, the page says what to do and starts nothing.
  async fromFile() {
    await this.page.goto(`file://${path.join(lib.siteOf(webBuild), "index.html")}`, { waitUntil: "load" });
    await sleep(1000);
    const seen = await this.page.evaluate(() => {
      const shown = (id) => getComputedStyle(document.getElementById(id)).display !== "none";
      return { message: document.getElementById("blocked").innerText, shown: shown("blocked"), start: shown("start"), canvas: shown("canvas") };
    });
    for (const words of ["cannot start", "opened from a file", "web server"])
      if (!seen.shown || !seen.message.includes(words))
        fail(`${this.engine}: file://: the page's message ${seen.shown ? `"${seen.message}"` : "not shown"}, expected it to say "${words}"`);
    if (seen.start || seen.canvas) fail(`${this.engine}: file://: the start form or the canvas shows, though the program cannot run`);
  }
}

// Firefox's finger, one BiDi touch action each: Ok by tap, the game entered by a held
// tap, the centre cell tapped. The page sees touches, not a mouse.
async function byFinger(visit, url) {
  const page = visit.page;
  const finger = async ([x, y], ms) => {
    const at = await lib.toPage(page, x, y);
    await lib.bidiTouch(page, at.x, at.y, ms);
  };
  await visit.open(url);
  await page.evaluate(() => {
    window.kipoloTouches = 0;
    document.addEventListener("touchstart", () => ++window.kipoloTouches, { capture: true, passive: true });
  });
  await visit.ok(async () => {
    const ok = await page.$eval("#ok", (button) => {
      const r = button.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await lib.bidiTouch(page, ok.x, ok.y, 50);
  });
  await sleep(1000);
  await visit.playNoughtsAndCrosses("tictactoe_by_finger", finger);
  const touches = await page.evaluate(() => window.kipoloTouches);
  if (touches < 3) fail(`firefox: the page saw ${touches} touches, expected the 3 taps as touches`);
}

async function run(name, server, linuxMenu, sink) {
  const shots = path.join(webBuild, "engine_shots", name);
  fs.rmSync(shots, { recursive: true, force: true });
  fs.mkdirSync(shots, { recursive: true });
  const started = Date.now();
  const engine = await Engines[name]();
  try {
    const visit = new Visit(name, await engine.newPage(), shots, linuxMenu);
    const said = [];

    // The first visit: the start form, Ok, the menu, on the document first loaded.
    await visit.open(server.url);
    const renderer = await visit.page.evaluate(lib.webglRenderer);
    const mark = sink.mark();
    const seconds = await visit.ok();
    await visit.expectSameDocument("the first visit");
    await visit.expectDownloaded();
    visit.alive();
    said.push(`the first visit, no reload, the menu ${seconds.toFixed(1)} s after Ok`);

    // The music, in the page and on the sink, with no press after Ok's.
    const atOnce = sink.loudestSince(mark) > Heard;
    await waitFor(`${name}: the menu's music on the sound server`, 15, () => sink.loudestSince(mark) > Heard)
      .catch((error) => fail(`${error.message} (loudest sample ${sink.loudestSince(mark)}, expected over ${Heard})`));
    const heard = atOnce ? "already with the menu" : `${((Date.now() - visit.pressed) / 1000).toFixed(1)} s after Ok`;
    const state = await visit.audioState();
    if (state !== "running") fail(`${name}: the page's audio context is "${state}" at the menu, expected "running"`);
    said.push(`music heard ${heard} (loudest ${sink.loudestSince(mark).toFixed(2)}), audio ${state}`);

    await visit.playNoughtsAndCrosses("tictactoe");
    await visit.door();
    said.push("a mark made, the door");

    // Offline: the host stopped, the page opened again from what the worker keeps.
    await waitFor(`${name}: every file kept for offline`, 60, () =>
      visit.page.evaluate(() => document.documentElement.dataset.offline === "ready").catch(() => false));
    await server.stop();
    await visit.open(server.url);
    const offline = await visit.ok();
    await visit.playNoughtsAndCrosses("tictactoe_offline");
    said.push(`offline, the menu ${offline.toFixed(1)} s after Ok and a mark made`);

    if (name === "webkit") {
      await visit.expectHomeScreenApp();
      said.push("the home screen's icon and display");
    }
    if (name === "firefox") {
      await byFinger(visit, server.url);
      said.push("by finger");
    }
    await visit.fromFile();
    said.push("from a file, the message");
    console.log(`${name} (${engine.version}, WebGL on "${renderer}"): ${said.join("; ")}`);
  } finally {
    await engine.close();
    console.log(`${name}: ${((Date.now() - started) / 1000).toFixed(0)} s`);
  }
}

async function main() {
  const linuxMenu = lib.decodePng(path.join(linuxShots, "menu.png"));
  const sink = lib.recordSink();
  try {
    for (const name of Wanted) {
      if (!Engines[name]) fail(`no engine "${name}": firefox or webkit`);
      const server = await lib.serve(webBuild, false);
      try {
        await run(name, server, linuxMenu, sink);
      } finally {
        await server.stop();
      }
    }
    console.log("engines: passed");
  } finally {
    await sink.stop();
  }
}

main().catch((error) => {
  console.error(`engines: FAILED: ${error.message}`);
  process.exit(1);
});
