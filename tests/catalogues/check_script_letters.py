#!/usr/bin/env python3
# The catalogues: each language writes its own script's letters and digits, never a neighbour script's look-alikes.
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: check_script_letters.py SOURCE_DIR

Reads every translation of po/LANG.po and po/help/LANG.po through gettext's msgexec, for the
languages of LINGUAS that have a rule below.
"""
import re
import subprocess
import sys

# Per language: the characters it never writes, each with the one it writes instead, and the
# digits its numbers take in running text (None: any). Latin words keep their own digits
# (F4, python3, libgl1-mesa-dri), and so does whatever stands in <code>.
RULES = {
    "fa": {
        "foreign": {
            "\u064a": "\u06cc (Persian yeh)",
            "\u0643": "\u06a9 (Persian kaf)",
            **{chr(0x0660 + d): "%s (Persian digit %d)" % (chr(0x06F0 + d), d) for d in range(10)},
        },
        "digits": "۰۱۲۳۴۵۶۷۸۹",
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
    for char, instead in rule["foreign"].items():
        if char in text:
            found.append("U+%04X %s where the language writes %s" % (ord(char), char, instead))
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
                for problem in problems(text, RULES[lang]):
                    print("FAIL: %s: %s, in \"%s\"" % (po, problem, text))
                    status = 1
    if status == 0:
        print("script letters: each of %s writes its own letters and digits" % ", ".join(l for l in languages if l in RULES))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
