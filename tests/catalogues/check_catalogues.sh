#!/bin/bash
# The catalogues: the templates match the sources, and every language of LINGUAS is complete (no fuzzy, no untranslated, no message missing).
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_catalogues.sh SOURCE_DIR SCRATCH_DIR
set -u
src=$1 scratch=$2
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

rm -rf "$scratch" && mkdir -p "$scratch"
"$src/po/template.sh" "$scratch" || { echo "FAIL: po/template.sh could not extract the texts"; exit 1; }
# The creation date is the only line that may differ.
for pot in kipolo.pot help/help.pot; do
    if ! diff -u <(grep -v '^"POT-Creation-Date:' "$src/po/$pot") <(grep -v '^"POT-Creation-Date:' "$scratch/$pot") \
            >"$scratch/template.diff"; then
        cat "$scratch/template.diff"
        fail "po/$pot does not match the sources (< po/$pot, > the sources): run po/template.sh and msgmerge"
    fi
done

languages=$(grep -v '^#' "$src/po/LINGUAS")
for lang in $languages; do
    for part in "$lang.po kipolo.pot" "help/$lang.po help/help.pot"; do
        read -r po pot <<<"$part"
        if [ ! -f "$src/po/$po" ]; then
            fail "LINGUAS names $lang but po/$po is missing"
            continue
        fi
        # Every message of the sources has its entry in the catalogue.
        msgcmp "$src/po/$po" "$scratch/$pot" >"$scratch/msgcmp.log" 2>&1 ||
            { cat "$scratch/msgcmp.log"; fail "po/$po lacks messages of the sources"; }
        statistics=$(msgfmt --check --statistics -o /dev/null "$src/po/$po" 2>&1) ||
            fail "msgfmt --check rejects po/$po: $statistics"
        case $statistics in
            *fuzzy* | *untranslated*) fail "po/$po is not complete: $statistics" ;;
            *) echo "po/$po: $statistics" ;;
        esac
        # Obsolete entries are left over from texts the sources no longer have.
        if grep -q '^#~' "$src/po/$po"; then fail "po/$po keeps obsolete entries"; fi
    done
done
for po in "$src"/po/*.po "$src"/po/help/*.po; do
    [ -e "$po" ] || continue
    lang=$(basename "$po" .po)
    grep -qx -- "$lang" <<<"$languages" || fail "$po is not named in po/LINGUAS"
done
[ "$status" -eq 0 ] && echo "catalogues: the templates match the sources; $(wc -w <<<"$languages") languages complete"
exit "$status"
