# Shared steps of the start-up end-to-end tests: the program under Xvfb, its windows, clicks, screenshots and its end.
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts, which run inside xvfb-run on a 640x480 screen.
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A work folder per script, with a stand-in xdg-open first on PATH that appends the
# address it was given to $OPENED.
setup_work() {
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/kipolo-e2e.XXXXXX")
    OPENED=$WORK/opened.txt
    : >"$OPENED"
    mkdir -p "$WORK/bin"
    printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' "$OPENED" >"$WORK/bin/xdg-open"
    chmod +x "$WORK/bin/xdg-open"
    export PATH="$WORK/bin:$PATH"
    KIPOLO_PID=""
    trap cleanup EXIT
}

cleanup() {
    if [ -n "$KIPOLO_PID" ] && kill -0 "$KIPOLO_PID" 2>/dev/null; then
        kill -KILL "$KIPOLO_PID" 2>/dev/null
    fi
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
    [ -n "${RECORDER_PID:-}" ] && kill "$RECORDER_PID" 2>/dev/null
    rm -rf "$WORK"
}

# cleanup_after_window NAME: cleanup, after ending the process of the visible window
# NAME (find_window), for a program that is not the script's own child (an installer,
# or the game an installer started).
cleanup_after_window() {
    local id
    id=$(find_window "$1")
    [ -n "$id" ] && kill "$(xdotool getwindowpid "$id")" 2>/dev/null
    cleanup
}

# A small window manager on the display, ended with the script: SDL's desktop full
# screen, minimising and the focus between windows are requests to one, and a bare X
# server has none.
start_window_manager() {
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    fail "the window manager did not start: $(cat "$WORK/openbox.log")"
}

# start_kipolo BINARY [VAR=VALUE ...]: the program in the background, its output in
# $WORK/kipolo.log. KIPOLO_RUNNER, when set, starts it (wine for the Windows build);
# the runner must become the program's process, so that its id and exit code are the
# program's. KIPOLO_ARGS, when set, are the program's command line.
start_kipolo() {
    local binary=$1
    shift
    env "$@" ${KIPOLO_RUNNER:-} "$binary" ${KIPOLO_ARGS:-} >"$WORK/kipolo.log" 2>&1 &
    KIPOLO_PID=$!
}

alive() { kill -0 "$KIPOLO_PID" 2>/dev/null; }

# find_window NAME: the id of a visible window whose whole name is NAME, or nothing.
find_window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# wait_window NAME SECONDS: waits for the window and prints its id.
wait_window() {
    local id="" tries=$(($2 * 10))
    while [ "$tries" -gt 0 ]; do
        id=$(find_window "$1")
        [ -n "$id" ] && break
        alive || fail "the program ended while waiting for \"$1\"; its output: $(cat "$WORK/kipolo.log")"
        sleep 0.1
        tries=$((tries - 1))
    done
    [ -n "$id" ] || fail "no window \"$1\" after $2 s"
    echo "$id"
}

# window_geometry ID: prints "X Y WIDTH HEIGHT".
window_geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# click X Y: the left button held for 150 ms, more than ten frames of the program.
click() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
}

# wait_exit SECONDS [FORBIDDEN_WINDOW]: waits for the program's end and sets
# EXIT_CODE; fails if it still runs, or if FORBIDDEN_WINDOW shows up meanwhile.
wait_exit() {
    local tries=$(($1 * 10))
    while alive && [ "$tries" -gt 0 ]; do
        if [ $# -ge 2 ] && [ -n "$(find_window "$2")" ]; then
            fail "a window \"$2\" appeared"
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    alive && fail "the program still runs after $1 s"
    wait "$KIPOLO_PID"
    EXIT_CODE=$?
    KIPOLO_PID=""
}

# wait_lines FILE COUNT SECONDS: waits until FILE has at least COUNT lines.
wait_lines() {
    local tries=$(($3 * 10))
    while [ "$(wc -l <"$1")" -lt "$2" ] && [ "$tries" -gt 0 ]; do
        sleep 0.1
        tries=$((tries - 1))
    done
}

screenshot() { xwd -root -silent -out "$1"; }

# Reads big-endian 32-bit field INDEX of an XWD header.
xwd_field() {
    local b
    b=($(od -An -tu1 -j $(($2 * 4)) -N 4 "$1"))
    echo $(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
}

# pixel FILE X Y: prints the screen pixel as rrggbb, from a 24-bit XWD screenshot in
# the server's LSB-first order (Xvfb writes 3 bytes a pixel, lines padded).
pixel() {
    local header ncolours line stride offset b
    header=$(xwd_field "$1" 0)
    ncolours=$(xwd_field "$1" 19)
    line=$(xwd_field "$1" 12)
    stride=$(($(xwd_field "$1" 11) / 8))
    offset=$((header + ncolours * 12 + $3 * line + $2 * stride))
    b=($(od -An -tu1 -j "$offset" -N 3 "$1"))
    printf '%02x%02x%02x\n' "${b[2]}" "${b[1]}" "${b[0]}"
}

expect_pixel() {
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "pixel ($2, $3): expected $4, got $got ($5)"
}

# The dialog's controls, in pixels from the dialog window's top left: its own caption
# bar is 19 pixels high and the controls sit below it.
CHECKBOX_X=202; CHECKBOX_Y=168
OK_X=292; OK_Y=203
QUIT_X=202; QUIT_Y=203
HELP_X=45; HELP_Y=203

# click_dialog ID X Y: a click at a point of the dialog window.
click_dialog() {
    local wx wy w h
    read -r wx wy w h <<<"$(window_geometry "$1")"
    click $((wx + $2)) $((wy + $3))
}

DIALOG_NAME="Welcome to Kipolo !"
GAME_NAME="Kipolo"
