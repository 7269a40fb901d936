#!/bin/bash
# Runs inside a 640x480 X server: the installed program through its launcher, Ok in the start dialog by the keyboard, "Play anyway" on the renderer page, then the menu's quit button.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: play_installed.sh PROGRAM
source "$(dirname "$(readlink -f "$0")")/../e2e/startup_lib.sh"
PROGRAM=$1
setup_work

start_kipolo "$PROGRAM" SDL_AUDIODRIVER=dummy
dialog=$(wait_window "$DIALOG_NAME" 30) || exit 1
# Keys go to the window under the pointer when no window manager runs.
read -r wx wy w h <<<"$(window_geometry "$dialog")"
xdotool mousemove $((wx + w / 2)) $((wy + h / 2))
xdotool key Return
wait_window "$GAME_NAME" 30 >/dev/null || exit 1
sleep 2
# "Play anyway", below the menu's buttons: the page decides on the press, and the same
# press, still held, reaches the menu's first frames.
click 400 460
sleep 3
alive || fail "the program ended before its quit button was pressed: $(cat "$WORK/kipolo.log")"
# A press that missed "Play anyway" would be taken on the page, whose right part is the
# driver area: the stand-in opener tells.
click 593 447
wait_exit 20
[ -s "$OPENED" ] && fail "the program opened $(cat "$OPENED") on the way to its quit button"
[ "$EXIT_CODE" -eq 0 ] || fail "the installed program ended with exit code $EXIT_CODE"
echo "the installed program went through its dialog, its renderer page and its menu, and quit with 0"
