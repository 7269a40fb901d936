#!/bin/bash
# Runs a command with a private Wine prefix made for it, its wineserver kept up for the whole run and ended afterwards.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: with_wine.sh [--desktop-user PROGRAM] COMMAND [ARGUMENT ...] (on an X display:
# the prefix's desktop process is bound to the display it was made on). The command finds
# the prefix in WINEPREFIX and starts Windows programs with "wine PROGRAM". A run of many
# programs names a Windows program that keeps the desktop in use until the end
# (tests/windows/desktop_user.cpp).
set -u
export WINEPREFIX
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/kipolo-wine.XXXXXX")
# No Mono or Gecko: their install prompts would wait for a click. No debug channels.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
stop() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    rm -rf "$WINEPREFIX"
}
trap stop EXIT
# A persistent server: each program then starts in about a second.
wineserver -p
wine wineboot --init >"$WINEPREFIX/.wineboot.log" 2>&1 || {
    echo "with_wine: the prefix could not be made: $(cat "$WINEPREFIX/.wineboot.log")" >&2
    exit 1
}
if [ "${1-}" = --desktop-user ]; then
    wine "$2" </dev/null >/dev/null 2>&1 &
    shift 2
fi
"$@"
