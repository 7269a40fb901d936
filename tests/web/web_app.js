// The browser build as an installed web app on a plain static server: the site's zip holds exactly the site, Chromium finds it installable, after one visit it plays and shows its help offline, a rebuild with one changed data file is taken after one reload at the most with the old version's cache gone, a failed download says so and tries again, and Ok pressed before the page's scripts have come is kept.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node web_app.js WEB_BUILD DATA_FOLDER   (DATA_FOLDER: the Linux build's build/data)
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const vm = require("vm");
const lib = require("./browser_lib");
const { fail, sleep, waitFor } = lib;

const [webBuild, dataFolder] = process.argv.slice(2).map((p) => path.resolve(p));
if (!webBuild || !dataFolder) fail("usage: web_app.js WEB_BUILD DATA_FOLDER");
const Site = lib.siteOf(webBuild);
const FilePackager = process.env.KIPOLO_FILE_PACKAGER || "/usr/share/emscripten/tools/file_packager";
// The data file the rebuild changes, and the byte of it that changes (inside the picture).
const Changed = "gfx/maingames.tga";

const filesUnder = (folder, prefix = "") =>
  fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesUnder(path.join(folder, entry.name), `${prefix}${entry.name}/`) : [`${prefix}${entry.name}`]);

// The worker's version and list of files, as the build wrote them.
function workerList(site) {
  const source = fs.readFileSync(path.join(site, "sw.js"), "utf8");
  const version = source.match(/const Version = "([0-9a-f]+)";/);
  const files = source.match(/const Files = (\{[^}]*\});/);
  if (!version || !files) fail("sw.js holds no version or no list of files");
  return { version: version[1], files: Object.keys(JSON.parse(files[1])) };
}

function checkZipAndList() {
  const zips = fs.readdirSync(webBuild).filter((name) => /^kipolo-.+-web\.zip$/.test(name));
  if (zips.length !== 1) fail(`expected one kipolo-VERSION-web.zip in ${webBuild}, found ${zips.join(", ") || "none"}`);
  const zipped = execFileSync("unzip", ["-Z1", path.join(webBuild, zips[0])]).toString().trim().split("\n").sort();
  const site = filesUnder(Site).sort();
  if (zipped.join() !== site.join()) fail(`the zip holds ${zipped.join(" ")}\n  the site holds ${site.join(" ")}`);
  const listed = workerList(Site).files.concat("sw.js").sort();
  if (listed.join() !== site.join()) fail(`the worker keeps ${listed.join(" ")}\n  the site holds ${site.join(" ")}`);
  for (const needed of ["index.html", "help/en/index.html", "title.png", "title@2x.png", "title@3x.png", "manifest.webmanifest", "apple-touch-icon.png"])
    if (!site.includes(needed)) fail(`the site lacks ${needed}`);
  const manifest = JSON.parse(fs.readFileSync(path.join(Site, "manifest.webmanifest"), "utf8"));
  const sizes = manifest.icons.map((icon) => icon.sizes);
  if (!sizes.includes("192x192") || !sizes.includes("512x512")) fail(`the manifest's icons are ${sizes.join(", ")}`);
  if (!manifest.icons.some((icon) => icon.purpose === "maskable")) fail("the manifest has no maskable icon");
  checkManifests(manifest);
  console.log(`zip: ${zipped.length} files, the site's own; the worker keeps all of them but itself`);
}

// Each language's manifest: the English one with its own description, lang and dir.
function checkManifests(english) {
  const words = {};
  vm.runInNewContext(fs.readFileSync(path.join(Site, "words.js"), "utf8").replace(/^var /gm, "this."), words);
  const codes = Object.keys(words.KipoloCatalogues);
  for (const code of codes) {
    const manifest = JSON.parse(fs.readFileSync(path.join(Site, `manifest.${code}.webmanifest`), "utf8"));
    const want = {
      lang: code.replace(/_/g, "-"),
      dir: words.KipoloRightToLeft.includes(code) ? "rtl" : "ltr",
      description: words.KipoloCatalogues[code][english.description],
      name: english.name,
      start_url: english.start_url,
    };
    for (const [key, value] of Object.entries(want))
      if (manifest[key] !== value) fail(`manifest.${code}.webmanifest: ${key} is "${manifest[key]}", expected "${value}"`);
    if (manifest.description === english.description) fail(`manifest.${code}.webmanifest: the description is the English one`);
  }
  console.log(`manifests: English and ${codes.length} languages, each with its own description`);
}

