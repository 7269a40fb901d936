#!/usr/bin/env python3
# Writes one language's help pages from their templates: itstool merges the compiled help catalogue, and each page gets its lang and dir.
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: help_pages.py LANG OUT_FOLDER MO_FILE|- RIGHT_TO_LEFT(0|1) TEMPLATE...

itstool merges with the rules it extracted the template with (help/help.its beside this
script): without them a message with markup would not be found.
"""
import gettext
import html
import os
import re
import shutil
import subprocess
import sys

TEMPLATE_ROOT = '<html lang="en" dir="ltr">'


def main(argv):
    lang, folder, mo, rtl = argv[1:5]
    templates = argv[5:]
    os.makedirs(folder, exist_ok=True)
    for template in templates:
        page = os.path.join(folder, os.path.basename(template))
        if mo == "-":
            shutil.copyfile(template, page)
        else:
            rules = os.path.join(os.path.dirname(os.path.abspath(__file__)), "help", "help.its")
            subprocess.run(["itstool", "-i", rules, "-m", mo, "-l", lang, "-o", page, template], check=True)
        with open(page, encoding="utf-8") as f:
            text = f.read()
        # itstool writes the page as XML; a browser wants it to open with its doctype.
        if text.startswith("<?xml"):
            text = text[text.index("?>") + 2:].lstrip()
        if TEMPLATE_ROOT not in text:
            sys.exit("%s: the template's root element is not %s" % (template, TEMPLATE_ROOT))
        # itstool leaves the description of a picture inside a sentence (a place holder)
        # as it was; the catalogue has it.
        if mo != "-":
            with open(mo, "rb") as f:
                catalogue = gettext.GNUTranslations(f)
            text = re.sub(r'alt="([^"]*)"', lambda m: 'alt="%s"' % html.escape(
                catalogue.gettext(html.unescape(m.group(1))), quote=True), text)
        # gettext's pt_BR is HTML's pt-BR.
        root = '<html lang="%s" dir="%s">' % (lang.replace("_", "-"), "rtl" if rtl == "1" else "ltr")
        with open(page, "w", encoding="utf-8") as f:
            f.write(text.replace(TEMPLATE_ROOT, root, 1))


if __name__ == "__main__":
    main(sys.argv)
