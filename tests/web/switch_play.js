// Kipolo played with two switches in headless Chromium, by the page's Space and Enter only: from the start form into the menu, into each of the seven games in turn, a move or two there seen on the screen, Home back to the menu each time, the ring found by its colours where it should stand, the door back to the start form; then one switch, chosen on the form, choosing by a click on the black bars.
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
// Each game's home button (40 x 40): its corner.
const HomeAt = {
  slice: [592, 8], music: [592, 8], memory: [592, 432], bloc: [600, 8],
  silhouette: [592, 8], taquin: [592, 8], tictactoe: [592, 8],
};
// The ring's two colours: its light band and its dark edges.
const RingLight = [255, 243, 140];
const RingDark = [20, 15, 56];

let page, record, menuSignature, currentGame;

let shots = 0;
const screen = (name = "step") => lib.shot(page, Shots, `${String(++shots).padStart(3, "0")}_${name}`);
const menuSignatureOf = (image) => MenuPoints.map(([x, y]) => pixel(image, x, y));
const menuLikeness = (image) => menuSignatureOf(image).filter((colour, i) => near(colour, menuSignature[i], 16)).length;
const pixelsAt = (image, points) => points.map(([x, y]) => pixel(image, x, y).join(",")).join(" ");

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

// Whether the ring stands along the left edge of the rectangle: its light band (0 to 8
// pixels outside the edge as it pulses) and its dark edges, in their own colours, in
// nearly every line of the 11 pixels' strip beside it. A ring on another choice may
// cross the strip, but only a few of its lines.
function ringAt(image, x, y, width, height) {
  let both = 0;
  for (let v = y; v < Math.min(480, y + height); ++v) {
    let light = false, dark = false;
    for (let u = Math.max(0, x - 11); u < x; ++u) {
      const colour = pixel(image, u, v);
      light = light || near(colour, RingLight, 12);
      dark = dark || near(colour, RingDark, 12);
    }
    if (light && dark) ++both;
  }
  return both * 4 >= height * 3;
}

async function expectRing(name, x, y, width, height, what) {
  if (!ringAt(await screen(name), x, y, width, height)) fail(`${currentGame}: no ring on ${what} (screenshot ${String(shots).padStart(3, "0")}_${name})`);
}

async function homeLit(name = "home_check") {
  const [x, y] = HomeAt[currentGame];
  return ringAt(await screen(name), x, y, 40, 40);
}

// While a game offers nothing but Home (a presentation, a move being played), the ring
// stays there; once its choices are offered, the ring goes by itself to the first of
// them, so that a child answering at once is not sent home.
async function waitOffered(seconds) {
  await waitFor(`${currentGame}: a choice offered beside Home`, seconds, async () => !(await homeLit()));
}

// Steps to Home, chooses it, and expects the menu back. Unless `busy` (nothing but Home
// offered, and for long), the game's choices are awaited first: the ring would leave
// Home by itself when they come back.
async function goHome(busy = false) {
  if (!busy) await waitOffered(60);
  let presses = 0;
  while (!(await homeLit(`${currentGame}_home`))) {
    if (presses === 80) fail(`${currentGame}: Home never lit after ${presses} presses of Space`);
    await step();
    ++presses;
  }
  await choose();
  await sleep(1000);
  alive();
  const same = menuLikeness(await screen(`${currentGame}_left`));
  if (same < 8) fail(`Home in ${currentGame} did not bring the menu back (${same} of 9 points, expected 8 or more)`);
  console.log(`two switches: ${currentGame}: Home after ${presses} presses of Space`);
}

// From the menu's first choice, Space to the game's button and Enter.
async function enter(game) {
  currentGame = game;
  await step(MenuOrder.indexOf(game));
  await choose();
  await sleep(1000);
  alive();
  const same = menuLikeness(await screen(`${game}_entered`));
  if (same > 3) fail(`the ${game} button left the menu on screen (${same} of 9 points alike, expected 3 or fewer)`);
}

// The sliding puzzle's nine pieces, two points each.
const PuzzlePoints = [0, 1, 2, 3, 4, 5, 6, 7, 8].flatMap((slot) => [
  [300 + 100 * (slot % 3), 120 + 100 * Math.floor(slot / 3)],
  [340 + 100 * (slot % 3), 160 + 100 * Math.floor(slot / 3)],
]);
const markedCells = (image) => [0, 1, 2, 3, 4, 5, 6, 7, 8].filter((cell) => markPixels(image, cell) > MarkPixels);

// The pixels of the screen's rectangle that differ between two screenshots.
function changedPixels(before, after, x, y, width, height) {
  let changed = 0;
  for (let v = y; v < y + height; ++v)
    for (let u = x; u < x + width; ++u) if (!near(pixel(before, u, v), pixel(after, u, v))) ++changed;
  return changed;
}