// The start form, Ok, and the menu drawn.
async function playsToMenu(page, what) {
  await lib.startGame(page, true);
  await waitFor(`${what}: the menu's first frame`, 60, () => page.evaluate(() => window.kipoloDrawCalls > 0));
}

function countLoads() {
  const loads = Number(sessionStorage.getItem("test-loads") || 0) + 1;
  sessionStorage.setItem("test-loads", String(loads));
}

// A new site in `live` as the build makes it, from the same program and the data folder
// with one byte of one file changed; answers the changed byte's offset and value.
function rebuildWithChangedFile(work, live) {
  const data = path.join(work, "host", "data");
  fs.cpSync(dataFolder, data, { recursive: true });
  const file = path.join(data, Changed);
  const bytes = fs.readFileSync(file);
  const offset = bytes.length - 100;
  bytes[offset] ^= 0xff;
  fs.writeFileSync(file, bytes);
  fs.symlinkSync(path.join(dataFolder, "..", "resources"), path.join(work, "host", "resources"));
  const program = path.join(work, "program");
  fs.mkdirSync(program);
  for (const name of ["index.html", "index.js", "index.wasm"])
    fs.symlinkSync(path.join(webBuild, name), path.join(program, name));
  const left = ["help", "page1.jpg", "locale"].flatMap((name) => ["--exclude", path.join(data, name)]);
  execFileSync(FilePackager, [path.join(program, "index.data"), "--preload", `${data}@/data`, ...left,
    `--js-output=${path.join(program, "index.data.js")}`], { stdio: "pipe" });
  execFileSync("cmake", [`-DPROGRAM=${program}`, `-DHOST_BUILD=${path.join(work, "host")}`, `-DSITE=${live}`,
    `-DWORDS=${path.join(webBuild, "generated", "words.js")}`,
    `-DPAGE_WORDS=${path.join(lib.Root, "packaging", "web", "page_words.js")}`,
    "-P", path.join(lib.Root, "packaging", "web", "site.cmake")], { stdio: "pipe" });
  return { offset, value: bytes[offset] };
}

const changedByte = (page, offset) =>
  page.evaluate((name, at) => {
    if (typeof FS === "undefined" || !FS.analyzePath(name).exists) return undefined;
    return FS.readFile(name)[at];
  }, `/data/${Changed}`, offset).catch(() => undefined);

