// Kipolo played with two switches in headless Chromium, by the page's Space and Enter only: from the start form into the menu, into noughts and crosses, marks placed where the highlight stood, Home back to the menu, the door back to the start form; then one switch, chosen on the form, choosing by a click on the black bars.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node switch_play.js WEB_BUILD
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require("./browser_lib");
const { fail, sleep, waitFor, pixel, near, markPixels, MarkPixels } = lib;

const webBuild = path.resolve(process.argv[2] || fail("usage: switch_play.js WEB_BUILD"));
const Shots = path.join(webBuild, "shots", "switches");
fs.mkdirSync(Shots, { recursive: true });

// The menu's choices, in the highlight's order: the seven games, then the door.
const MenuOrder = ["slice", "music", "memory", "bloc", "silhouette", "taquin", "tictactoe", "door"];
// Points inside the menu's buttons and title, where the menu always looks the same
// (the ring goes around a button, never over these).
const MenuPoints = [[375, 80], [528, 80], [312, 221], [530, 215], [593, 447], [370, 370], [528, 355], [191, 364], [60, 190]];
// Noughts and crosses: its home button (40 x 40) and the strip around it where the
// highlight's ring shows when Home is lit.
const TicTacToeHome = { x: 592, y: 8, size: 40 };
const RingMargin = 10;

let page, record, menuSignature;

let shots = 0;
const screen = () => lib.shot(page, Shots, `step${String(++shots).padStart(3, "0")}`);
const menuSignatureOf = (image) => MenuPoints.map(([x, y]) => pixel(image, x, y));
const menuLikeness = (image) => menuSignatureOf(image).filter((colour, i) => near(colour, menuSignature[i], 16)).length;

function alive() {
  if (record.errors.length) fail(`the page failed: ${record.errors.join("; ")}`);
  if (record.messages.length) fail(`the program said: ${record.messages.join("; ")}`);
}

// A switch's press as a switch interface sends it: the key down 120 ms, then a rest for
// the program's turn (a click it makes takes six frames).
async function press(key, times = 1) {
  for (let i = 0; i < times; ++i) {
    await page.keyboard.down(key);
    await sleep(120);
    await page.keyboard.up(key);
    await sleep(250);
  }
}
const step = (times = 1) => press("Space", times);
const choose = () => press("Enter");

// The share of the strip around a rectangle that differs from `before`: high where the
// ring has come around it.
function ringChange(before, after, { x, y, size }) {
  let changed = 0, all = 0;
  for (let v = Math.max(0, y - RingMargin); v < Math.min(480, y + size + RingMargin); ++v)
    for (let u = Math.max(0, x - RingMargin); u < Math.min(640, x + size + RingMargin); ++u) {
      const inside = u >= x + 4 && u < x + size - 4 && v >= y + 4 && v < y + size - 4;
      if (inside) continue;
      ++all;
      if (!near(pixel(before, u, v), pixel(after, u, v), 60)) ++changed;
    }
  return changed / all;
}

const markedCells = (image) => [0, 1, 2, 3, 4, 5, 6, 7, 8].filter((cell) => markPixels(image, cell) > MarkPixels);

async function waitMenu(what) {
  await waitFor(what, 10, async () => menuLikeness(await screen()) >= 8);
}

async function twoSwitches() {
  ({ page, record } = await lib.openPage(browser, `${server.url}?switches=2`));
  await lib.waitStartPage(page);
  await waitFor("the focus on Ok", 10, () => page.evaluate(() => document.activeElement && document.activeElement.id === "ok"));
  // Enter on the form is its Ok.
  await page.keyboard.press("Enter");
  await waitFor("the game's canvas after Enter", 60, () => page.evaluate(() => document.body.dataset.state === "playing"));
  await waitFor("the menu's first frame", 60, async () => (await screen()).rgb.some((v) => v > 40));
  await sleep(1500);
  alive();
  menuSignature = menuSignatureOf(await screen());

  // Space steps to noughts and crosses, Enter takes it there.
  await step(MenuOrder.indexOf("tictactoe"));
  await choose();
  await sleep(1000);
  const board = await screen();
  if (menuLikeness(board) > 3) fail("Enter on the highlighted game left the menu on screen");
  const before = markedCells(board);
  if (before.length) fail(`noughts and crosses starts with marks in cells ${before}`);

  // The first free cell in reading order is lit: Enter marks it (the top left cell).
  await choose();
  await sleep(1500);
  const first = markedCells(await screen());
  if (!first.includes(0)) fail(`Enter in a new game marked cells ${first}, expected the top left cell (0) among them`);
  // The next cell of the free ones: Space, then Enter; a mark more of the child's.
  await step();
  await choose();
  await sleep(1500);
  const second = markedCells(await screen());
  if (second.length <= first.length) fail(`a second move marked nothing more: cells ${first}, then ${second}`);
  console.log(`two switches: noughts and crosses entered by Space x ${MenuOrder.indexOf("tictactoe")} and Enter, marks at ${second}`);

  // Space until the ring stands around the home button (against the board as it came,
  // lit on its first cell), Enter: the menu. The ring may be there already: while the
  // computer plays, Home is the only choice.
  let spaces = 0;
  for (;; ++spaces) {
    const change = ringChange(board, await screen(), TicTacToeHome);
    if (change > 0.3) break;
    if (spaces === 10) fail(`ten Spaces in noughts and crosses, and the ring never came around the home button (${change.toFixed(2)} of its strip changed)`);
    await step();
  }
  await choose();
  await waitMenu("Enter on Home: the menu back");
  alive();
  console.log(`two switches: Home lit after ${spaces} Spaces, Enter went back to the menu`);

  // A new screen begins at its first choice: the door is the last of the menu's.
  await step(MenuOrder.indexOf("door"));
  await choose();
  await lib.waitStartPageAfterDoor(page);
  console.log("two switches: the door by Space and Enter, the start form again");
  await page.close();
}

// One switch at 1 s a step, chosen on the start form: a click on the black bar beside
// the picture chooses the lit game.
async function oneSwitchByTheBars() {
  ({ page, record } = await lib.openPage(browser, server.url));
  await page.setViewport({ width: 1000, height: 480 });
  await lib.waitStartPage(page);
  await page.click("#oneSwitch");
  await page.select("#scan", "0");
  await lib.startGame(page, true);
  // The pointer rests on the bar from the start, as a switch that clicks moves nothing
  // (a mouse that moves over the picture is an adult helping).
  const bar = await page.$eval("#canvas", (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.left / 2, y: r.top + r.height / 2 };
  });
  await page.mouse.move(bar.x, bar.y);
  await waitFor("the menu's first frame", 60, async () => (await screen()).rgb.some((v) => v > 40));
  await sleep(500);
  menuSignature = menuSignatureOf(await screen());
  await page.mouse.down();
  await sleep(120);
  await page.mouse.up();
  await sleep(1500);
  if (menuLikeness(await screen()) > 3) fail("one switch: a click on the bar beside the picture chose nothing");
  alive();
  console.log("one switch: a click on the black bar chose the lit game");
  await page.close();
}

let browser, server;
async function main() {
  server = await lib.serve(webBuild, false);
  const chromium = await lib.launch();
  browser = chromium.browser;
  try {
    await twoSwitches();
    await oneSwitchByTheBars();
  } finally {
    await chromium.close();
    await server.stop();
  }
}

main().catch((error) => {
  console.error(`switch play: FAILED: ${error.message}`);
  if (record) console.error(`page console:\n  ${record.console.slice(-20).join("\n  ")}`);
  process.exit(1);
});