async function slice() {
  // A row chosen (the ring goes to its two turns), then its left turn: the row slides.
  await enter("slice");
  await sleep(500);
  const points = [[320, 360], [220, 360], [420, 360]];
  const before = pixelsAt(await screen("slice_before"), points);
  await choose();
  await sleep(300);
  await choose();
  await sleep(1500);
  const after = pixelsAt(await screen("slice"), points);
  if (after === before) fail(`slice: the row did not turn (its pixels stayed ${before})`);
  await goHome();
}

async function music() {
  // The animals are offered once the presentation is over; the first one answered, the
  // game takes it (its voice plays, and it offers no animal until the voice has ended:
  // the ring goes to Home).
  await enter("music");
  await waitOffered(30);
  await expectRing("music_turn", 8, 155, 128, 128, "the first animal in the child's turn");
  await choose();
  await sleep(300);
  if (!(await homeLit())) fail("music: the answer was not taken (the animals are still offered)");
  // Home while the answer's voice and the next tune play.
  await goHome(true);
}

async function memory() {
  // The first card down turned, then the next one.
  await enter("memory");
  await sleep(500);
  const before = await screen("memory_before");
  await choose();
  await sleep(300);
  await choose();
  await sleep(500);
  const after = await screen("memory");
  // The middles of the two first cards, clear of the ring: their question marks give
  // way to the animals.
  for (const [card, x] of [[1, 77], [2, 173]]) {
    const changed = changedPixels(before, after, x, 77, 30, 30);
    if (changed < 300) fail(`memory: card ${card} did not turn (${changed} of the 900 pixels of its middle changed, expected 300 or more)`);
  }
  await goHome();
}

// Space until the ring has left Home for one of the game's choices (it comes to the
// first of them by itself when they come back after only Home was offered).
async function stepOffHome(seconds) {
  for (let tries = seconds; await homeLit(); --tries) {
    if (tries === 0) fail(`${currentGame}: nothing but Home was offered for ${seconds} s`);
    await step();
    await sleep(1000);
  }
}

async function bloc() {
  // Once a row has come in, its first block chosen; then, once a block is offered
  // again (a row may hold a single one), that one.
  await enter("bloc");
  await waitOffered(30);
  await choose();
  await sleep(300);
  alive();
  await stepOffHome(30);
  await choose();
  await sleep(300);
  alive();
  await goHome();
}

async function silhouette() {
  // The first animal lifted (it leaves its place with the pointer, to the first shadow)
  // and dropped there.
  await enter("silhouette");
  await sleep(500);
  const home = pixel(await screen("silhouette_before"), 64, 414).join(",");
  await choose();
  await sleep(600);
  const lifted = pixel(await screen("silhouette_lifted"), 64, 414).join(",");
  if (lifted === home) fail(`silhouette: the animal was not lifted (its place stayed ${home})`);
  await choose();
  await sleep(1000);
  alive();
  await goHome();
}

async function taquin() {
  // The first piece beside the hole slides into it.
  await enter("taquin");
  await sleep(1000);
  const before = pixelsAt(await screen("taquin_before"), PuzzlePoints);
  await choose();
  await sleep(1000);
  if (pixelsAt(await screen("taquin"), PuzzlePoints) === before) fail("taquin: no piece moved");
  await goHome();
}

async function tictactoe() {
  // The child's mark in the first free cell, the top left one; then Space and Enter,
  // a mark more in the next free cell.
  await enter("tictactoe");
  await sleep(1000);
  const board = await screen("tictactoe_before");
  const empty = markedCells(board);
  if (empty.length) fail(`noughts and crosses starts with marks in cells ${empty}`);
  await expectRing("tictactoe_first", 260, 90, 100, 100, "the first cell");
  await choose();
  await sleep(1500);
  const first = markedCells(await screen("tictactoe"));
  if (!first.includes(0)) fail(`Enter in a new game marked cells ${first}, expected the top left cell (0) among them`);
  await step();
  await choose();
  await sleep(1500);
  const second = markedCells(await screen("tictactoe_second"));
  if (second.length <= first.length) fail(`a second move marked nothing more: cells ${first}, then ${second}`);
  console.log(`two switches: noughts and crosses marked cells ${second}`);
  await goHome();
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
  currentGame = "menu";
  menuSignature = menuSignatureOf(await screen("menu_start"));
  // The menu's first choice is lit: the slice game's button.
  await expectRing("menu_first", 300, 19, 150, 121, "the menu's first button");

  for (const game of [slice, music, memory, bloc, silhouette, taquin, tictactoe]) await game();

  // The door: the menu's last choice, after the seven games' buttons.
  currentGame = "menu";
  await step(MenuOrder.indexOf("door"));
  await expectRing("door", 551, 420, 84, 55, "the door");
  await choose();
  await lib.waitStartPageAfterDoor(page);
  alive();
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
