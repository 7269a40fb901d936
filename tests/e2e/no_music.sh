#!/bin/bash
# "No Music" heard through SDL's disk audio driver: the menu silent with the box ticked and not without it; TaquinGame's music either way.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: no_music.sh KIPOLO (runs inside xvfb-run at 640x480).
source "$(dirname "$0")/startup_lib.sh"
KIPOLO=$1
setup_work

# run TICK SCREEN: the program with the box ticked (1) or not (0), on the menu or in
# TaquinGame for three seconds; the captured output in $WORK/run.raw, its sox stats in
# $STATS.
run() {
    local capture=$WORK/run.raw
    rm -f "$capture"
    start_kipolo "$KIPOLO" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture"
    local dialog
    dialog=$(wait_window "$DIALOG_NAME" 20)
    [ "$1" = 1 ] && click_dialog "$dialog" $CHECKBOX_X $CHECKBOX_Y
    click_dialog "$dialog" $OK_X $OK_Y
    wait_window "$GAME_NAME" 20 >/dev/null
    sleep 0.5
    click 639 240
    sleep 0.5
    # TaquinGame's menu button. SIGTERM, which SDL turns into a quit request, ends the
    # program there, so that the capture ends in the game.
    [ "$2" = taquin ] && click 370 370
    sleep 3
    alive || fail "the program ended early: $(cat "$WORK/kipolo.log")"
    kill -TERM "$KIPOLO_PID"
    wait_exit 10
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
    # At least a second of output: the device was open and running.
    [ "$(stat -c %s "$capture" 2>/dev/null || echo 0)" -ge 176400 ] ||
        fail "no sound output captured (box $1, $2)"
    STATS=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$capture" -n stats 2>&1)
}

# stat NAME OUTPUT: the overall value of one line of sox stats.
stat_of() { awk -v name="$1" 'index($0, name) == 1 { print $(NF - 2); exit }' <<<"$2"; }

run 1 menu
[ "$(stat_of "Max level" "$STATS")" = "0.000000" ] ||
    fail "the menu with the box ticked is not silent: $STATS"

run 0 menu
rms=$(stat_of "RMS lev dB" "$STATS")
awk -v r="$rms" 'BEGIN { exit !(r > -40) }' || fail "the menu's music is missing: RMS $rms dB"

for tick in 1 0; do
    run $tick taquin
    rms=$(stat_of "RMS lev dB" "$STATS")
    awk -v r="$rms" 'BEGIN { exit !(r > -40) }' ||
        fail "TaquinGame without music (box $tick): RMS $rms dB"
done
echo "no music: passed"
