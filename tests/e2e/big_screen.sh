#!/bin/bash
# The program on a 1280x1024 display under a small window manager: it fills the screen, the picture is scaled with its aspect kept, and clicks land where they are aimed.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: big_screen.sh KIPOLO SHOT_FOLDER (on a 1280x1024 X display of its own without a window manager).
source "$(dirname "$0")/startup_lib.sh"
# 640x480 scaled by 2 is 1280x960, centred: bars of 32 pixels above and below.
SCALE=2
LEFT=0
TOP=32
source "$(dirname "$0")/play_lib.sh"
KIPOLO=$1
SHOTS=$2
setup_work
mkdir -p "$SHOTS"

start_window_manager

start_kipolo "$KIPOLO" SDL_AUDIODRIVER=dummy
dialog_ok
# The window manager maps the game window and hands it the focus; the game must stay
# full screen on its own (the start dialog's last focus loss is not the game's).
game=""
for _ in $(seq 100); do
    game=$(xdotool search --name "^$GAME_NAME\$" 2>/dev/null | head -n 1)
    [ -n "$game" ] && break
    sleep 0.1
done
[ -n "$game" ] || fail "no game window"
sleep 1
play_anyway
geometry=$(window_geometry "$game")
[ "$geometry" = "0 0 1280 1024" ] || fail "the game window is at x y w h = $geometry, not over the whole screen"
keep big_menu
for point in "640 5" "640 1018" "5 20" "1275 1000"; do
    expect_pixel "$WORK/big_menu.xwd" $point 000000 "the bars above and below the scaled picture"
done
lit=0
for point in "2 2" "637 2" "2 477" "637 477" "320 240"; do
    [ "$(game_pixel "$WORK/big_menu.xwd" $point)" != 000000 ] && lit=1
done
[ "$lit" = 1 ] || fail "the scaled menu shows nothing"

# A game's button, a mark in the centre cell, Escape, and the quit button.
mark_centre_cell big_tictactoe "the click missed the centre cell"
play_click $MENU_QUIT_X $MENU_QUIT_Y
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "quit: exit code $EXIT_CODE"
echo "big screen: passed"
