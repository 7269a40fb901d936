#!/bin/bash
# The whole program played with two switches, Space and Enter only: from the menu into every game, real moves there, Home back each time, and the door; the ring seen where it should be in the screenshots.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: switch_play_through.sh KIPOLO SHOT_FOLDER (on a 640x480 X display of its own, as with_xvfb.sh gives).
# From outside the program its games' state cannot be read, so no game is won here:
# each is played a move or two and the move is seen on the screen. The in-process
# switch player wins them all.
source "$(dirname "$0")/startup_lib.sh"
source "$(dirname "$0")/play_lib.sh"
KIPOLO=$1
SHOTS=$2/switches
setup_work
mkdir -p "$SHOTS"

# The menu's choices in the order the highlight visits them (reading order), and the
# home button's corner of each game.
MENU_ORDER=(slice music memory bloc silhouette taquin tictactoe)
declare -A HOME_AT=([slice]="592 8" [music]="592 8" [memory]="592 432" [bloc]="600 8"
    [taquin]="592 8" [tictactoe]="592 8" [silhouette]="592 8")

# switch KEY: a switch's press, held 80 ms as a child's, then a rest of 0.25 s.
switch() {
    xdotool keydown "$1"
    sleep 0.08
    xdotool keyup "$1"
    sleep 0.25
}
step() { switch space; }
choose() { switch Return; }

# ring_at FILE X Y W H: whether the ring stands along the left edge of the rectangle:
# its light band (0 to 8 pixels outside the edge as it pulses) and its dark edges, in
# their own colours, in nearly every line of the strip beside it. A ring on another
# choice may cross the strip, but only a few of its lines.
ring_at() {
    local x=$(($2 - 11)) w=11
    [ "$x" -lt 0 ] && w=$((w + x)) && x=0
    convert "xwd:$1" -crop "${w}x$5+$(at_x "$x")+$(at_y "$3")" +repage txt:- 2>/dev/null |
        awk -F'[(),: ]+' -v lines="$5" 'function near(v, to) { return v - to <= 12 && to - v <= 12 }
            NR > 1 {
                if (near($3, 255) && near($4, 243) && near($5, 140)) light[$2] = 1
                if (near($3, 20) && near($4, 15) && near($5, 56)) dark[$2] = 1 }
            END { for (y in light) if (y in dark) both++
                  exit !(both * 4 >= lines * 3) }'
}

# expect_ring NAME X Y W H WHAT: a screenshot kept as NAME shows the ring there.
expect_ring() {
    keep "$1"
    ring_at "$WORK/$1.xwd" "$2" "$3" "$4" "$5" || fail "$CURRENT_GAME: no ring on $6"
}

home_lit() {
    read -r hx hy <<<"${HOME_AT[$CURRENT_GAME]}"
    ring_at "$(shot_now home_check)" "$hx" "$hy" 40 40
}

# while_home_lit TRIES WHY [ACTION...]: while the ring is on Home, ACTION (if any),
# then a quarter of a second; fails with WHY after TRIES of them.
while_home_lit() {
    local tries=$1 why=$2
    shift 2
    while home_lit; do
        [ "$tries" -gt 0 ] || fail "$CURRENT_GAME: $why"
        "$@"
        sleep 0.25
        tries=$((tries - 1))
    done
}

# wait_until_offered SECONDS: while a game offers nothing but Home (a presentation,
# rows still coming in), the ring rests there; once its choices come, it goes to the
# first of them by itself, so no Space is pressed meanwhile.
wait_until_offered() { while_home_lit $(($1 * 4)) "nothing but Home was offered for $1 s"; }

# off_home: Space until the ring is on something of the game's, where any choice
# will do (choosing Home would leave the game).
off_home() { while_home_lit 40 "the ring stayed on Home" step; }

# Steps to Home, chooses it, and expects the menu back.
go_home() {
    local presses=0
    until home_lit; do
        if [ "$presses" -ge 80 ]; then
            keep "$CURRENT_GAME"_no_home
            fail "$CURRENT_GAME: Home never lit after $presses presses of Space"
        fi
        step
        presses=$((presses + 1))
    done
    read -r hx hy <<<"${HOME_AT[$CURRENT_GAME]}"
    expect_ring "$CURRENT_GAME"_home "$hx" "$hy" 40 40 Home
    choose
    sleep 1
    alive || fail "the program ended on Home in $CURRENT_GAME: $(cat "$WORK/kipolo.log")"
    local same
    same=$(menu_likeness "$(shot_now "$CURRENT_GAME"_left)")
    [ "$same" -ge 8 ] || fail "Home in $CURRENT_GAME did not bring the menu back ($same of 9 points)"
    echo "$CURRENT_GAME: Home after $presses presses of Space"
}

