#!/usr/bin/env python3
# Writes the built-in catalogues from msgfmt's .mo files: a C++ table for the program and the generator, a script for the browser page.
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: catalogue.py PROGRAM_POT PAGE_POT FALLBACKS OUT_CPP OUT_JS [LANG=FILE.mo=RIGHT_TO_LEFT ...]

PROGRAM_POT and PAGE_POT hold the message ids each output takes (msggrep cuts them from
the template); gettext's msgexec lists them, Python's gettext module reads the .mo files.
FALLBACKS holds the rules from a locale to its nearest catalogue; both outputs take those
whose catalogue the build has.
"""
import gettext
import json
import subprocess
import sys


def message_ids(pot):
    out = subprocess.run(
        ["msgexec", "-i", pot, "sh", "-c", 'printf "%s\\0" "$MSGEXEC_MSGID"'],
        check=True, capture_output=True).stdout.decode("utf-8")
    return [m for m in out.split("\0") if m]


def c_string(text):
    return json.dumps(text, ensure_ascii=False)


def fallback_rules(path, codes):
    rules = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split("#")[0].split()
            if not fields:
                continue
            if len(fields) != 2:
                sys.exit("catalogue.py: %s: a rule is a pattern and a catalogue: %r" % (path, line.strip()))
            if fields[1] in codes:
                rules.append(tuple(fields))
    return rules


def main(argv):
    program_pot, page_pot, fallbacks, out_cpp, out_js = argv[1:6]
    languages = []
    for pair in argv[6:]:
        code, mo, rtl = pair.split("=")
        with open(mo, "rb") as f:
            languages.append((code, gettext.GNUTranslations(f), rtl == "1"))

    # Sorted by their UTF-8 bytes, the order of strcmp, which the lookup searches in.
    english = sorted(set(message_ids(program_pot)), key=lambda m: m.encode("utf-8"))
    lines = ["// Written by po/catalogue.py from the compiled PO files: the program's texts by language.",
             '#include "engine/language/catalogue_local.h"', "",
             "const char* const CatalogueEnglish[] = {"]
    lines += ["    %s," % c_string(m) for m in english]
    lines += ["};", "const int CatalogueTextCount = %d;" % len(english), "", "namespace {", ""]
    for index, (code, catalogue, _) in enumerate(languages):
        lines.append("const char* const Texts%d[] = {  // %s" % (index, code))
        lines += ["    %s," % c_string(catalogue.gettext(m)) for m in english]
        lines += ["};", ""]
    lines += ["}  // namespace", "", "const CatalogueTable CatalogueTables[] = {"]
    lines += ['    {"%s", %s, Texts%d},' % (code, "true" if rtl else "false", index)
              for index, (code, _, rtl) in enumerate(languages)]
    if not languages:
        lines.append('    {"", false, nullptr},')
    lines += ["};", "const int CatalogueTableCount = %d;" % len(languages), ""]
    rules = fallback_rules(fallbacks, [code for code, _, _ in languages])
    lines += ["const CatalogueFallback CatalogueFallbacks[] = {"]
    lines += ['    {"%s", "%s"},' % rule for rule in rules]
    if not rules:
        lines.append('    {"", ""},')
    lines += ["};", "const int CatalogueFallbackCount = %d;" % len(rules), ""]
    with open(out_cpp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))

    page = message_ids(page_pot)
    tables = {code: {m: catalogue.gettext(m) for m in page} for code, catalogue, _ in languages}
    rtl = [code for code, _, right_to_left in languages if right_to_left]
    with open(out_js, "w", encoding="utf-8") as f:
        f.write("// Written by po/catalogue.py: the start page's words by language, and the rules to the nearest one.\n")
        f.write("var KipoloCatalogues = %s;\n" % json.dumps(tables, ensure_ascii=False, indent=1, sort_keys=True))
        f.write("var KipoloRightToLeft = %s;\n" % json.dumps(rtl))
        f.write("var KipoloFallbacks = %s;\n" % json.dumps([list(rule) for rule in rules]))


if __name__ == "__main__":
    main(sys.argv)
