#!/bin/bash
# The real program from the start dialog into the game, ended through its close path: exit code 0 and nothing reported.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: close_path.sh KIPOLO SEND_CLOSE_REQUEST request|sigterm (runs inside xvfb-run at 640x480).
source "$(dirname "$0")/startup_lib.sh"
KIPOLO=$1
SEND_CLOSE=$2
HOW=$3
setup_work

start_kipolo "$KIPOLO" SDL_AUDIODRIVER=dummy
wait_window "$DIALOG_NAME" 20 >/dev/null
# Without a window manager the keys go to the window under the pointer.
xdotool mousemove 320 240
sleep 0.2
xdotool key Return

game=$(wait_window "$GAME_NAME" 20)
# Xvfb's renderer is llvmpipe: the renderer page comes first; its left area goes on.
sleep 1
screenshot "$WORK/page.xwd"
click 400 420
# The main menu runs on its own for a while.
sleep 2
screenshot "$WORK/menu.xwd"
changed=0
for point in "100 100" "320 240" "600 50" "400 420"; do
    read -r x y <<<"$point"
    [ "$(pixel "$WORK/page.xwd" "$x" "$y")" != "$(pixel "$WORK/menu.xwd" "$x" "$y")" ] && changed=1
done
[ "$changed" = 1 ] || fail "the screen did not change after the click on the renderer page"
alive || fail "the program ended in the game; its output: $(cat "$WORK/kipolo.log")"
[ -n "$(find_window "$GAME_NAME")" ] || fail "the game window is gone"

case "$HOW" in
    request) "$SEND_CLOSE" "$game" || fail "could not send the close request" ;;
    sigterm) kill -TERM "$KIPOLO_PID" ;;
    *) fail "unknown way to close: $HOW" ;;
esac
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after the close ($HOW); output: $(cat "$WORK/kipolo.log")"
grep -qi "problem\|error\|missing" "$WORK/kipolo.log" && fail "something was reported: $(cat "$WORK/kipolo.log")"
echo "close path ($HOW): passed"
