#!/bin/bash
# The start dialog end to end: its place and look, Escape, the switches by keys and click and from the command line, Help twice, and Quit before any game window.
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

# The switches: Off checked as nothing else was asked, the speed greyed. Tab goes from
# the check box past the buttons to the checked one; Down checks the next, and the
# speed comes alive; a click checks Two switches and greys it again. Each radio button's
# dot stands 171 pixels in, its box 2 pixels below its row's top; the speeds' boxes
# begin 177 pixels in, 77 down.
radio_dot() { pixel "$1" $((147 + 171)) $((127 + 19 + $2 + 2 + 6)); }
expect_switches() {
    local shot=$WORK/switches.xwd row checked
    sleep 0.5
    screenshot "$shot"
    for row in 21 39 57; do
        checked=$([ "$row" = "$1" ] && echo 1e1e1e || echo ffffff)
        [ "$(radio_dot "$shot" $row)" = "$checked" ] ||
            fail "$3: the radio button at row $row has $(radio_dot "$shot" $row) at its centre, expected $checked"
    done
    expect_pixel "$shot" $((147 + 177 + 6)) $((127 + 19 + 77)) "$2" "$3: the fastest speed's round box"
    expect_pixel "$shot" $((147 + 213 + 6)) $((127 + 19 + 77 + 6)) \
        "$([ "$2" = bfbfbf ] && echo 9d9d9d || echo 1e1e1e)" "$3: the dot of the speed of 2 s"
}
expect_switches 21 bfbfbf "at the start"
for key in Tab Tab Tab Tab Down; do xdotool key $key; done
expect_switches 39 333333 "Tab to the switches and Down"
click_dialog "$dialog" 251 $((19 + 66))
expect_switches 57 bfbfbf "a click on Two switches"
alive || fail "the switches ended the program"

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

# The command line's switches show ticked: one switch, and its speed of 1.5 s (the
# second of the five round boxes, 18 pixels apart) alive and dotted.
KIPOLO_ARGS="--switches=1 --scan-seconds=1.5" start_kipolo "$KIPOLO" SDL_AUDIODRIVER=dummy
dialog=$(wait_window "$DIALOG_NAME" 20)
xdotool mousemove 600 20
sleep 0.5
shot=$WORK/switches.xwd
screenshot "$shot"
for row in 21 39 57; do
    checked=$([ "$row" = 39 ] && echo 1e1e1e || echo ffffff)
    [ "$(radio_dot "$shot" $row)" = "$checked" ] ||
        fail "--switches=1: the radio button at row $row has $(radio_dot "$shot" $row) at its centre, expected $checked"
done
expect_pixel "$shot" $((147 + 195 + 6)) $((127 + 19 + 77 + 6)) 1e1e1e "--scan-seconds=1.5: the dot of the speed of 1.5 s"
expect_pixel "$shot" $((147 + 213 + 6)) $((127 + 19 + 77 + 6)) ffffff "--scan-seconds=1.5: the speed of 2 s"
click_dialog "$dialog" $QUIT_X $QUIT_Y
wait_exit 10 "$GAME_NAME"
[ "$EXIT_CODE" -eq 0 ] || fail "Quit with switches given: exit code $EXIT_CODE"
echo "start dialog: passed"
