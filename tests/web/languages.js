// The start page in every language of the catalogues: Chromium's --lang chooses it, ?lang= in the address overrides it, a language without a catalogue gives English, and Help opens the help page of the same language, right to left where the language is.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: node languages.js WEB_BUILD
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");
const lib = require("./browser_lib");
const { fail } = lib;

const webBuild = path.resolve(process.argv[2] || fail("usage: languages.js WEB_BUILD"));
const Shots = path.join(webBuild, "shots");

// The page's own catalogues, as the build wrote them for it.
const words = {};
vm.runInNewContext(fs.readFileSync(path.join(lib.siteOf(webBuild), "words.js"), "utf8").replace(/^var /gm, "this."), words);
const catalogues = words.KipoloCatalogues;
const rightToLeft = words.KipoloRightToLeft;
const Welcome = "Welcome to Kipolo !";

function expected(language) {
  const catalogue = catalogues[language];
  return {
    lang: language.replace(/_/g, "-"),
    dir: rightToLeft.includes(language) ? "rtl" : "ltr",
    title: catalogue ? catalogue[Welcome] : Welcome,
    help: catalogue ? catalogue["Help"] : "Help",
    manifest: catalogue ? `manifest.${language}.webmanifest` : "manifest.webmanifest",
  };
}

async function look(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    dir: document.documentElement.dir,
    title: document.querySelector("#start h1").textContent,
    help: document.getElementById("help").textContent,
    // The manifest's file; its query carries the start address (tests/web/switches.js).
    manifest: document.querySelector('link[rel="manifest"]').getAttribute("href").split("?")[0],
    okLeft: document.getElementById("ok").getBoundingClientRect().left,
    helpLeft: document.getElementById("help").getBoundingClientRect().left,
  }));
}

// The cases the program's chooser answers too: the preferred languages, and the one chosen.
function languageChoices() {
  const table = path.join(lib.Root, "tests", "catalogues", "language_choices.txt");
  return fs.readFileSync(table, "utf8").split("\n").filter((line) => line && !line.startsWith("#")).map((line) => {
    const [wanted, chosen] = line.split(" -> ");
    if (chosen === undefined) fail(`${table}: a case without " -> ": ${line}`);
    return { wanted: wanted.split(/\s+/), chosen: chosen.trim() };
  });
}

// Each case as the browser's own languages: navigator.languages set before the page's
// scripts run.
async function checkChoices(server) {
  const chromium = await lib.launch([]);
  try {
    const cases = languageChoices();
    for (const c of cases) {
      const page = await chromium.browser.newPage();
      await page.evaluateOnNewDocument((wanted) => {
        Object.defineProperty(navigator, "languages", { get: () => wanted });
        Object.defineProperty(navigator, "language", { get: () => wanted[0] });
      }, c.wanted);
      await page.goto(server.url, { waitUntil: "load" });
      await lib.waitStartPage(page);
      const seen = await page.evaluate(() => document.documentElement.lang);
      const want = c.chosen.replace(/_/g, "-");
      if (seen !== want) fail(`the browser's languages ${c.wanted.join(", ")}: the page chose "${seen}", expected "${want}"`);
      await page.close();
    }
    console.log(`languages: ${cases.length} choices of the page as the program makes them`);
  } finally {
    await chromium.close();
  }
}

function check(what, seen, want) {
  for (const key of ["lang", "dir", "title", "help", "manifest"])
    if (seen[key] !== want[key]) fail(`${what}: ${key} is "${seen[key]}", expected "${want[key]}"`);
  // Right to left the form is mirrored: Ok, the last button, stands at the left.
  const okAtLeft = seen.okLeft < seen.helpLeft;
  if (okAtLeft !== (want.dir === "rtl")) fail(`${what}: Ok is at the ${okAtLeft ? "left" : "right"} of Help`);
}

// Help in the page's language: a tab of its own with that language's help page.
async function checkHelp(chromium, page, language) {
  const folder = `/help/${language}/index.html`;
  await page.click("#help");
  const target = await chromium.browser.waitForTarget((t) => t.url().endsWith(folder), { timeout: 10000 })
    .catch(() => fail(`${language}: Help opened no tab with ${folder}`));
  const help = await target.page();
  await help.waitForFunction(() => document.readyState === "complete", { timeout: 10000 });
  const seen = await help.evaluate(() => ({ lang: document.documentElement.lang, dir: document.documentElement.dir }));
  const want = expected(language);
  if (seen.lang !== want.lang || seen.dir !== want.dir)
    fail(`${language}: the help page is lang="${seen.lang}" dir="${seen.dir}", expected "${want.lang}" "${want.dir}"`);
  await help.close();
  await page.bringToFront();
}

async function main() {
  const languages = ["en", ...Object.keys(catalogues)];
  if (languages.length < 2) fail("the page has no catalogue besides English");
  const server = await lib.serve(webBuild);
  fs.mkdirSync(Shots, { recursive: true });
  try {
    for (const [index, language] of languages.entries()) {
      // The browser's language, as a family sets it, in BCP 47's hyphen: --lang for
      // Chromium's own, and --accept-lang, from which headless Chromium takes
      // navigator.languages.
      const bcp47 = language.replace(/_/g, "-");
      const chromium = await lib.launch([`--lang=${bcp47}`, `--accept-lang=${bcp47}`]);
      try {
        const { page, record } = await lib.openPage(chromium.browser, server.url);
        await lib.waitStartPage(page);
        check(`--lang=${language}`, await look(page), expected(language));
        await page.screenshot({ path: path.join(Shots, `start_page_${language}.png`) });
        await checkHelp(chromium, page, language);
        // A teacher's link overrides the browser: the next language of the list.
        const other = languages[(index + 1) % languages.length];
        await page.goto(`${server.url}?lang=${other}`, { waitUntil: "load" });
        await lib.waitStartPage(page);
        check(`--lang=${language} ?lang=${other}`, await look(page), expected(other));
        await checkHelp(chromium, page, other);
        // A language without a catalogue gives English, with no error.
        await page.goto(`${server.url}?lang=tlh`, { waitUntil: "load" });
        await lib.waitStartPage(page);
        const fallback = language === "en" ? "en" : language;
        check(`--lang=${language} ?lang=tlh`, await look(page), expected(fallback));
        if (record.errors.length) fail(`${language}: the page failed: ${record.errors.join("; ")}`);
        console.log(`${language}: the start page and its help in ${language}, and ?lang=${other} in ${other}`);
      } finally {
        await chromium.close();
      }
    }
    await checkChoices(server);
    console.log(`languages: passed (${languages.length} languages)`);
  } finally {
    server.stop();
  }
}

main().catch((error) => {
  console.error(`languages: FAILED: ${error.message}`);
  process.exit(1);
});
