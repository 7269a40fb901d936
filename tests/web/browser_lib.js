// Shared steps of the browser tests: the local server, headless Chromium and Firefox under Xvfb, clicks on the game's screen, screenshots as pixels, and the sound level heard in the page and on the private sound server's sink.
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
const Firefox = process.env.KIPOLO_FIREFOX || "/usr/bin/firefox-esr";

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

// The scripts the site's page loads from beside it, in its order (the program's own
// script, in the page's template, is not among them).
function pageScripts(site) {
  const page = fs.readFileSync(path.join(site, "index.html"), "utf8");
  return Array.from(page.matchAll(/<script src="([^"]+)"><\/script>/g), (m) => m[1]);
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

// Firefox ESR over WebDriver BiDi, in a window of the X display it is given (its WebGL
// runs there on the machine's own renderer, as it is), with a profile of its own that
// fetches nothing behind the test's back and takes touch as a touch screen's; extraPrefs
// such as the autoplay policy are set in that profile besides.
async function launchFirefox(extraPrefs = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "kipolo-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: Firefox,
    headless: false,
    userDataDir: profile,
    // A page that holds its thread fails its step within a minute, not three.
    protocolTimeout: 60000,
    defaultViewport: { width: 640, height: 480 },
    extraPrefsFirefox: {
      "dom.w3c_touch_events.enabled": 1,
      "network.captive-portal-service.enabled": false,
      "network.connectivity-service.enabled": false,
      "browser.region.network.url": "",
      "services.settings.server": "",
      "toolkit.telemetry.enabled": false,
      ...extraPrefs,
    },
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// One touch of `ms` at page point (x, y), as one BiDi action sequence of a touch pointer
// (puppeteer's touchscreen calls fail in Firefox).
async function bidiTouch(page, x, y, ms = 50) {
  await page.mainFrame().browsingContext.performActions([{
    type: "pointer",
    id: "finger",
    parameters: { pointerType: "touch" },
    actions: [
      { type: "pointerMove", x: Math.round(x), y: Math.round(y), duration: 0 },
      { type: "pointerDown", button: 0 },
      { type: "pause", duration: ms },
      { type: "pointerUp", button: 0 },
    ],
  }]);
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

// In the page: the WebGL renderer the engine names ("none" without WebGL).
function webglRenderer() {
  const gl = document.createElement("canvas").getContext("webgl");
  const named = gl && gl.getExtension("WEBGL_debug_renderer_info");
  return gl ? gl.getParameter(named ? named.UNMASKED_RENDERER_WEBGL : gl.RENDERER) : "none";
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
      .evaluate(() => document.body.dataset.state !== "playing" &&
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
  await waitFor("the game's canvas", 60, () => page.evaluate(() => document.body.dataset.state === "playing"));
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
  // WebDriver BiDi takes no scale: its picture is scaled below.
  const clip = { x: box.x, y: box.y, width: box.width, height: box.height };
  const bidi = typeof page.browser === "function" && page.browser().protocol === "webDriverBiDi";
  await page.screenshot({ path: file, clip: bidi ? clip : box });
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

// What the private sound server's sink plays (tests/windows/with_pulse.sh), recorded from
// its monitor at 44.1 kHz in 16-bit stereo: mark() is the recording's length so far,
// loudestSince(mark) the loudest sample (0..1) recorded after it. A null sink's monitor
// records silence while nothing plays, so the length grows with the time.
function recordSink() {
  const monitor = process.env.KIPOLO_PULSE_MONITOR || fail("no sound server to record: run inside tests/windows/with_pulse.sh");
  const recorder = spawn("parec", [`--device=${monitor}`, "--format=s16le", "--rate=44100", "--channels=2", "--latency-msec=20"],
    { stdio: ["ignore", "pipe", "inherit"] });
  const parts = [];
  let length = 0, odd = null;
  recorder.stdout.on("data", (chunk) => {
    if (odd) chunk = Buffer.concat([odd, chunk]);
    const whole = chunk.length & ~1;
    odd = whole < chunk.length ? chunk.subarray(whole) : null;
    let loudest = 0;
    for (let i = 0; i < whole; i += 2) loudest = Math.max(loudest, Math.abs(chunk.readInt16LE(i)));
    length += whole;
    parts.push({ end: length, loudest: loudest / 32768 });
  });
  const stopped = new Promise((resolve) => recorder.once("exit", resolve));
  return {
    mark: () => length,
    loudestSince: (mark) => parts.reduce((loudest, part) => (part.end > mark ? Math.max(loudest, part.loudest) : loudest), 0),
    stop: () => (recorder.kill(), stopped),
  };
}

// The bright pixels of a noughts-and-crosses cell's middle: a mark is a bright sticker
// that covers it (about 1,100 of its 1,600 pixels), the empty cell shows the night sky,
// whose drifting stars light up to about 300 when one passes there.
function markPixels(image, cell) {
  const cx = 310 + 100 * Math.floor(cell / 3), cy = 140 + 100 * (cell % 3);
  let bright = 0;
  for (let y = cy - 20; y < cy + 20; ++y)
    for (let x = cx - 20; x < cx + 20; ++x) {
      const [r, g, b] = pixel(image, x, y);
      if (r + g + b > 450) ++bright;
    }
  return bright;
}
const MarkPixels = 700;

module.exports = {
  countDrawCalls,
  webglRenderer,
  Root,
  siteOf,
  pageScripts,
  checkClean,
  fail,
  sleep,
  waitFor,
  serve,
  launch,
  launchFirefox,
  bidiTouch,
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
  recordSink,
  markPixels,
  MarkPixels,
};
