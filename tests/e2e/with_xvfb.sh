#!/bin/bash
# Runs a command on a private 640x480 Xvfb whose display number the server picks itself, so that runs started at the same time never share a display.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: with_xvfb.sh COMMAND [ARGUMENT ...]; KIPOLO_XVFB_SCREEN=WxHxD sets another screen.
set -u
folder=$(mktemp -d "${TMPDIR:-/tmp}/kipolo-xvfb.XXXXXX")
# -displayfd: the server binds the first free number, abstract sockets included (a
# lock file in a private /tmp does not see those), and writes it when ready.
Xvfb -displayfd 3 -screen 0 "${KIPOLO_XVFB_SCREEN:-640x480x24}" -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/xvfb.log" &
server=$!
stop() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$folder"
}
trap stop EXIT
for _ in $(seq 100); do
    grep -q . "$folder/display" 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
number=$(head -n 1 "$folder/display" 2>/dev/null)
if [ -z "$number" ]; then
    echo "with_xvfb: Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
    exit 1
fi
DISPLAY=:$number "$@"
