// Shared steps of the browser tests: the local server, headless Chromium, clicks on the game's screen, screenshots as pixels, and the sound level heard in the page.
// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const readline = require("readline");
const puppeteer = require("puppeteer-core");

const Root = path.resolve(__dirname, "..", "..");
const Chromium = process.env.KIPOLO_CHROMIUM || "/usr/lib/chromium/chromium";

function fail(message) {
  throw new Error(message);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// waitFor(what, seconds, probe): probe() until it answers something true, or fails.
async function waitFor(what, seconds, probe) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await probe();
    if (answer) return answer;
    if (Date.now() > end) fail(`${what}: not within ${seconds} s`);
    await sleep(100);
  }
}

// The site a build folder holds (scripts/build-web's build-web/site), or the folder itself
// when it is a site.
function siteOf(folder) {
  const site = path.join(folder, "site");
  return fs.existsSync(path.join(site, "index.html")) ? site : folder;
}

// scripts/serve-web on 127.0.0.1 serving siteOf(folder), on `port` or a free one, the
// bytes sent counted in `count` when given; resolves to { url, stop }.
function serve(folder, isolation = true, port = 0, count = "") {
  const args = [path.join(Root, "scripts", "serve-web"), siteOf(folder), "--port", String(port)];
  if (!isolation) args.push("--no-isolation");
  if (count) args.push("--count", count);
  const server = spawn("python3", args, { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: server.stdout });
    const stopped = new Promise((done) => server.once("exit", done));
    lines.once("line", (url) => resolve({ url, stop: () => (server.kill(), stopped) }));
    server.once("exit", (code) => reject(new Error(`serve-web ended with ${code}`)));
  });
}

// Headless Chromium with WebGL on SwiftShader, nothing fetched behind the test's back,
// and a profile of its own; extraArgs such as --lang=ja are added to its command line.
async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "kipolo-chromium-"));
  const args = [
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-quic",
    `--user-data-dir=${profile}`,
    ...extraArgs,
  ];
  // Chromium refuses its sandbox to root, which CI runs as.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: Chromium,
    headless: true,
    args,
    defaultViewport: { width: 640, height: 480 },
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Counts the draw calls on every WebGL context the page makes, in
// window.kipoloDrawCalls: a frame drawn is a frame of some screen routine.
function countDrawCalls() {
  window.kipoloDrawCalls = 0;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && typeof context.drawArrays === "function" && !context.kipoloCounted) {
      context.kipoloCounted = true;
      for (const name of ["drawArrays", "drawElements"]) {
        const draw = context[name].bind(context);
        context[name] = (...drawArgs) => {
          window.kipoloDrawCalls += 1;
          return draw(...drawArgs);
        };
      }
    }
    return context;
  };
}

// A page that records what the program says: message boxes (accepted at once, as a
// child would), errors, the console (its errors apart) and the requests that failed; its
// draw calls are counted. `page` is a new page of `browser` unless given.
async function openPage(browser, url, page = null) {
  page = page || (await browser.newPage());
  await page.evaluateOnNewDocument(countDrawCalls);
  const record = { messages: [], errors: [], console: [], consoleErrors: [], failedRequests: [] };
  page.on("dialog", async (dialog) => {
    record.messages.push(dialog.message());
    await dialog.accept();
  });
  page.on("pageerror", (error) => record.errors.push(error.stack || error.message));
  page.on("console", (message) => {
    record.console.push(message.text());
    if (message.type() === "error") record.consoleErrors.push(message.text());
  });
  page.on("requestfailed", (request) => record.failedRequests.push(`${request.url()}: ${request.failure()?.errorText}`));
  page.on("response", (response) => {
    if (response.status() >= 400) record.failedRequests.push(`${response.url()}: ${response.status()}`);
  });
  await page.goto(url, { waitUntil: "load" });
  return { page, record };
}

// Fails on any console error and any failed request the page has seen.
function checkClean(record) {
  if (record.consoleErrors.length) fail(`the console has errors: ${record.consoleErrors.join("; ")}`);
  if (record.failedRequests.length) fail(`requests failed: ${record.failedRequests.join("; ")}`);
}

// The start form shown, with its Ok button and the title picture; the page may reload
// meanwhile (the service worker's first visit).
// In the page: whether the start form shows, its title picture drawn.
function startFormShown() {
  const form = document.getElementById("start");
  const picture = form && form.querySelector("img");
  return Boolean(form && getComputedStyle(form).display !== "none" && picture.complete && picture.naturalWidth > 0);
}

async function waitStartPage(page) {
  await waitFor("the start page", 30, () => page.evaluate(startFormShown).catch(() => false));
}

// After the menu's door: the program ended and the page shows the start form again.
async function waitStartPageAfterDoor(page) {
  await waitFor("the start page after the door button", 30, () =>
    page
      .evaluate(() => !document.body.classList.contains("playing") &&
        getComputedStyle(document.getElementById("start")).display !== "none")
      .catch(() => false)
  );
  await waitStartPage(page);
}

