#!/usr/bin/env python3
# Writes the installed app's manifest in every language of the page: manifest.webmanifest in English, manifest.LANG.webmanifest for each catalogue.
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: manifests.py MANIFEST WORDS_JS SITE

MANIFEST is the English manifest; WORDS_JS the page's words as po/catalogue.py wrote them.
Each language's manifest is the English one with its description translated and its
lang and dir members; the page links the one of its language.
"""
import json
import re
import sys


def page_words(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found = dict(re.findall(r"^var (\w+) = (.*?);$", text, flags=re.M | re.S))
    return json.loads(found["KipoloCatalogues"]), json.loads(found["KipoloRightToLeft"])


def write(path, manifest):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main(argv):
    template, words, site = argv[1:4]
    with open(template, encoding="utf-8") as f:
        english = json.load(f)
    catalogues, right_to_left = page_words(words)
    write("%s/manifest.webmanifest" % site, dict(english, lang="en", dir="ltr"))
    for code, catalogue in catalogues.items():
        translated = dict(english, lang=code.replace("_", "-"), dir="rtl" if code in right_to_left else "ltr")
        translated["description"] = catalogue.get(english["description"]) or english["description"]
        write("%s/manifest.%s.webmanifest" % (site, code), translated)


if __name__ == "__main__":
    main(sys.argv)
