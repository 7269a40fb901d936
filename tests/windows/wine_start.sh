#!/bin/bash
# CTest's way of starting a Windows test program: under Wine, and once more when Wine failed before the program began.
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test program prints a line as it starts. One that failed having printed nothing
# at all never ran: among many programs started at once, Wine's own start can fail so.
# Only that case is tried again; a program that began and failed keeps its failure.
out=$(mktemp "${TMPDIR:-/tmp}/kipolo-wine-start.XXXXXX")
trap 'rm -f "$out"' EXIT
wine "$@" >"$out" 2>&1
rc=$?
if [ "$rc" -ne 0 ] && [ ! -s "$out" ]; then
    echo "wine_start: Wine ended with $rc before $1 printed anything; starting it once more" >&2
    wine "$@" >"$out" 2>&1
    rc=$?
fi
cat "$out"
exit "$rc"