async function installableOfflineAndUpdated(browser, work) {
  const live = path.join(work, "live");
  fs.cpSync(Site, live, { recursive: true });
  let server = await lib.serve(live, false);
  const port = Number(new URL(server.url).port);
  // The browser's own profile: Chromium installs no app from an incognito context.
  const context = browser.defaultBrowserContext();
  try {
    // The first visit, on a server that sends no special headers.
    const page = await context.newPage();
    await page.evaluateOnNewDocument(countLoads);
    const { record } = await lib.openPage(context, server.url, page);
    await lib.waitStartPage(page);
    await waitFor("every file kept for offline", 60, () =>
      page.evaluate(() => document.documentElement.dataset.offline === "ready").catch(() => false));

    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    if (installabilityErrors.length)
      fail(`Chromium finds the app not installable: ${installabilityErrors.map((e) => e.errorId).join(", ")}`);
    console.log("installable: Chromium reports no installability errors");
    lib.checkClean(record);

    // The server stopped: the page reloads and plays, its help pages open.
    await server.stop();
    // The page's own reload, as a person's: the DevTools reload skips the worker.
    await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.evaluate(() => location.reload())]);
    await playsToMenu(page, "offline");
    // A page the worker answers runs the program from the unpacked copies it keeps.
    const asked = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname.split("/").pop()));
    const wanted = ["index.js", "index.wasm"].filter((name) => !asked.includes(name));
    const packed = asked.filter((name) => name.endsWith(".gz"));
    if (wanted.length || packed.length)
      fail(`offline: the page asked for ${asked.join(", ")}; expected index.js and index.wasm, and no gzip file`);
    const help = await context.newPage();
    await help.goto(new URL("help/en/index.html", server.url).href, { waitUntil: "load" }).catch((e) => fail(`the help page offline: ${e.message}`));
    const shown = await help.evaluate(() => ({
      title: document.title,
      pictures: Array.from(document.images).map((image) => image.complete && image.naturalWidth > 0),
    }));
    if (!shown.title || !shown.pictures.length || shown.pictures.includes(false))
      fail(`the help page offline: title "${shown.title}", pictures shown ${JSON.stringify(shown.pictures)}`);
    await help.close();
    console.log(`offline: the page plays, the help page shows its ${shown.pictures.length} pictures`);

    // A rebuild with one changed data file, then a visit: the new file after one reload
    // at the most, and only the new version's cache left.
    const before = workerList(live).version;
    fs.rmSync(live, { recursive: true, force: true });
    const { offset, value } = rebuildWithChangedFile(work, live);
    const after = workerList(live).version;
    if (after === before) fail("the rebuild with a changed data file kept the version");
    server = await lib.serve(live, false, port);
    await page.evaluate(() => sessionStorage.setItem("test-loads", "0"));
    await page.goto(server.url, { waitUntil: "load" });
    await waitFor("the changed data file in the page", 90, async () => (await changedByte(page, offset)) === value);
    const loads = await page.evaluate(() => Number(sessionStorage.getItem("test-loads")));
    if (loads > 2) fail(`the update took ${loads - 1} reloads, expected one at the most`);
    const caches = await page.evaluate(async () => (await window.caches.keys()).filter((name) => name.startsWith("kipolo-")));
    if (caches.join() !== `kipolo-${after}`) fail(`the caches after the update are ${caches.join(", ")}, expected kipolo-${after} alone`);
    await playsToMenu(page, "updated");
    console.log(`update: ${Changed} of version ${after} in use after ${loads - 1} reload(s), the old cache gone`);
    await page.close();
  } finally {
    await server.stop();
  }
}

// play(page, context, server) on a new page of a browser context of its own, the site
// served on a server of its own; both end afterwards.
async function onNewPage(browser, play) {
  const server = await lib.serve(webBuild);
  const context = await browser.createBrowserContext();
  try {
    await play(await context.newPage(), context, server);
  } finally {
    await context.close();
    await server.stop();
  }
}

