// The browser build's page on an emulated tablet (1024 x 768 at 2x, touch only): the start form's targets suit a finger, the title picture is the sharp one, Ok by tap goes to full screen, pinches, double taps and swipes neither zoom nor scroll the game while they zoom the start form, and in portrait the 4:3 picture stays whole and centred.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node tablet_page.js WEB_BUILD
"use strict";
const path = require("path");
const lib = require("./browser_lib");
const { fail, sleep } = lib;

const webBuild = path.resolve(process.argv[2] || fail("usage: tablet_page.js WEB_BUILD"));
const Tablet = { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const TabletAgent = "Mozilla/5.0 (Linux; Android 14; Tablet) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0 Safari/537.36";
// The touch-target size of platform guidelines and WCAG 2.5.5, in CSS pixels.
const FingerSize = 44;

async function emulateTablet(page, viewport = Tablet) {
  await page.emulate({ viewport, userAgent: TabletAgent });
}

const centreOf = (page, selector) =>
  page.$eval(selector, (element) => {
    const r = element.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });

// Pinches out with two fingers, double taps and swipes at (x, y), as a child's fingers
// would. (DevTools' synthesised pinch and scroll gestures do nothing in headless Chromium;
// touch points do.)
async function gestures(page, session, x, y) {
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: x - 20, y, id: 10 }, { x: x + 20, y, id: 11 }] });
  for (let i = 1; i <= 10; ++i)
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: x - 20 - 12 * i, y, id: 10 }, { x: x + 20 + 12 * i, y, id: 11 }] });
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await sleep(300);
  for (let i = 0; i < 2; ++i) {
    await page.touchscreen.tap(x, y);
    await sleep(120);
  }
  await sleep(300);
  await page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= 5; ++i) await page.touchscreen.touchMove(x + 10 * i, y - 60 * i);
  await page.touchscreen.touchEnd();
  await sleep(500);
}

const viewportState = (page) =>
  page.evaluate(() => ({
    scale: window.visualViewport.scale,
    offset: [window.visualViewport.offsetLeft, window.visualViewport.offsetTop],
    scroll: [window.scrollX, window.scrollY],
  }));

function expectStill(what, state) {
  if (state.scale !== 1) fail(`${what}: the page is zoomed to ${state.scale} after pinch and double tap, expected 1`);
  if (state.offset.some((v) => v !== 0) || state.scroll.some((v) => v !== 0))
    fail(`${what}: the page moved (visual viewport at ${state.offset}, scrolled to ${state.scroll}), expected to stay at 0, 0`);
}

// The same gestures zoom an ordinary page of the same size, so that the test can see a zoom.
async function gesturesZoomAnOrdinaryPage(browser) {
  const page = await browser.newPage();
  await emulateTablet(page);
  await page.setContent('<meta name="viewport" content="width=device-width, initial-scale=1"><div style="height: 3000px">text</div>');
  const session = await page.createCDPSession();
  await gestures(page, session, 500, 500);
  const state = await viewportState(page);
  await page.close();
  if (state.scale === 1 && state.scroll.every((v) => v === 0))
    fail("the gestures neither zoomed nor scrolled an ordinary page: they cannot show that the game's page stays put");
  console.log(`control: an ordinary page is zoomed to ${state.scale.toFixed(2)} and scrolled to ${state.scroll}`);
}

