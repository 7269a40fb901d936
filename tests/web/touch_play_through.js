// The browser build on an emulated tablet, played by finger only: Ok by tap, every game entered by a held tap that makes no move in it, played by taps and a drag, left by its home button or the back gesture, the door; then many entries by tap and by mouse, counting any press that reached the game.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node touch_play_through.js WEB_BUILD   (screenshots go to WEB_BUILD/touch_shots)
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require("./browser_lib");
const { fail, sleep, shot, pixel, near, markPixels, MarkPixels } = lib;

const webBuild = process.argv[2] && path.resolve(process.argv[2]);
if (!webBuild) fail("usage: touch_play_through.js WEB_BUILD");
const Shots = path.join(webBuild, "touch_shots");
fs.rmSync(Shots, { recursive: true, force: true });
fs.mkdirSync(Shots, { recursive: true });

// A tablet held landscape, as puppeteer's device list describes one.
const Tablet = { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const MenuQuit = [593, 447];
const MenuPoints = [[375, 80], [528, 80], [312, 221], [530, 215], [593, 447], [370, 370], [528, 355], [191, 364], [60, 190]];
// The home button's centre in each game; the memory game has it at the bottom.
const Home = [612, 28];
const MemoryHome = [612, 452];
// A point of memory's menu button that lies on a card of the board.
const MemoryEntry = [285, 200];
const Entries = 20;

let page, record, menuSignature;
let currentGame = "";

const menuLikeness = (image) =>
  MenuPoints.filter(([x, y], i) => near(pixel(image, x, y), menuSignature[i], 16)).length;
const keep = (name) => shot(page, Shots, name);
const audioMark = () => lib.audioMark(page);
const loudestSinceMark = () => lib.loudestSinceMark(page);

function alive() {
  if (record.errors.length) fail(`the page failed: ${record.errors.join("; ")}`);
  if (record.messages.length) fail(`the program said: ${record.messages.join("; ")}`);
}

// A finger on the game's screen point (x, y) for `ms`, then lifted.
async function tap(x, y, ms = 50) {
  const at = await lib.toPage(page, x, y);
  await page.touchscreen.touchStart(at.x, at.y);
  await sleep(ms);
  await page.touchscreen.touchEnd();
}

// Two of the page's frames: the game has read the finger since.
const frames = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

// A finger put down on one point, slid in steps to another, lifted there, slowly as a
// child's: the game reads the finger once a frame, and a loaded machine's frames come
// far apart, so each step waits for frames as well as for time.
async function fingerDrag(x1, y1, x2, y2, beforeLift = async () => {}) {
  const from = await lib.toPage(page, x1, y1);
  await page.touchscreen.touchStart(from.x, from.y);
  await sleep(300);
  await frames();
  for (let step = 1; step <= 6; ++step) {
    const at = await lib.toPage(page, x1 + ((x2 - x1) * step) / 6, y1 + ((y2 - y1) * step) / 6);
    await page.touchscreen.touchMove(at.x, at.y);
    await sleep(100);
    await frames();
  }
  await sleep(300);
  await frames();
  await beforeLift();
  await page.touchscreen.touchEnd();
}

// A page element's centre tapped, as a finger meets the start form.
async function tapElement(selector) {
  const box = await page.$eval(selector, (element) => {
    const r = element.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.touchscreen.tap(box.x, box.y);
}

async function expectSilence(what) {
  const loud = await loudestSinceMark();
  if (loud !== 0) fail(`${currentGame}: ${what}: something played (max level ${loud})`);
}

async function waitSound(seconds, what) {
  await lib.waitFor(`${currentGame}: the sound of ${what}`, seconds, async () => (await loudestSinceMark()) > 0.01);
}

async function waitMenuGone(name) {
  const image = await lib.waitFor(`${name}: the game's screen`, 15, async () => {
    const seen = await keep(`${name}_entered`);
    return menuLikeness(seen) <= 3 && seen;
  });
  alive();
  return image;
}

// The game's button held by a finger for `ms`, the game's screen awaited. The sound
// tap is marked at the touch: whatever plays from then on was played by the game.
async function enterGame(name, x, y, ms = 150) {
  currentGame = name;
  await audioMark();
  await tap(x, y, ms);
  return waitMenuGone(name);
}

// `how` left the current game: the menu is back.
async function expectMenuBack(how) {
  const same = menuLikeness(await keep(`${currentGame}_left`));
  if (same < 8) fail(`${how} did not bring the menu back (${same} of 9 points)`);
}

async function leaveByHome([x, y] = Home) {
  await tap(x, y, 120);
  await sleep(800);
  alive();
  await expectMenuBack(`the home button of ${currentGame}`);
  await sleep(600);
  const still = menuLikeness(await keep(`${currentGame}_left_later`));
  if (still < 8) fail(`the tap on the home button of ${currentGame} went on into the menu (${still} of 9 points)`);
}

// Where the puzzle's hole is: its slot shows the dark sky turning behind the board. Of a
// slot's middle 1,600 pixels the hole has about 1,450 to 1,600 dark, a piece at most
// about 500 (the pig's mud); a passing star lights up to about 600 of the hole's, and
// so made the average brightness an unsafe measure.
function holeLayout(image) {
  let layout = "";
  for (let slot = 0; slot < 9; ++slot) {
    const cx = 322 + 100 * (slot % 3), cy = 140 + 100 * Math.floor(slot / 3);
    let dark = 0;
    for (let y = cy - 20; y < cy + 20; ++y)
      for (let x = cx - 20; x < cx + 20; ++x) if (pixel(image, x, y).reduce((a, b) => a + b, 0) < 300) ++dark;
    layout += dark > 800 ? "_" : "#";
  }
  return layout;
}

function boardPixels(image) {
  const points = [];
  for (let slot = 0; slot < 9; ++slot) {
    points.push(pixel(image, 300 + 100 * (slot % 3), 120 + 100 * Math.floor(slot / 3)).join());
    points.push(pixel(image, 340 + 100 * (slot % 3), 160 + 100 * Math.floor(slot / 3)).join());
  }
  return points.join(" ");
}

async function playEveryGame() {
  // Slices: a tap of the selection's button and of the slide's.
  await enterGame("slice", 375, 80);
  await sleep(700);
  await expectSilence("after the opening tap");
  for (const [x, y] of [[236, 438], [342, 438]]) {
    await tap(x, y);
    await sleep(300);
  }
  await waitSound(5, "the beep and the slide");
  await keep("slice");
  await leaveByHome();

  // Music: the first animal presented, then the frog answered.
  await enterGame("music", 528, 80);
  await sleep(3000);
  await audioMark();
  await tap(324, 219);
  await waitSound(5, "the answered animal's voice");
  await keep("music");
  await leaveByHome();

  // Memory: entered on a card, which stays down; then two cards turned.
  await enterGame("memory", ...MemoryEntry);
  await sleep(700);
  await expectSilence("after the opening tap on a card");
  for (const [x, y] of [[88, 89], [186, 108]]) {
    await tap(x, y);
    await sleep(300);
  }
  await waitSound(5, "the card's click");
  await keep("memory");
  await leaveByHome(MemoryHome);

  // Blocks: taps along the belt until one lands on a block.
  await enterGame("bloc", 530, 215);
  await sleep(700);
  await expectSilence("after the opening tap");
  let clicked = false;
  for (let round = 0; round < 12 && !clicked; ++round) {
    for (const x of [55, 144, 233, 322, 411, 500]) await tap(x, 41, 80);
    clicked = (await loudestSinceMark()) > 0;
  }
  if (!clicked) fail("bloc: no block answered a tap");
  await leaveByHome();

  // Sliding puzzle: its music plays whatever the start form said, so the opening tap is
  // checked on the board; then every slot tapped, the pieces beside the hole sliding.
  const first = await enterGame("taquin", 370, 370);
  await sleep(800);
  const settled = await keep("taquin_before");
  if (holeLayout(first) !== holeLayout(settled))
    fail(`taquin: the opening tap moved a piece: the hole was at ${holeLayout(first)}, then at ${holeLayout(settled)}`);
  if (!/^#*_#*$/.test(holeLayout(settled))) fail(`taquin: no single hole on the board: ${holeLayout(settled)}`);
  for (let slot = 0; slot < 9; ++slot) {
    await tap(320 + 100 * (slot % 3), 140 + 100 * Math.floor(slot / 3));
    await sleep(300);
  }
  if (boardPixels(await keep("taquin")) === boardPixels(settled)) fail("taquin: no piece moved");
  await leaveByHome();

  // Noughts and crosses: entered by a finger held 2 s on a cell, which stays empty (and
  // so does the board: the computer waits for the child); then the centre cell.
  await enterGame("tictactoe", 500, 350, 2000);
  await sleep(800);
  const before = await keep("tictactoe_before");
  for (let cell = 0; cell < 9; ++cell)
    if (markPixels(before, cell) >= MarkPixels) fail(`tictactoe: a mark in cell ${cell} before any move of the child's`);
  await tap(410, 240);
  await sleep(800);
  const after = await keep("tictactoe");
  if (markPixels(after, 4) < MarkPixels) fail(`tictactoe: no mark in the centre cell (${markPixels(after, 4)} bright pixels)`);
  await leaveByHome();

  // Silhouettes: entered on an animal, which stays home; the first animal dragged by
  // finger onto each silhouette in turn, staying on its own kind.
  await enterGame("silhouette", 191, 400);
  await sleep(700);
  await expectSilence("after the opening tap on an animal");
  // After each drop the animal flies home from a wrong silhouette or stays on its own;
  // the next drag waits for it to be home, however slow the frames. Before each lift the
  // animal must have left its home with the finger.
  const home = pixel(await keep("silhouette_before"), 64, 414).join();
  const atHome = async () => pixel(await keep("silhouette"), 64, 414).join() === home;
  let drags = 0, placed = false;
  const Targets = [[200, 20], [340, 20], [120, 170], [260, 170], [400, 170]];
  for (const [tx, ty] of Targets) {
    await audioMark();
    ++drags;
    await fingerDrag(64, 414, tx + 75, ty + 90, async () => {
      if (await atHome()) fail(`silhouette: drag ${drags}: the animal stayed home, the finger's moves never reached it`);
    });
    await waitSound(5, "the drop");
    const end = Date.now() + 5000;
    let back = await atHome();
    while (!back && Date.now() < end) {
      await sleep(200);
      back = await atHome();
    }
    if (!back) {
      placed = true;
      break;
    }
  }
  if (!placed) fail(`silhouette: the animal stayed on no silhouette after ${drags} drags, one over each`);
  console.log(`silhouette: the animal stayed on its silhouette after ${drags} drags`);
  await leaveByHome();

  // The back gesture: the game's history entry goes, and so does the game.
  await enterGame("slice", 375, 80);
  await page.evaluate(() => history.back());
  await sleep(800);
  const back = menuLikeness(await keep("slice_back"));
  if (back < 8) fail(`the back gesture did not leave the slice game (${back} of 9 points)`);
  alive();
}

// Entries into memory on a card: a press that reaches the game turns that card, and
// its click is heard.
async function countCarryOvers(how, enter, leave) {
  let carried = 0;
  for (let i = 0; i < Entries; ++i) {
    currentGame = `memory (${how} ${i + 1})`;
    await audioMark();
    await enter();
    await waitMenuGone(`carry_${how}`);
    await sleep(500);
    if ((await loudestSinceMark()) > 0.01) ++carried;
    await leave();
    await sleep(400);
  }
  console.log(`${how}: ${carried} of ${Entries} entries carried the press into the game`);
  return carried;
}

async function main() {
  const server = await lib.serve(webBuild);
  const chromium = await lib.launch();
  try {
    const userAgent = await chromium.browser.userAgent();
    const tablet = await chromium.browser.newPage();
    await tablet.emulate({ viewport: Tablet, userAgent: userAgent.replace("Headless", "") + " Mobile" });
    ({ page, record } = await lib.openPage(chromium.browser, server.url, tablet));

    // --- Ok by tap, "No Music" ticked by tap, so that a game's sound is its own move.
    await lib.waitStartPage(page);
    await tapElement("#nomusic");
    if (!(await page.$eval("#nomusic", (box) => box.checked))) fail("a tap did not tick No Music");
    await tapElement("#ok");
    await lib.waitFor("the game's canvas", 60, () => page.evaluate(() => document.body.dataset.state === "playing"));
    await lib.installSoundTap(page);
    await lib.waitFor("the menu's first frame", 30, async () => (await keep("menu_start")).rgb.some((v) => v > 40));
    await sleep(1500);
    alive();
    const menu = await keep("menu_start");
    menuSignature = MenuPoints.map(([x, y]) => pixel(menu, x, y));

    await playEveryGame();

    // --- The same entry many times over, by finger and by mouse.
    const byTap = await countCarryOvers("tap", () => tap(...MemoryEntry, 120), () => leaveByHome(MemoryHome));
    const byMouse = await countCarryOvers(
      "mouse",
      async () => {
        const at = await lib.toPage(page, ...MemoryEntry);
        await page.mouse.move(at.x, at.y);
        await sleep(100);
        await page.mouse.down();
        await sleep(120);
        await page.mouse.up();
      },
      async () => {
        await lib.pressKey(page, "Escape");
        await sleep(400);
        await expectMenuBack(`Escape in ${currentGame}`);
      }
    );
    if (byTap || byMouse) fail(`the press that opened the game reached it: ${byTap} of ${Entries} by tap, ${byMouse} of ${Entries} by mouse`);

    // --- The door by tap: the program ends, the start form is back.
    await sleep(800);
    await tap(...MenuQuit, 120);
    await lib.waitStartPageAfterDoor(page);
    alive();
    console.log(`touch play through: passed (screenshots in ${Shots})`);
  } finally {
    await chromium.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(`touch play through: FAILED: ${error.message}`);
  if (record) console.error(`page console:\n  ${record.console.slice(-30).join("\n  ")}`);
  process.exit(1);
});
