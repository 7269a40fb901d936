#!/bin/sh
# Writes the translation templates from the sources: kipolo.pot (program, start page, Windows installer, desktop entry, metainfo) and help/help.pot (the help pages).
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: po/template.sh [FOLDER]   writes FOLDER/kipolo.pot and FOLDER/help/help.pot (default: po/)
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$src/po}/help" && cd "${1:-$src/po}" && pwd)
cd "$src"
files() { grep -v '^#' po/POTFILES | grep -- "$1\$"; }
# File names without line numbers: moving code does not change the template.
set -- --from-code=UTF-8 --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
  --package-name=Kipolo --package-version=1.0.0 --msgid-bugs-address=kipolo@example.org \
  -o "$out/kipolo.pot"
# shellcheck disable=SC2046
xgettext "$@" -L C++ --keyword= --keyword=N_ $(files '\.cpp')
# shellcheck disable=SC2046
xgettext "$@" -j -L JavaScript --keyword= --keyword=_ $(files '\.js')
# shellcheck disable=SC2046
xgettext "$@" -j -L Python --keyword= --keyword=N_ $(files '\.py')
# shellcheck disable=SC2046
xgettext "$@" -j -L Desktop $(files '\.desktop\.in')
# shellcheck disable=SC2046
xgettext "$@" -j --its=/usr/share/gettext/its/metainfo.its $(files '\.metainfo\.xml\.in')
itstool -i po/help/help.its -o "$out/help/help.pot.lines" assets/help/index.html assets/help/driver.html
msgcat --add-location=file -o "$out/help/help.pot" "$out/help/help.pot.lines"
rm "$out/help/help.pot.lines"
