#!/bin/bash
# Without any display the dialog cannot be shown: the program goes on as after Ok, and the game window's failure is reported.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: start_without_display.sh KIPOLO
source "$(dirname "$0")/startup_lib.sh"
KIPOLO=$1
setup_work
start_kipolo "$KIPOLO" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
grep -q "CreateGameWindow problem: Impossible to start game" "$WORK/kipolo.log" ||
    fail "no report of the game window's failure: $(cat "$WORK/kipolo.log")"
echo "start without display: passed"
