#!/bin/bash
# Ok leads to the renderer check page (Mesa renders in software here); x 639 goes on into the menu, (638, 479) opens the driver page and ends.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: renderer_page.sh KIPOLO ARTIFACT_FOLDER [DRIVER_HOST] (runs inside xvfb-run at 640x480);
# without a host the driver page is the help's own.
source "$(dirname "$0")/startup_lib.sh"
KIPOLO=$1
ARTIFACTS=$2
DRIVER_PAGE="^https://${3:-}/download\.php?name=nodriver\$"
[ -n "${3:-}" ] || DRIVER_PAGE='^file://.*/data/help/en/driver\.html$'
setup_work
mkdir -p "$ARTIFACTS"

# Ok by the mouse; the page; a click just right of the driver area goes on.
start_kipolo "$KIPOLO" SDL_AUDIODRIVER=dummy
dialog=$(wait_window "$DIALOG_NAME" 20)
click_dialog "$dialog" $OK_X $OK_Y
game=$(wait_window "$GAME_NAME" 20)
sleep 1
page=$ARTIFACTS/renderer_page.xwd
screenshot "$page"
alive || fail "the program ended on the page"
lit=0
for point in "100 100" "320 240" "400 420" "570 420" "600 50"; do
    [ "$(pixel "$page" $point)" != 000000 ] && lit=1
done
[ "$lit" = 1 ] || fail "the page shows nothing"
click 639 240
sleep 1.5
alive || fail "a click at x 639 ended the program: $(cat "$WORK/kipolo.log")"
menu=$ARTIFACTS/after_page.xwd
screenshot "$menu"
cmp -s "$page" "$menu" && fail "the page is still shown after the click at x 639"
[ -s "$OPENED" ] && fail "a click at x 639 opened: $(cat "$OPENED")"
# The menu's quit button.
click 593 447
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "menu quit: exit code $EXIT_CODE"

# Ok by the keyboard (Enter while the check box has the focus); the driver area's
# bottom right pixel opens the driver page and ends the program.
: >"$OPENED"
start_kipolo "$KIPOLO" SDL_AUDIODRIVER=dummy
dialog=$(wait_window "$DIALOG_NAME" 20)
xdotool mousemove $((147 + 100)) $((127 + 60))
xdotool key Return
game=$(wait_window "$GAME_NAME" 20)
sleep 1
click 638 479
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "driver page: exit code $EXIT_CODE"
wait_lines "$OPENED" 1 5
grep -qx -- "$DRIVER_PAGE" "$OPENED" || fail "opened \"$(cat "$OPENED")\", expected $DRIVER_PAGE"
echo "renderer page: passed"
