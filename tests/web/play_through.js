// The browser build as a child meets it in headless Chromium: the start page, the menu with its music, every game played a little as in the Xvfb play-through and compared with the Linux build's screenshots, Escape back, the door back to the start page.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node play_through.js WEB_BUILD LINUX_SHOTS
//   WEB_BUILD: the folder scripts/build-web fills (screenshots go to its shots/);
//   LINUX_SHOTS: the Linux play-through's screenshots (build/e2e).
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require("./browser_lib");
const { fail, sleep, playClick, park, shot, pixel, near } = lib;

const [webBuild, linuxShots] = process.argv.slice(2).map((p) => path.resolve(p));
if (!webBuild || !linuxShots) fail("usage: play_through.js WEB_BUILD LINUX_SHOTS");
const Shots = path.join(webBuild, "shots");
fs.rmSync(Shots, { recursive: true, force: true });
fs.mkdirSync(Shots, { recursive: true });

const MenuQuit = [593, 447];
// Points inside the menu's buttons and title, where the menu always looks the same.
const MenuPoints = [[375, 80], [528, 80], [312, 221], [530, 215], [593, 447], [370, 370], [528, 355], [191, 364], [60, 190]];

// How much of what stands still on the screen must look as on Linux: WebGL on
// SwiftShader and Mesa's rasteriser round texture filtering a little differently.
const LinuxLikeness = 0.95;
// The parts of a game's screen that every run draws alike (x, y, width, height); the
// rest of those screens is dealt at random (the slices' animals, the silhouettes'
// places, the puzzle's pieces, the faces of the two memory cards turned). The menu's
// sky turns with the time since the start, which no two runs share: its buttons are
// compared, inside their rounded corners. Screens not named are compared whole.
const FixedRegions = {
  menu: [[308, 27, 134, 105], [463, 14, 131, 131], [213, 150, 199, 142], [438, 163, 184, 104],
    [559, 428, 68, 39], [298, 308, 144, 124], [463, 288, 131, 134], [119, 305, 145, 119]],
  slice: [[0, 0, 200, 240], [200, 400, 180, 80]],
  memory: [[0, 0, 236, 36], [0, 138, 236, 342], [236, 0, 404, 480]],
  taquin: [[0, 0, 200, 240]],
  silhouette: [[0, 0, 640, 25], [0, 295, 640, 55]],
};

let page, record, menuSignature;
let currentGame = "";

const menuSignatureOf = (image) => MenuPoints.map(([x, y]) => pixel(image, x, y));
function menuLikeness(image) {
  return menuSignatureOf(image).filter((colour, i) => near(colour, menuSignature[i], 16)).length;
}

const installSoundTap = () => lib.installSoundTap(page);
const audioMark = () => lib.audioMark(page);
const loudestSinceMark = () => lib.loudestSinceMark(page);

async function waitSound(seconds, what) {
  await lib.waitFor(`${currentGame}: the sound of ${what}`, seconds, async () => (await loudestSinceMark()) > 0.01);
}

async function expectSilence(name) {
  await audioMark();
  await sleep(500);
  const loud = await loudestSinceMark();
  if (loud !== 0) fail(`${name} plays something before any move: max level ${loud}`);
}

function alive() {
  if (record.errors.length) fail(`the page failed: ${record.errors.join("; ")}`);
  if (record.messages.length) fail(`the program said: ${record.messages.join("; ")}`);
  lib.checkClean(record);
}

