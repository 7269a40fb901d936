// The browser build with damaged data folders (none, every file empty, cut in half, random bytes), each in a test page of its own: the page stays up and fails as the desktop program does.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node damaged_data.js WEB_BUILD DATA_FOLDER   (KIPOLO_FAULT_SEED repeats a run)
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const lib = require("./browser_lib");
const { fail, sleep } = lib;

const [webBuild, dataFolder] = process.argv.slice(2).map((p) => path.resolve(p));
if (!webBuild || !dataFolder) fail("usage: damaged_data.js WEB_BUILD DATA_FOLDER");
const FilePackager = process.env.KIPOLO_FILE_PACKAGER || "/usr/share/emscripten/tools/file_packager";
const Seed = Number(process.env.KIPOLO_FAULT_SEED || Math.floor(Math.random() * 2 ** 32)) >>> 0;
console.log(`damaged data: seed ${Seed} (KIPOLO_FAULT_SEED=${Seed} repeats it)`);

// A small seeded generator (mulberry32): the same seed damages the same bytes.
function generator(seed) {
  let state = seed;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) & 0xff;
  };
}

const filesUnder = (folder) =>
  fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(full) : [full];
  });

// Each damage as the fault matrix makes it; what the program must then do, as the
// desktop does: a message at every opening of a music that is no OGG Vorbis stream,
// silence when no sound can be read, and no picture at all when none can be decoded.
const Damages = [
  { name: "Missing", damage: null, musicReported: false, silent: true, picturesEmpty: true },
  { name: "Empty", damage: () => Buffer.alloc(0), musicReported: true, silent: true, picturesEmpty: true },
  { name: "Half", damage: (bytes) => bytes.subarray(0, Math.floor(bytes.length / 2)), musicReported: false, silent: false, picturesEmpty: false },
  { name: "Random", damage: (bytes, next) => Buffer.from(bytes.map(() => next())), musicReported: true, silent: true, picturesEmpty: false },
];
const MusicMessage = "error could not detect ogg file";

// A folder served like the build, with the program's files linked and the page's
// downloads of the damage's own, which load the damaged package in place of index.data.
function makeSite(work, c) {
  const site = path.join(work, c.name);
  fs.mkdirSync(site);
  const built = lib.siteOf(webBuild);
  const Downloads = "page_downloads.js";
  const linked = ["index.html", "index.js.gz", "index.wasm.gz", "title.png", "help", ...lib.pageScripts(built)];
  for (const file of linked.filter((name) => name !== Downloads))
    fs.symlinkSync(path.join(built, file), path.join(site, file));
  const folder = path.join(work, `${c.name}-data`);
  fs.mkdirSync(folder);
  if (c.damage) {
    const data = path.join(folder, "data");
    fs.cpSync(dataFolder, data, { recursive: true });
    const next = generator(Seed);
    for (const file of filesUnder(data).sort()) fs.writeFileSync(file, c.damage(fs.readFileSync(file), next));
  }
  // Without a data folder the package holds another folder, elsewhere.
  if (!c.damage) fs.writeFileSync(path.join(folder, "nothing"), "");
  const mount = c.damage ? `${folder}/data@/data` : `${folder}@/elsewhere`;
  // The package gzipped beside its loader, as the build leaves index.data.
  const packed = path.join(fs.mkdirSync(path.join(work, `${c.name}-package`), { recursive: true }), "damaged.data");
  execFileSync(FilePackager, [packed, "--preload", mount, `--js-output=${path.join(site, "damaged.data.js")}`], { stdio: "pipe" });
  fs.writeFileSync(path.join(site, "damaged.data.gz"), zlib.gzipSync(fs.readFileSync(packed)));
  const downloads = fs.readFileSync(path.join(built, Downloads), "utf8");
  if (!downloads.includes('"index.data"')) fail(`${Downloads} names no data package index.data`);
  fs.writeFileSync(path.join(site, Downloads), downloads.replace('"index.data"', '"damaged.data"'));
  return site;
}

// Pixels that no picture made: the program's filled rectangles are grey, white or red
// over black (r >= g == b); pictures are drawn in colour.
function firstPictureTrace(image) {
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x) {
      const [r, g, b] = lib.pixel(image, x, y);
      if (Math.abs(g - b) > 8 || r + 8 < g) return `rgb(${r}, ${g}, ${b}) at (${x}, ${y})`;
    }
  return "";
}

async function playDamaged(browser, c, site, shots) {
  const server = await lib.serve(site);
  try {
    const { page, record } = await lib.openPage(browser, server.url);
    await page.evaluate(() => { window.kipoloSamePage = true; });
    await lib.startGame(page, false);
    await lib.installSoundTap(page);
    await lib.audioMark(page);
    // The menu, the slices game by its button, and back: three music openings.
    await sleep(2500);
    await lib.playClick(page, 375, 80);
    await lib.park(page);
    await sleep(2000);
    await lib.pressKey(page, "Escape");
    await sleep(2500);
    const image = await lib.shot(page, shots, `damaged_${c.name.toLowerCase()}`);
    const loudest = await lib.loudestSinceMark(page);
    const state = await page.evaluate(() => ({
      samePage: window.kipoloSamePage === true,
      playing: document.body.dataset.state === "playing",
    }));

    if (record.errors.length) fail(`${c.name}: the page failed: ${record.errors.join("; ")}`);
    if (!state.samePage || !state.playing) fail(`${c.name}: the program ended or the page was reloaded`);
    const music = record.messages.filter((m) => m.includes(MusicMessage)).length;
    const others = record.messages.filter((m) => !m.includes(MusicMessage));
    if (others.length) fail(`${c.name}: unexpected messages: ${others.join("; ")}`);
    if (c.musicReported && music !== 3) fail(`${c.name}: ${music} messages "${MusicMessage}", expected 3 (one per music opening)`);
    if (!c.musicReported && music !== 0) fail(`${c.name}: ${music} messages "${MusicMessage}", expected none`);
    if (c.silent && loudest !== 0) fail(`${c.name}: a sound played although none could be read (max level ${loudest})`);
    if (!c.silent && !(loudest > 0.01)) fail(`${c.name}: the intact parts of the sounds were not heard (max level ${loudest})`);
    if (c.picturesEmpty) {
      const trace = firstPictureTrace(image);
      if (trace) fail(`${c.name}: a picture was drawn although none could be read: ${trace}`);
    }
    console.log(`${c.name}: page up, ${music} music messages, max level ${loudest.toFixed(3)}`);
    await page.close();
  } finally {
    server.stop();
  }
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "kipolo-web-faults-"));
  const shots = path.join(webBuild, "shots");
  fs.mkdirSync(shots, { recursive: true });
  const chromium = await lib.launch();
  try {
    for (const c of Damages) await playDamaged(chromium.browser, c, makeSite(work, c), shots);
    console.log("damaged data: passed");
  } finally {
    await chromium.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`damaged data: FAILED (seed ${Seed}): ${error.message}`);
  process.exit(1);
});