// Ok on the start form, with "No Music" set as asked; waits for the game's canvas.
async function startGame(page, noMusic) {
  await waitStartPage(page);
  const ticked = await page.$eval("#nomusic", (box) => box.checked);
  if (ticked !== noMusic) await page.click("#nomusic");
  await page.click("#ok");
  await waitFor("the game's canvas", 60, () => page.evaluate(() => document.body.classList.contains("playing")));
}

// The game's screen point (x, y) in page pixels, through the canvas's scaling.
async function toPage(page, x, y) {
  const box = await page.$eval("#canvas", (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + ((x + 0.5) * box.width) / 640, y: box.top + ((y + 0.5) * box.height) / 480 };
}

// A click as the Xvfb play-through makes it: the press held for a few frames.
async function playClick(page, x, y) {
  const at = await toPage(page, x, y);
  await page.mouse.move(at.x, at.y);
  await sleep(100);
  await page.mouse.down();
  await sleep(150);
  await page.mouse.up();
}

async function drag(page, x1, y1, x2, y2) {
  const from = await toPage(page, x1, y1);
  const middle = await toPage(page, (x1 + x2) / 2, (y1 + y2) / 2);
  const to = await toPage(page, x2, y2);
  await page.mouse.move(from.x, from.y);
  await sleep(100);
  await page.mouse.down();
  await sleep(100);
  await page.mouse.move(middle.x, middle.y);
  await sleep(100);
  await page.mouse.move(to.x, to.y);
  await sleep(150);
  await page.mouse.up();
}

async function park(page) {
  const at = await toPage(page, 637, 3);
  await page.mouse.move(at.x, at.y);
}

async function pressKey(page, key) {
  await page.keyboard.down(key);
  await sleep(100);
  await page.keyboard.up(key);
}

// Pixels of a PNG as { width, height, rgb } through ImageMagick.
function decodePng(file) {
  const size = execFileSync("identify", ["-format", "%w %h", file]).toString().trim().split(" ").map(Number);
  const rgb = execFileSync("convert", [file, "-depth", "8", "rgb:-"], { maxBuffer: 64 << 20 });
  return { width: size[0], height: size[1], rgb };
}

// The page's 640x480 game screen as a PNG file, also kept for people as NAME.png; a
// canvas shown larger, or on a screen of more pixels, is scaled back to 640x480.
async function shot(page, folder, name) {
  const box = await page.$eval("#canvas", (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height, scale: 640 / (r.width * devicePixelRatio) };
  });
  const file = path.join(folder, `${name}.png`);
  await page.screenshot({ path: file, clip: box });
  const image = decodePng(file);
  if (image.width === 640 && image.height === 480) return image;
  execFileSync("convert", [file, "-resize", "640x480!", file]);
  return decodePng(file);
}

function pixel(image, x, y) {
  const i = (y * image.width + x) * 3;
  return [image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]];
}

// Two colours within `tolerance` of each other in every channel.
function near(a, b, tolerance = 24) {
  return Math.abs(a[0] - b[0]) <= tolerance && Math.abs(a[1] - b[1]) <= tolerance && Math.abs(a[2] - b[2]) <= tolerance;
}

// An AnalyserNode tapped on the script processor that SDL's audio context plays, taken
// again whenever SDL reopens its device; the loudest sample (0..1) heard since the last
// mark, as the Xvfb tests read SDL's disk file. Nothing is heard while no device is open.
async function installSoundTap(page) {
  await page.evaluate(() => {
    const taps = new WeakMap();
    window.kipoloLoudest = 0;
    setInterval(() => {
      const sdl = Module.SDL2;
      const node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
      if (!node || sdl.audioContext.state !== "running") return;
      let analyser = taps.get(node);
      if (!analyser) {
        analyser = sdl.audioContext.createAnalyser();
        analyser.fftSize = 4096;
        node.connect(analyser);
        taps.set(node, analyser);
      }
      const samples = new Float32Array(analyser.fftSize);
      analyser.getFloatTimeDomainData(samples);
      for (const s of samples) window.kipoloLoudest = Math.max(window.kipoloLoudest, Math.abs(s));
    }, 20);
  });
}
const audioMark = (page) => page.evaluate(() => { window.kipoloLoudest = 0; });
const loudestSinceMark = (page) => page.evaluate(() => window.kipoloLoudest);

module.exports = {
  countDrawCalls,
  Root,
  siteOf,
  checkClean,
  fail,
  sleep,
  waitFor,
  serve,
  launch,
  openPage,
  startFormShown,
  waitStartPage,
  waitStartPageAfterDoor,
  startGame,
  toPage,
  playClick,
  drag,
  park,
  pressKey,
  decodePng,
  shot,
  pixel,
  near,
  installSoundTap,
  audioMark,
  loudestSinceMark,
};