// What stands still in the browser (the same in two screenshots 0.4 s apart, two pixels
// around every change left out) compared with the Linux build's screenshot of the step.
async function compareWithLinux(name, first) {
  const linuxFile = path.join(linuxShots, `${name}.png`);
  if (!fs.existsSync(linuxFile)) fail(`no Linux screenshot ${linuxFile}: run the Linux play-through first`);
  const linux = lib.decodePng(linuxFile);
  if (ScrollingRegion[name]) {
    const { likeness, shift } = scrolledLikeness(first, linux, ScrollingRegion[name]);
    console.log(`${name}: ${(100 * likeness).toFixed(1)} % as on Linux, scrolled by ${shift} pixels`);
    if (likeness < ScrolledLikeness)
      fail(`${name}: ${(100 * likeness).toFixed(1)} % as on Linux at the best scroll, expected ${100 * ScrolledLikeness} % or more (see ${Shots})`);
    return;
  }
  // The second picture must be of a later frame: on a loaded machine the page may show
  // a frame a second, and two pictures of one frame would make the whole screen still.
  await sleep(400);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const second = await shot(page, Shots, `${name}_later`);
  const { width, height } = first;
  const moving = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      if (!near(pixel(first, x, y), pixel(second, x, y), 8))
        for (let dy = -2; dy <= 2; ++dy)
          for (let dx = -2; dx <= 2; ++dx) {
            const u = x + dx, v = y + dy;
            if (u >= 0 && v >= 0 && u < width && v < height) moving[v * width + u] = 1;
          }
  const regions = FixedRegions[name] || [[0, 0, width, height]];
  const area = regions.reduce((sum, [, , w, h]) => sum + w * h, 0);
  let still = 0, same = 0;
  for (const [left, top, w, h] of regions)
    for (let y = top; y < top + h; ++y)
      for (let x = left; x < left + w; ++x) {
        if (moving[y * width + x]) continue;
        ++still;
        if (near(pixel(first, x, y), pixel(linux, x, y))) ++same;
      }
  const likeness = still ? same / still : 0;
  console.log(`${name}: ${(100 * likeness).toFixed(1)} % of ${still} still pixels as on Linux`);
  if (still < area / 3) fail(`${name}: only ${still} of ${area} pixels stand still`);
  if (likeness < LinuxLikeness)
    fail(`${name}: ${(100 * likeness).toFixed(1)} % of the still pixels as on Linux, expected ${100 * LinuxLikeness} % or more (see ${Shots})`);
}

// The blocks' screen scrolls as a whole, the belt's blocks at its top dealt at random:
// its lower part is compared at the scroll offset that fits the Linux screenshot best.
// The stars twinkling over it cannot be left out there, hence a little more leeway.
const ScrollingRegion = { bloc: [0, 200, 640, 280] };
const MaxScroll = 80;
const ScrolledLikeness = 0.93;

function scrolledLikeness(image, linux, [left, top, w, h]) {
  let best = 0, bestShift = 0;
  for (let shift = -MaxScroll; shift <= MaxScroll; ++shift) {
    let same = 0, compared = 0;
    for (let y = top; y < top + h; y += 2) {
      const v = y + shift;
      if (v < 0 || v >= linux.height) continue;
      for (let x = left; x < left + w; x += 2) {
        ++compared;
        if (near(pixel(image, x, y), pixel(linux, x, v))) ++same;
      }
    }
    if (compared > (w * h) / 8 && same / compared > best) [best, bestShift] = [same / compared, shift];
  }
  return { likeness: best, shift: bestShift };
}

async function keep(name) {
  return shot(page, Shots, name);
}

async function enterGame(name, x, y) {
  currentGame = name;
  await playClick(page, x, y);
  await park(page);
  await sleep(1000);
  alive();
  const same = menuLikeness(await keep(`${name}_entered`));
  if (same > 3) fail(`the ${name} button left the menu on screen (${same} of 9 points)`);
}

async function leaveGame() {
  await park(page);
  await lib.pressKey(page, "Escape");
  await sleep(1000);
  alive();
  const same = menuLikeness(await keep(`${currentGame}_left`));
  if (same < 8) fail(`Escape in ${currentGame} did not bring the menu back (${same} of 9 points)`);
}

// A game that is silent until played: the clicks, the screen compared once it has
// settled, the sound they make, Escape back to the menu.
async function playClicks(name, button, clicks, settleMs, sound) {
  await enterGame(name, ...button);
  await expectSilence(name);
  await audioMark();
  for (const [x, y] of clicks) await playClick(page, x, y);
  await sleep(settleMs);
  await compareWithLinux(name, await keep(name));
  await waitSound(5, sound);
  await leaveGame();
}

