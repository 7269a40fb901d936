#!/bin/bash
# The start dialog end to end: its place and look, Escape, Help twice, and Quit before any game window.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: start_dialog.sh KIPOLO ARTIFACT_FOLDER (runs inside xvfb-run at 640x480).
source "$(dirname "$0")/startup_lib.sh"
KIPOLO=$1
ARTIFACTS=$2
setup_work
mkdir -p "$ARTIFACTS"

start_kipolo "$KIPOLO" SDL_AUDIODRIVER=dummy
dialog=$(wait_window "$DIALOG_NAME" 20)

# 345 x 226 (230 x 139 dialog units), centred on the 640 x 480 screen.
geometry=$(window_geometry "$dialog")
[ "$geometry" = "147 127 345 226" ] || fail "dialog at x y w h = $geometry, expected 147 127 345 226"

# Out of the way of every control, so that nothing is hovered in the picture.
xdotool mousemove 600 20
sleep 0.5
shot=$ARTIFACTS/start_dialog.xwd
screenshot "$shot"
expect_pixel "$shot" 10 10 000000 "the screen around the dialog"
expect_pixel "$shot" $((147 + 330)) $((127 + 60)) f0f0f0 "the dialog's background"
expect_pixel "$shot" $((147 + 255)) $((127 + 19 + 171)) 0078d7 "Ok's default frame"
expect_pixel "$shot" $((147 + 166)) $((127 + 19 + 137 + 6)) ffffff "inside the clear check box"
# The title picture, 150 x 109 at (8, 16) of the client area, is not plain background.
picture=0
for y in 15 45 75 100; do
    for x in 15 55 95 135; do
        [ "$(pixel "$shot" $((147 + 8 + x)) $((127 + 19 + 16 + y)))" != f0f0f0 ] && picture=1
    done
done
[ "$picture" = 1 ] || fail "no title picture in the dialog"
# Dark lettering on the Ok button.
lettering=0
for x in $(seq 270 3 315); do
    p=$(pixel "$shot" $((147 + x)) $((127 + 19 + 184)))
    [ $((16#${p:0:2})) -lt 128 ] && lettering=1
done
[ "$lettering" = 1 ] || fail "no lettering on Ok"

# Escape sends the cancel command, which the dialog does not handle. Without a window
# manager the keys go to the window under the pointer.
xdotool mousemove $((147 + 330)) $((127 + 60))
xdotool key Escape
sleep 0.5
alive || fail "Escape ended the program"
[ -n "$(find_window "$DIALOG_NAME")" ] || fail "Escape closed the dialog"

# Help opens the help page each time and the dialog stays.
click_dialog "$dialog" $HELP_X $HELP_Y
wait_lines "$OPENED" 1 5
click_dialog "$dialog" $HELP_X $HELP_Y
wait_lines "$OPENED" 2 5
[ "$(wc -l <"$OPENED")" -eq 2 ] || fail "Help twice opened $(wc -l <"$OPENED") documents: $(cat "$OPENED")"
grep -qv '^file://.*/data/help/en/index\.html$' "$OPENED" && fail "not the help page: $(cat "$OPENED")"
[ -n "$(find_window "$DIALOG_NAME")" ] || fail "Help closed the dialog"

# Quit ends the program before any game window exists.
click_dialog "$dialog" $QUIT_X $QUIT_Y
wait_exit 10 "$GAME_NAME"
[ "$EXIT_CODE" -eq 0 ] || fail "Quit: exit code $EXIT_CODE"
grep -q "CreateGameWindow" "$WORK/kipolo.log" && fail "a game window was tried: $(cat "$WORK/kipolo.log")"
echo "start dialog: passed"
