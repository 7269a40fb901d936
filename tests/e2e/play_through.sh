#!/bin/bash
# The whole program as a child meets it: the dialog, the renderer page, every game played a little with screenshots, Escape back each time, the quit button; music, silence and effects heard.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: play_through.sh KIPOLO SHOT_FOLDER (on a 640x480 X display of its own, as with_xvfb.sh gives).
source "$(dirname "$0")/startup_lib.sh"
source "$(dirname "$0")/play_lib.sh"
KIPOLO=$1
SHOTS=$2
setup_work
mkdir -p "$SHOTS"

# --- With the music on: the dialog, the page, the menu's music, and the quit button.
start_heard "$KIPOLO"
wait_window "$DIALOG_NAME" 20 >/dev/null
xdotool mousemove 600 20
sleep 0.5
keep dialog
enter_game_window
keep menu
mark=$(audio_mark)
sleep 2
loud=$(loudest_since "$mark")
rms=$(rms_since "$mark")
above "$loud" 0.05 || fail "no music in the menu: max level $loud"
echo "the menu's music: max level $loud, RMS $rms of full scale"
play_click $MENU_QUIT_X $MENU_QUIT_Y
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "quit from the menu: exit code $EXIT_CODE"

# --- With "No Music" ticked, so that every effect is heard on silence (TaquinGame and
# TicTacToeGame play their own music all the same).
start_heard "$KIPOLO"
dialog=$(wait_window "$DIALOG_NAME" 20)
click_dialog "$dialog" $CHECKBOX_X $CHECKBOX_Y
enter_game_window
expect_silence "the menu with \"No Music\" ticked"

# Slices: the selection moves down, then the selected row slides right.
enter_game slice 375 80
expect_silence slice
mark=$(audio_mark)
play_click 236 438
play_click 342 438
sleep 0.5
keep slice
wait_sound "$mark" 5 "the beep and the slide"
leave_game

# Music: the first animal is presented, then the child answers the frog. The picture
# is taken before the answer: a right one (the frog presented, one time in five) slides
# the track.
enter_game music 528 80
sleep 3
keep music
mark=$(audio_mark)
play_click 324 219
wait_sound "$mark" 5 "the answered animal's voice"
echo "the animal's voice: max level $(loudest_since "$mark")"
leave_game

# Memory: two cards turned.
enter_game memory 312 221
expect_silence memory
mark=$(audio_mark)
play_click 88 89
play_click 186 108
sleep 0.3
keep memory
wait_sound "$mark" 5 "the card's click"
leave_game

# Blocks: clicks along the belt until one lands on a block; rows take a few seconds
# to come in and some cells are empty. The picture is taken first, while the rows are
# still in the upper part: how many rounds of clicks it takes varies from run to run.
enter_game bloc 530 215
expect_silence bloc
keep bloc
mark=$(audio_mark)
clicked=0
for round in $(seq 1 12); do
    for x in 55 144 233 322 411 500 589; do play_click $x 41; done
    [ "$(loudest_since "$mark")" != 0.000000 ] && clicked=1 && break
done
[ "$clicked" = 1 ] || fail "no block answered a click"
leave_game

# Sliding puzzle: its own music, then every slot clicked once; the pieces beside the
# hole slide into it.
enter_game taquin 370 370
mark=$(audio_mark)
sleep 1.5
loud=$(loudest_since "$mark")
above "$loud" 0.01 || fail "the sliding puzzle plays no music with \"No Music\" ticked: max level $loud"
echo "the sliding puzzle's music: max level $loud, RMS $(rms_since "$mark") of full scale"
board_before=$(board_pixels "$(shot_now taquin_before)")
for slot in 0 1 2 3 4 5 6 7 8; do
    play_click $((320 + 100 * (slot % 3))) $((140 + 100 * (slot / 3)))
    sleep 0.3
done
keep taquin
[ "$(board_pixels "$WORK/taquin.xwd")" != "$board_before" ] || fail "no piece of the puzzle moved"
leave_game

# Noughts and crosses: the player's mark in the centre cell.
mark_centre_cell tictactoe "no mark in the centre cell"

# Silhouettes: the first animal dragged onto each silhouette in turn; it stays on the
# one of its own kind, so its place in the bottom row is empty at the end.
enter_game silhouette 191 364
expect_silence silhouette
home=$(game_pixel "$(shot_now silhouette_before)" 64 414)
mark=$(audio_mark)
for target in "200 20" "340 20" "120 170" "260 170" "400 170"; do
    read -r tx ty <<<"$target"
    drag 64 414 $((tx + 75)) $((ty + 90))
    sleep 0.4
done
keep silhouette
wait_sound "$mark" 5 "the drop"
[ "$(game_pixel "$WORK/silhouette.xwd" 64 414)" != "$home" ] || fail "the animal stayed on no silhouette"
leave_game

play_click $MENU_QUIT_X $MENU_QUIT_Y
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "quit after the games: exit code $EXIT_CODE"
grep -qi "problem\|missing\|could not" "$WORK/kipolo.log" && fail "something was reported: $(cat "$WORK/kipolo.log")"

# --- No sound device (SDL finds no driver): the same games, silently, and no word of it.
start_kipolo "$KIPOLO" SDL_AUDIODRIVER=no-such-driver
enter_game_window
enter_game taquin 370 370
play_click 320 340
leave_game
enter_game music 528 80
sleep 2
play_click 324 219
leave_game
play_click $MENU_QUIT_X $MENU_QUIT_Y
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "quit without a sound device: exit code $EXIT_CODE"
grep -qi "problem\|missing\|could not\|error" "$WORK/kipolo.log" &&
    fail "a missing sound device was reported: $(cat "$WORK/kipolo.log")"
echo "play through: passed"