// Into the game's canvas; the menu's look is learnt from its first frame.
async function enterMenu(noMusic) {
  await lib.startGame(page, noMusic);
  // Ok is a click, on which a browser grants full screen.
  if (!(await page.evaluate(() => document.fullscreenElement !== null))) fail("Ok did not take the page to full screen");
  await installSoundTap();
  await park(page);
  await lib.waitFor("the menu's first frame", 30, async () => {
    const image = await keep("menu_start");
    return image.rgb.some((v) => v > 40);
  });
  await sleep(1500);
  alive();
  menuSignature = menuSignatureOf(await keep("menu_start"));
}

// The door button: the program ends and the page shows the start form again.
async function leaveByDoor() {
  await playClick(page, ...MenuQuit);
  await lib.waitStartPageAfterDoor(page);
}

async function main() {
  const server = await lib.serve(webBuild);
  const chromium = await lib.launch();
  try {
    ({ page, record } = await lib.openPage(chromium.browser, server.url));

    // --- The start page: Ok is the default button, Escape does nothing.
    await lib.waitStartPage(page);
    await page.screenshot({ path: path.join(Shots, "start_page.png") });
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
    if (focused !== "ok") fail(`the start page's focus is on '${focused}', expected Ok`);
    await page.keyboard.press("Escape");
    await sleep(300);
    await lib.waitStartPage(page);
    // Help: the help page in a tab of its own, the start page staying.
    await page.click("#help");
    const help = await chromium.browser.waitForTarget((t) => t.url().endsWith("/help/en/index.html"), { timeout: 10000 })
      .catch(() => fail("Help opened no tab with the help page"));
    const helpPage = await help.page();
    if (helpPage) {
      await helpPage.waitForFunction(() => document.readyState === "complete", { timeout: 10000 });
      const title = await helpPage.title();
      if (!title) fail("the help page has no title: did it load?");
      await helpPage.close();
    }
    await page.bringToFront();
    await lib.waitStartPage(page);

    // --- With the music on: the menu animated, its music heard, the door.
    await enterMenu(false);
    const menu = await keep("menu");
    await compareWithLinux("menu", menu);
    await sleep(500);
    const later = await keep("menu_later");
    let changed = 0;
    for (let i = 0; i < menu.rgb.length; i += 3)
      if (!near([menu.rgb[i], menu.rgb[i + 1], menu.rgb[i + 2]], [later.rgb[i], later.rgb[i + 1], later.rgb[i + 2]], 8)) ++changed;
    if (changed < 20) fail(`the menu does not move: ${changed} pixels changed in 0.5 s`);
    await audioMark();
    await sleep(2000);
    const loud = await loudestSinceMark();
    if (!(loud > 0.05)) fail(`no music in the menu: max level ${loud}`);
    console.log(`menu: animated (${changed} pixels in 0.5 s), music at max level ${loud.toFixed(3)}`);

    // The tab hidden behind another: no screen routine runs until it is shown again.
    const other = await chromium.browser.newPage();
    await other.bringToFront();
    await sleep(500);
    const drawsHidden = await page.evaluate(() => window.kipoloDrawCalls);
    await sleep(1500);
    const drawsLater = await page.evaluate(() => window.kipoloDrawCalls);
    if (drawsLater !== drawsHidden) fail(`the hidden tab drew ${drawsLater - drawsHidden} times in 1.5 s, expected nothing`);
    await page.bringToFront();
    await other.close();
    await lib.waitFor("frames again once the tab is shown", 10, async () =>
      (await page.evaluate(() => window.kipoloDrawCalls)) > drawsLater + 100);
    alive();
    await leaveByDoor();

    // --- With "No Music" ticked: the menu silent, every game played.
    await enterMenu(true);
    await audioMark();
    await sleep(1500);
    const quiet = await loudestSinceMark();
    if (quiet !== 0) fail(`the menu plays something with No Music ticked: max level ${quiet}`);

    // Slices: the selection moves down, then the selected row slides right.
    await playClicks("slice", [375, 80], [[236, 438], [342, 438]], 500, "the beep and the slide");

    // Music: the first animal is presented, then the child answers the frog. The
    // comparison comes before the answer: a right one (one time in five) slides the track.
    await enterGame("music", 528, 80);
    await sleep(3000);
    await compareWithLinux("music", await keep("music"));
    await audioMark();
    await playClick(page, 324, 219);
    await waitSound(5, "the answered animal's voice");
    await leaveGame();

    // Memory: two cards turned.
    await playClicks("memory", [312, 221], [[88, 89], [186, 108]], 300, "the card's click");

    // Blocks: compared while the rows are still in the upper part, then clicks along the
    // belt until one lands on a block.
    await enterGame("bloc", 530, 215);
    await expectSilence("bloc");
    await compareWithLinux("bloc", await keep("bloc"));
    await audioMark();
    let clicked = false;
    for (let round = 0; round < 12 && !clicked; ++round) {
      for (const x of [55, 144, 233, 322, 411, 500, 589]) await playClick(page, x, 41);
      clicked = (await loudestSinceMark()) > 0;
    }
    if (!clicked) fail("no block answered a click");
    await leaveGame();

    // Sliding puzzle: every slot clicked once; the pieces beside the hole slide into it.
    await enterGame("taquin", 370, 370);
    const boardPixels = (image) => {
      const points = [];
      for (let slot = 0; slot < 9; ++slot) {
        points.push(pixel(image, 300 + 100 * (slot % 3), 120 + 100 * Math.floor(slot / 3)).join());
        points.push(pixel(image, 340 + 100 * (slot % 3), 160 + 100 * Math.floor(slot / 3)).join());
      }
      return points.join(" ");
    };
    const boardBefore = boardPixels(await keep("taquin_before"));
    for (let slot = 0; slot < 9; ++slot) {
      await playClick(page, 320 + 100 * (slot % 3), 140 + 100 * Math.floor(slot / 3));
      await sleep(300);
    }
    const taquin = await keep("taquin");
    if (boardPixels(taquin) === boardBefore) fail("no piece of the puzzle moved");
    await compareWithLinux("taquin", taquin);
    await leaveGame();

    // Noughts and crosses: the player's mark in the centre cell; the menu's button is
    // pressed beside the board, so that the press does not place a mark already.
    await enterGame("tictactoe", 585, 350);
    const centreBefore = pixel(await keep("tictactoe_before"), 410, 240).join();
    await playClick(page, 410, 240);
    await sleep(800);
    const tictactoe = await keep("tictactoe");
    if (pixel(tictactoe, 410, 240).join() === centreBefore) fail("no mark in the centre cell");
    await compareWithLinux("tictactoe", tictactoe);
    await leaveGame();

    // Silhouettes: the first animal dragged onto each silhouette in turn; it stays on
    // the one of its own kind, so its place in the bottom row is empty at the end.
    await enterGame("silhouette", 191, 364);
    await expectSilence("silhouette");
    const home = pixel(await keep("silhouette_before"), 64, 414).join();
    await audioMark();
    for (const [tx, ty] of [[200, 20], [340, 20], [120, 170], [260, 170], [400, 170]]) {
      await lib.drag(page, 64, 414, tx + 75, ty + 90);
      await sleep(400);
    }
    const silhouette = await keep("silhouette");
    await waitSound(5, "the drop");
    if (pixel(silhouette, 64, 414).join() === home) fail("the animal stayed on no silhouette");
    await compareWithLinux("silhouette", silhouette);
    await leaveGame();

    await leaveByDoor();
    alive();
    // WebGL has no rectangle textures: loading a picture must not name that target (the
    // browser logs every call it refuses, here once for each picture loaded).
    const refused = record.console.filter((line) => line.startsWith("WebGL:") && line.includes("invalid texture target"));
    if (refused.length) fail(`WebGL refused ${refused.length} calls on a texture target it lacks: ${refused[0]}`);
    console.log(`browser play through: passed (screenshots in ${Shots})`);
  } finally {
    await chromium.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(`browser play through: FAILED: ${error.message}`);
  if (record) console.error(`page console:\n  ${record.console.slice(-30).join("\n  ")}`);
  process.exit(1);
});
