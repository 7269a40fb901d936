#!/usr/bin/env python3
# The catalogues: each language writes its own script's letters, digits and marks, never a neighbour script's look-alikes.
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: check_script_letters.py SOURCE_DIR

Reads every translation of po/LANG.po and po/help/LANG.po through gettext's msgexec, for the
languages of LINGUAS that have a rule below.
"""
import re
import subprocess
import sys

# Per language: what it never writes, each with what it writes instead, and the digits its
# numbers take in running text (None: any). Latin words keep their own digits (F4, python3,
# libgl1-mesa-dri), and so does whatever stands in <code>.
RULES = {
    "fa": {
        "never": [
            ("\u064a", "the Persian yeh \u06cc, not the Arabic yeh"),
            ("\u0643", "the Persian kaf \u06a9, not the Arabic kaf"),
            ("[\u0660-\u0669]", "the Persian digits \u06f0-\u06f9, not the Arabic-Indic ones"),
        ],
        "digits": "۰۱۲۳۴۵۶۷۸۹",
    },
    "he": {
        "never": [("[\u05d0-\u05ea][A-Za-z0-9]", "a maqaf (\u05be) between a prefix letter and a Latin word or number")],
        "digits": None,
    },
    "th": {
        "never": [(" \u0e46", "a no-break space before \u0e46, which never begins a line")],
        "digits": None,
    },
}

MARKUP = re.compile(r"<code>.*?</code>|<[^>]*>", re.S)
# A Latin word, with the digits, dots, slashes and dashes of names, commands and addresses.
LATIN_WORD = re.compile(r"[A-Za-z0-9][A-Za-z0-9_.:/=+\-]*")


def translations(po):
    out = subprocess.run(["msgexec", "-i", po, "sh", "-c", 'cat; printf "\\0"'],
                         check=True, capture_output=True).stdout.decode("utf-8")
    # The first entry is the header.
    return [t for t in out.split("\0")[1:] if t]


def problems(text, rule):
    found = []
    for pattern, instead in rule["never"]:
        for match in re.finditer(pattern, text):
            found.append("\"%s\" (%s) where the language writes %s" % (
                match.group(), " ".join("U+%04X" % ord(c) for c in match.group()), instead))
    if rule["digits"]:
        running = MARKUP.sub(" ", text)
        for word in LATIN_WORD.findall(running):
            if not re.search(r"[A-Za-z]", word) and re.search(r"[0-9]", word):
                found.append("the number %s in Latin digits where the language writes %s" % (word, rule["digits"]))
    return found


def main(src):
    with open(src + "/po/LINGUAS", encoding="utf-8") as f:
        languages = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    status = 0
    for lang in languages:
        if lang not in RULES:
            continue
        for po in ("po/%s.po" % lang, "po/help/%s.po" % lang):
            for text in translations(src + "/" + po):
                found = list(dict.fromkeys(problems(text, RULES[lang])))
                if found:
                    print("FAIL: %s: %s, in \"%s\"" % (po, "; ".join(found), text))
                    status = 1
    if status == 0:
        print("script letters: each of %s writes its own letters, digits and marks" % ", ".join(l for l in languages if l in RULES))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
