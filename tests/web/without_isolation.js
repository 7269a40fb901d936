// The browser build served without the cross-origin isolation headers: the page must say why it cannot start, not show a blank canvas.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node without_isolation.js WEB_BUILD
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require("./browser_lib");
const { fail } = lib;

const webBuild = path.resolve(process.argv[2] || fail("usage: without_isolation.js WEB_BUILD"));

async function main() {
  const server = await lib.serve(webBuild, false);
  const chromium = await lib.launch();
  try {
    const { page, record } = await lib.openPage(chromium.browser, server.url);
    await lib.sleep(2000);
    const look = await page.evaluate(() => {
      const shown = (id) => getComputedStyle(document.getElementById(id)).display !== "none";
      return {
        isolated: window.crossOriginIsolated,
        message: shown("blocked") ? document.getElementById("blocked").innerText : "",
        start: shown("start"),
        canvas: shown("canvas"),
        program: typeof Module.calledRun !== "undefined",
      };
    });
    fs.mkdirSync(path.join(webBuild, "shots"), { recursive: true });
    await page.screenshot({ path: path.join(webBuild, "shots", "without_isolation.png") });
    if (look.isolated) fail("the page is cross-origin isolated although the headers were left out");
    for (const words of ["cannot start", "Cross-Origin-Opener-Policy: same-origin", "Cross-Origin-Embedder-Policy: require-corp"])
      if (!look.message.includes(words)) fail(`the page's message lacks "${words}": "${look.message}"`);
    if (look.start) fail("the start form is shown although the program cannot run");
    if (look.canvas) fail("the canvas is shown although the program cannot run");
    if (look.program) fail("the program was started although it cannot run");
    if (record.errors.length) fail(`the page failed: ${record.errors.join("; ")}`);
    console.log("without isolation: passed (the page explains the missing headers)");
  } finally {
    await chromium.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(`without isolation: FAILED: ${error.message}`);
  process.exit(1);
});