// Ok pressed at the first frame that shows the start form, while the page's scripts are
// still coming (held back here): the page stays where it is and plays.
async function okBeforeTheScripts(browser) {
  await onNewPage(browser, async (page, context, server) => {
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (request.url().endsWith("/words.js")) setTimeout(() => request.continue(), 1500);
      else request.continue();
    });
    await page.evaluateOnNewDocument(() => {
      const look = () => {
        const ok = document.getElementById("ok");
        if (ok && ok.getBoundingClientRect().width > 0) {
          window.pressedBeforeScripts = typeof pageWords === "undefined";
          ok.click();
        } else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    const addresses = [];
    page.on("framenavigated", (frame) => frame === page.mainFrame() && addresses.push(frame.url()));
    const { record } = await lib.openPage(context, server.url, page);
    await waitFor("the menu after the early Ok", 60, async () => {
      if (addresses.length > 1) fail(`the early Ok loaded the page anew: ${addresses.join(", then ")}`);
      return page.evaluate(() => window.kipoloDrawCalls > 0).catch(() => false);
    });
    if (!(await page.evaluate(() => window.pressedBeforeScripts))) fail("Ok was pressed after the page's scripts had come");
    lib.checkClean(record);
    console.log("early Ok: pressed before the page's scripts came, the page plays where it was");
  });
}

// The data package's first request fails: the page says so, and Try again plays.
async function failedDownload(browser) {
  await onNewPage(browser, async (page, context, server) => {
    await page.setBypassServiceWorker(true);
    // The page's worker fetches the package, out of the page's own interception's reach:
    // the browser's refuses it.
    const session = await browser.target().createCDPSession();
    await session.send("Fetch.enable", { patterns: [{ urlPattern: "*/index.data.gz" }] });
    let refused = 0;
    session.on("Fetch.requestPaused", ({ requestId }) => {
      const answer = refused++ === 0
        ? session.send("Fetch.failRequest", { requestId, errorReason: "ConnectionReset" })
        : session.send("Fetch.continueRequest", { requestId });
      answer.catch(() => {});
    });
    await lib.openPage(context, server.url, page);
    await lib.waitStartPage(page);
    await page.click("#ok");
    await waitFor("the failed download's message", 30, () =>
      page.evaluate(() => getComputedStyle(document.getElementById("stalled")).display !== "none"));
    const said = await page.$eval("#stalledText", (p) => p.textContent);
    if (!said.includes("failed") || !said.includes("try again")) fail(`the failed download's message: "${said}"`);
    await page.click("#retry");
    await waitFor("the menu after Try again", 60, () => page.evaluate(() => window.kipoloDrawCalls > 0));
    const progress = await page.evaluate(() => document.getElementById("progress").value);
    if (progress !== 100) fail(`the progress bar shows ${progress} % once all has come`);
    await session.detach();
    console.log(`failed download: "${said}", then Try again plays`);
  });
}

// A visit the worker answers starts the program before the data package is in: with the
// package's files held back until a second after Ok, the program waits for them and the
// menu comes whole.
async function dataAfterTheStart(browser) {
  await onNewPage(browser, async (page, context, server) => {
    const { record } = await lib.openPage(context, server.url, page);
    await lib.waitStartPage(page);
    await waitFor("every file kept for offline", 60, () =>
      page.evaluate(() => document.documentElement.dataset.offline === "ready").catch(() => false));
    await page.evaluateOnNewDocument(() => {
      const append = Node.prototype.appendChild;
      Node.prototype.appendChild = function (child) {
        if (!(child instanceof HTMLScriptElement) || !child.src.endsWith("/index.data.js")) return append.call(this, child);
        const hold = () => {
          if (document.body.dataset.state !== "playing") return setTimeout(hold, 10);
          setTimeout(() => {
            window.programBeforeData = document.body.dataset.state === "playing";
            append.call(this, child);
          }, 1000);
        };
        hold();
        return child;
      };
    });
    await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.evaluate(() => location.reload())]);
    await playsToMenu(page, "the data held back");
    await sleep(1000);
    // The program's own fills are grey, white or red over black; pictures are in colour.
    const shots = path.join(webBuild, "shots");
    fs.mkdirSync(shots, { recursive: true });
    const image = await lib.shot(page, shots, "menu_data_held_back");
    let coloured = 0;
    for (let y = 0; y < image.height; ++y)
      for (let x = 0; x < image.width; ++x) {
        const [r, g, b] = lib.pixel(image, x, y);
        if (Math.abs(g - b) > 8 || r + 8 < g) ++coloured;
      }
    const share = (100 * coloured) / (image.width * image.height);
    if (record.messages.length) fail(`the data held back: the program said ${record.messages.join("; ")}`);
    if (share < 50) fail(`the data held back: ${share.toFixed(1)} % of the menu in colour, expected its pictures (over 50 %)`);
    if (!(await page.evaluate(() => window.programBeforeData)))
      fail("the data held back: the program had not started when the data package's files came");
    lib.checkClean(record);
    console.log(`data after the start: the program waited for the data package's files, the menu came (${share.toFixed(1)} % in colour)`);
  });
}

async function main() {
  checkZipAndList();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "kipolo-web-app-"));
  const chromium = await lib.launch();
  try {
    await installableOfflineAndUpdated(chromium.browser, work);
    await failedDownload(chromium.browser);
    await dataAfterTheStart(chromium.browser);
    await okBeforeTheScripts(chromium.browser);
    console.log("web app: passed");
  } finally {
    await chromium.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web app: FAILED: ${error.message}`);
  process.exit(1);
});