# enter NAME: from the menu's first choice, Space to the game's button and Enter.
enter() {
    local i
    CURRENT_GAME=$1
    for i in "${!MENU_ORDER[@]}"; do
        [ "${MENU_ORDER[$i]}" = "$1" ] && break
        step
    done
    choose
    sleep 1
    alive || fail "the program ended on entering $1: $(cat "$WORK/kipolo.log")"
    [ "$(menu_likeness "$(shot_now "$1"_entered)")" -le 3 ] || fail "the $1 button left the menu on screen"
}

# board_points FILE POINTS...: the pixels at the game's screen points "x,y".
board_points() {
    local file=$1 p
    shift
    for p in "$@"; do printf '%s ' "$(game_pixel "$file" "${p%,*}" "${p#*,}")"; done
}

KIPOLO_ARGS=--switches=2 start_kipolo "$KIPOLO"
# The start dialog's Ok is its default button: Enter (the pointer is put on the
# dialog first, since without a window manager the keys go to the window under it;
# it moves no more after that). The renderer page, which this display's software
# renderer brings, lets a switch play anyway.
dialog_ok
wait_window "$GAME_NAME" 20 >/dev/null
sleep 1.5
keep renderer_page
choose
sleep 1.5
alive || fail "the program ended on the renderer page: $(cat "$WORK/kipolo.log")"
MENU_SIGNATURE=$(menu_signature "$(shot_now menu_start)")
CURRENT_GAME=menu

# The menu's first choice is lit: the slice game's button.
expect_ring menu_first 300 19 150 121 "the menu's first button"

# Slices: a row chosen (the ring goes to its two turns), then its left turn; the row
# slides.
enter slice
sleep 0.5
before=$(board_points "$(shot_now slice_before)" 320,360 220,360 420,360)
choose
sleep 0.3
choose
sleep 1.5
keep slice
[ "$(board_points "$WORK/slice.xwd" 320,360 220,360 420,360)" != "$before" ] || fail "slice: the row did not turn"
go_home

# Listen and repeat: the animals are offered once the presentation is over; the
# first one answered, the game takes it (its voice plays, and it offers no animal
# until the voice has ended: the ring goes to Home).
enter music
wait_until_offered 30
expect_ring music_turn 8 155 128 128 "the first animal in the child's turn"
choose
sleep 0.3
home_lit || fail "music: the answer was not taken (the animals are still offered)"
keep music
go_home

# Memory: the first card down turned, then the next one.
enter memory
sleep 0.5
before=$(shot_now memory_before)
choose
sleep 0.3
choose
sleep 0.5
keep memory
cmp -s <(convert "xwd:$before" -crop 560x440+20+20 rgb:-) <(convert "xwd:$WORK/memory.xwd" -crop 560x440+20+20 rgb:-) &&
    fail "memory: no card turned"
go_home

# Blocks: once a row has come in, its first block chosen and the next one.
enter bloc
wait_until_offered 30
keep bloc_offered
choose
sleep 0.3
step
off_home
choose
sleep 0.3
keep bloc
go_home

# Silhouettes: the first animal lifted (it leaves its place with the pointer, to the
# first shadow) and dropped there.
enter silhouette
sleep 0.5
home=$(game_pixel "$(shot_now silhouette_before)" 64 414)
choose
sleep 0.6
keep silhouette_lifted
[ "$(game_pixel "$WORK/silhouette_lifted.xwd" 64 414)" != "$home" ] || fail "silhouette: the animal was not lifted"
choose
sleep 1
keep silhouette
go_home

# Sliding puzzle: the first piece beside the hole slides into it.
enter taquin
sleep 1
board_before=$(board_pixels "$(shot_now taquin_before)")
choose
sleep 1
keep taquin
[ "$(board_pixels "$WORK/taquin.xwd")" != "$board_before" ] || fail "taquin: no piece moved"
go_home

# Noughts and crosses: the child's mark in the first free cell, the top left one.
enter tictactoe
sleep 1
before=$(game_pixel "$(shot_now tictactoe_before)" 310 140)
expect_ring tictactoe_first 260 90 100 100 "the first cell"
choose
sleep 0.8
keep tictactoe
[ "$(game_pixel "$WORK/tictactoe.xwd" 310 140)" != "$before" ] || fail "tictactoe: no mark in the first cell"
go_home

# The door: the menu's last choice, after the seven games' buttons.
for _ in "${MENU_ORDER[@]}"; do step; done
expect_ring door 551 420 84 55 "the door"
choose
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "the door: exit code $EXIT_CODE"
grep -qi "problem\|missing\|could not" "$WORK/kipolo.log" && fail "something was reported: $(cat "$WORK/kipolo.log")"
echo "switch play through: passed"
