#!/usr/bin/env python3
# Writes the Windows installer's own words in every language as NSIS LangString lines, from msgfmt's .mo files; NSIS's translations of its pages give the rest.
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: installer_words.py OUT_NSH [LANG=FILE.mo=RIGHT_TO_LEFT ...]

The installer takes the language of the user's Windows display language by itself; a
language whose words are not here shows the English ones.
"""
import gettext
import sys


def N_(text):
    return text


# The installer's names for its words, and the English texts, the message ids.
WORDS = [
    # TRANSLATORS: a check box on the installer's last page, ticked: the game starts when the installer closes.
    ("KipoloStart", N_("Start Kipolo")),
    # TRANSLATORS: a check box on the installer's last page, ticked: a shortcut to the game goes on the desktop.
    ("KipoloDesktop", N_("Put Kipolo on the desktop")),
    # TRANSLATORS: a second shortcut in Kipolo's folder of the Start menu: it starts the games played with two switches (Space moves the highlight, Enter chooses).
    ("KipoloWithSwitches", N_("Kipolo with switches")),
    # TRANSLATORS: the installer's question when Kipolo is on the computer already; Yes removes the old version first, No installs over it.
    ("KipoloAlreadyInstalled", N_("Kipolo is already installed.\n\nDo you want to remove the old version before installing the new one?")),
]

# The Windows language id of each catalogue's language in NSIS's translations.
LANGUAGE_IDS = {
    "en": 1033,
    "fr": 1036,
    "de": 1031,
    "es": 1034,
    # NSIS has no Latin American Spanish: its Spanish pages and the words of es serve.
    "es_419": None,
    "it": 1040,
    "pt_BR": 1046,
    "nl": 1043,
    "pl": 1045,
    "uk": 1058,
    "ru": 1049,
    "sv": 1053,
    "id": 1057,
    "el": 1032,
    "tr": 1055,
    "ar": 1025,
    "he": 1037,
    "fa": 1065,
    "th": 1054,
    "hi": 1081,
    "zh_CN": 2052,
    "ja": 1041,
    "ko": 1042,
    "zh_TW": 1028,
    "vi": 1066,
}


def nsis_string(text):
    return '"%s"' % text.replace("$", "$$").replace('"', '$\\"').replace("\n", "$\\n")


def main(argv):
    out = argv[1]
    lines = ["; Written by packaging/installer_words.py from the compiled PO files: the installer's own words by language.",
             "; The installer also has NSIS's languages that Kipolo has no catalogue for: they show these words",
             "; in English, which makensis would otherwise warn of once a language and a word.",
             "!pragma warning disable 6040"]
    lines += ["LangString %s %d %s" % (name, LANGUAGE_IDS["en"], nsis_string(text)) for name, text in WORDS]
    for pair in argv[2:]:
        code, mo = pair.split("=")[:2]
        if code not in LANGUAGE_IDS:
            sys.exit("installer_words.py: no Windows language id for the catalogue %s: add it to LANGUAGE_IDS" % code)
        if LANGUAGE_IDS[code] is None:
            continue
        with open(mo, "rb") as f:
            catalogue = gettext.GNUTranslations(f)
        lines += ["LangString %s %d %s" % (name, LANGUAGE_IDS[code], nsis_string(catalogue.gettext(text)))
                  for name, text in WORDS]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv)