async function main() {
  const server = await lib.serve(webBuild);
  const chromium = await lib.launch();
  try {
    await gesturesZoomAnOrdinaryPage(chromium.browser);

    const page = await chromium.browser.newPage();
    await emulateTablet(page);
    const { record } = await lib.openPage(chromium.browser, server.url, page);
    await lib.waitStartPage(page);

    // The start form: every target a finger's size, the title picture drawn for 2x.
    const targets = await page.$$eval("#start button, #start input", (elements) =>
      elements.map((e) => ({ id: e.id, width: e.getBoundingClientRect().width, height: e.getBoundingClientRect().height })));
    for (const t of targets)
      if (t.width < FingerSize || t.height < FingerSize)
        fail(`the start form's ${t.id} is ${t.width} x ${t.height} CSS pixels, expected ${FingerSize} x ${FingerSize} at least`);
    const title = await page.$eval("#start img", (image) => image.currentSrc);
    if (!title.endsWith("/title@2x.png")) fail(`the title picture at 2x is ${title}, expected title@2x.png`);
    // The page may be zoomed: the viewport forbids it nowhere, the game's own style does.
    const viewport = await page.$eval('meta[name="viewport"]', (meta) => meta.content);
    if (/user-scalable\s*=\s*no|maximum-scale/.test(viewport)) fail(`the viewport forbids zooming the page: "${viewport}"`);
    console.log(`start form: ${targets.length} targets of ${FingerSize} x ${FingerSize} CSS pixels or more, title picture ${path.basename(title)}`);

    const session = await page.createCDPSession();

    // Ok by tap: full screen where the browser allows it, and the game's picture.
    const ok = await centreOf(page, "#ok");
    await page.touchscreen.tap(ok.x, ok.y);
    await lib.waitFor("the game's canvas after Ok by tap", 60, () => page.evaluate(() => document.body.dataset.state === "playing"));
    if (!(await page.evaluate(() => document.fullscreenElement !== null))) fail("Ok by tap did not take the page to full screen");
    await lib.waitFor("the menu's first frame", 60, () => page.evaluate(() => window.kipoloDrawCalls > 0));
    const style = await page.evaluate(() => {
      const body = getComputedStyle(document.body);
      const canvas = getComputedStyle(document.getElementById("canvas"));
      return { body: body.touchAction, canvas: canvas.touchAction, overscroll: body.overscrollBehaviorY, select: body.userSelect || body.webkitUserSelect };
    });
    if (style.body !== "none" || style.canvas !== "none" || style.overscroll !== "none" || style.select !== "none")
      fail(`the game's touch style: ${JSON.stringify(style)}, expected no touch action on the page and the canvas, no overscroll and no selection`);
    await sleep(1000);
    await gestures(page, session, 160, 700);
    expectStill("the game", await viewportState(page));
    console.log("gestures: pinch, double tap and swipe leave the page at scale 1, not scrolled");

    // Portrait: the 4:3 picture whole and centred.
    await page.setViewport({ ...Tablet, width: 768, height: 1024 });
    await sleep(500);
    const box = await page.$eval("#canvas", (canvas) => {
      const r = canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const want = { left: 0, top: (1024 - 576) / 2, width: 768, height: 576 };
    if (Object.keys(want).some((k) => Math.abs(box[k] - want[k]) > 1))
      fail(`in portrait the picture is at ${JSON.stringify(box)}, expected ${JSON.stringify(want)}`);
    console.log(`portrait: the picture is ${box.width} x ${box.height}, ${box.top} from the top`);

    if (record.errors.length) fail(`the page failed: ${record.errors.join("; ")}`);
    lib.checkClean(record);

    // The start form, on a page of its own (the tap on Ok would follow the gestures
    // there): a parent may zoom it to read it.
    const form = await chromium.browser.newPage();
    await emulateTablet(form);
    await lib.openPage(chromium.browser, server.url, form);
    await lib.waitStartPage(form);
    await gestures(form, await form.createCDPSession(), 300, 680);
    const zoomed = await viewportState(form);
    if (zoomed.scale <= 1) fail(`the start form stays at scale ${zoomed.scale} after pinch and double tap, expected it zoomed`);
    console.log(`the start form zooms: scale ${zoomed.scale.toFixed(2)}`);
    console.log("tablet page: passed");
  } finally {
    await chromium.close();
    await server.stop();
  }
}

main().catch((error) => {
  console.error(`tablet page: FAILED: ${error.message}`);
  process.exit(1);
});
