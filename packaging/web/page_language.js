// The page's language and its words: the language chosen once by the program's rule, the page's texts, direction and manifest in it.
// SPDX-License-Identifier: GPL-3.0-or-later
// Needs words.js (the catalogues, their fallback rules and right-to-left languages) and
// page_words.js before it; gives pageLanguage, pageWords and writeDigits.

// The program's rule (MatchLanguage), on the languages asked for in order: language and
// country, then the nearest catalogue of the build's fallback rules (pt_PT gives pt_BR,
// zh_HK zh_TW), then the language alone, which also finds its one catalogue with a
// country (pt gives pt_BR); English ends the search, and a language without a catalogue
// gives English.
function chooseLanguage(wanted) {
  var codes = Object.keys(KipoloCatalogues);
  var nearest = function (name) {
    var rule = KipoloFallbacks.filter(function (r) {
      return r[0].slice(-1) === "*" ? name.indexOf(r[0].slice(0, -1)) === 0 : name === r[0];
    })[0];
    return rule && rule[1];
  };
  for (var i = 0; i < wanted.length; i++) {
    var name = String(wanted[i]).split(/[.@]/)[0].replace(/-/g, "_");
    var language = name.split("_")[0];
    if (!language) continue;
    if (language === "en") return "en";
    if (codes.indexOf(name) >= 0) return name;
    var fallback = nearest(name);
    if (fallback) return fallback;
    if (codes.indexOf(language) >= 0) return language;
    var withCountry = codes.filter(function (c) { return c.indexOf(language + "_") === 0; });
    if (name === language && withCountry.length) return withCountry[0];
  }
  return "en";
}

// ?lang= in the address (a school's one link for a class) comes before the browser's
// languages. Nothing is stored.
var pageAddress = new URLSearchParams(location.search);
var pageLanguage = chooseLanguage((pageAddress.get("lang") ? [pageAddress.get("lang")] : [])
  .concat(navigator.languages || [navigator.language]));
var pageWords = kipoloPageWords(function (english) {
  var catalogue = KipoloCatalogues[pageLanguage];
  return (catalogue && catalogue[english]) || english;
});

// A number's digits as the language writes them on a screen.
function writeDigits(text) {
  var digits = Array.from(pageWords.digits || "0123456789");
  return String(text).replace(/[0-9]/g, function (d) { return digits[d] || d; });
}

document.documentElement.lang = pageLanguage.replace(/_/g, "-");
document.documentElement.dir = KipoloRightToLeft.indexOf(pageLanguage) >= 0 ? "rtl" : "ltr";

// The installed app's name and description in the page's language. Its start address
// keeps the language and the switches the address asked for: the service worker answers
// the manifest asked for with them so (a host alone answers the plain one). The link is
// made here, not in the page's head, so that the browser reads no other.
(function () {
  var startQuery = new URLSearchParams();
  KipoloStartParameters.forEach(function (key) {
    if (pageAddress.has(key)) startQuery.set(key, pageAddress.get(key));
  });
  var link = document.createElement("link");
  link.rel = "manifest";
  link.href = (pageLanguage !== "en" ? "manifest." + pageLanguage : "manifest") +
    ".webmanifest" + (String(startQuery) ? "?" + startQuery : "");
  document.head.appendChild(link);
})();

// A word the catalogues do not have yet stays in the page's English.
document.querySelectorAll("[data-words]").forEach(function (element) {
  var words = pageWords[element.getAttribute("data-words")];
  if (words !== undefined) element.textContent = words;
});
