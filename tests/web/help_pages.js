// The help pages of every language on a phone, 390 x 844 in headless Chromium: no page scrolls sideways, and no heading, paragraph or list item ends on a line holding a single letter.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node help_pages.js HELP_FOLDER   (the Linux build's data/help: one folder per language)
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require("./browser_lib");
const { fail } = lib;

const helpFolder = path.resolve(process.argv[2] || fail("usage: help_pages.js HELP_FOLDER"));
const Phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

// In the page: the blocks whose last line holds one letter, and how wide the page is.
function lookAtPage() {
  const isLetter = /[\p{L}\p{N}]/u;
  const lone = [];
  for (const block of document.querySelectorAll("h1, h2, h3, p, li")) {
    // Every letter of the block with the top of its line box; a letter of the last line
    // is one whose box lies below every other line's.
    const letters = [];
    const walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent;
      for (let i = 0; i < text.length; ) {
        const width = text.codePointAt(i) > 0xffff ? 2 : 1;
        const ch = text.slice(i, i + width);
        if (isLetter.test(ch)) {
          const range = document.createRange();
          range.setStart(node, i);
          range.setEnd(node, i + width);
          const box = range.getBoundingClientRect();
          if (box.width > 0) letters.push({ ch, top: box.top, bottom: box.bottom });
        }
        i += width;
      }
    }
    if (letters.length < 2) continue;
    const last = letters[letters.length - 1];
    // Letters on the last line overlap its vertical middle.
    const middle = (last.top + last.bottom) / 2;
    const onLastLine = letters.filter((l) => l.top <= middle && l.bottom >= middle);
    if (onLastLine.length === 1 && onLastLine.length < letters.length)
      lone.push(`<${block.tagName.toLowerCase()}> "…${block.textContent.trim().slice(-30)}" ends on "${last.ch}" alone`);
  }
  return {
    scrollWidth: document.documentElement.scrollWidth,
    clientWidth: document.documentElement.clientWidth,
    lang: document.documentElement.lang,
    lone,
  };
}

async function main() {
  const languages = fs.readdirSync(helpFolder).filter((name) => fs.existsSync(path.join(helpFolder, name, "index.html")));
  if (!languages.includes("en") || languages.length < 2) fail(`${helpFolder} holds no help pages of several languages`);
  const { browser, close } = await lib.launch();
  const problems = [];
  try {
    const page = await browser.newPage();
    await page.setViewport(Phone);
    for (const language of languages.sort()) {
      for (const name of ["index.html", "driver.html"]) {
        const file = path.join(helpFolder, language, name);
        await page.goto(`file://${file}`, { waitUntil: "load" });
        await page.evaluate(() => document.fonts.ready);
        const look = await page.evaluate(lookAtPage);
        const where = `${language}/${name}`;
        if (look.lang !== language.replace(/_/g, "-")) problems.push(`${where}: lang="${look.lang}", expected "${language.replace(/_/g, "-")}"`);
        if (look.scrollWidth > look.clientWidth)
          problems.push(`${where}: the page is ${look.scrollWidth} px wide in a ${look.clientWidth} px screen, expected no sideways scroll`);
        for (const lone of look.lone) problems.push(`${where}: ${lone}`);
        console.log(`${where}: ${look.scrollWidth} of ${look.clientWidth} px wide, ${look.lone.length} lone letters`);
      }
    }
  } finally {
    await close();
  }
  if (problems.length) fail(`the help pages at ${Phone.width} x ${Phone.height}:\n${problems.join("\n")}`);
  console.log(`help pages: ${languages.length} languages, no sideways scroll, no lone letter at ${Phone.width} x ${Phone.height}`);
}

main().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
