# Steps of the play-through tests: into the game window, in and out of a game, drags, screenshots kept as PNG, and the sound heard through SDL's disk driver or a sound server's monitor.
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced after startup_lib.sh; SCALE, LEFT and TOP map the 640x480 screen of the game
# onto the display (1, 0, 0 unless a test sets them).

SCALE=${SCALE:-1}
LEFT=${LEFT:-0}
TOP=${TOP:-0}
MENU_QUIT_X=593
MENU_QUIT_Y=447
# Points inside the menu's buttons and title, where the menu always looks the same.
MENU_POINTS=("375 80" "528 80" "312 221" "530 215" "593 447" "370 370" "528 355" "191 364" "60 190")

# Game screen pixels to display pixels.
at_x() { echo $((LEFT + $1 * SCALE)); }
at_y() { echo $((TOP + $1 * SCALE)); }

# play_click X Y: a click at a point of the game's screen.
play_click() { click "$(at_x "$1")" "$(at_y "$2")"; }

# drag X1 Y1 X2 Y2: the button pressed at one point of the game's screen, the mouse
# moved with it held, and released at the other.
drag() {
    xdotool mousemove "$(at_x "$1")" "$(at_y "$2")"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mousemove "$(at_x $((($1 + $3) / 2)))" "$(at_y $((($2 + $4) / 2)))"
    sleep 0.1
    xdotool mousemove "$(at_x "$3")" "$(at_y "$4")"
    sleep 0.15
    xdotool mouseup 1
}

# shot_now NAME: a screenshot in the work folder; prints its path.
shot_now() {
    screenshot "$WORK/$1.xwd"
    echo "$WORK/$1.xwd"
}

# keep NAME: a screenshot in the work folder, and as SHOTS/NAME.png for people.
keep() {
    shot_now "$1" >/dev/null
    convert "xwd:$WORK/$1.xwd" "$SHOTS/$1.png" || fail "could not keep the screenshot $1"
}

# game_pixel FILE X Y: the pixel that shows the game's screen point (X, Y).
game_pixel() { pixel "$1" "$(at_x "$2")" "$(at_y "$3")"; }

menu_signature() {
    local point
    for point in "${MENU_POINTS[@]}"; do
        read -r x y <<<"$point"
        printf '%s ' "$(game_pixel "$1" "$x" "$y")"
    done
}

# near A B: two rrggbb colours within 16 of each other in every channel.
near() {
    local i d
    for i in 0 2 4; do
        d=$((16#${1:$i:2} - 16#${2:$i:2}))
        [ "${d#-}" -le 16 ] || return 1
    done
}

# menu_likeness FILE: how many of the menu's points show what the menu showed. A
# button the mouse was on may keep a zoom a hair off 1, which shifts its colours a
# little.
menu_likeness() {
    local now=($(menu_signature "$1")) menu=($MENU_SIGNATURE) same=0 i
    for i in "${!menu[@]}"; do near "${now[$i]}" "${menu[$i]}" && same=$((same + 1)); done
    echo "$same"
}

park() { xdotool mousemove "$(at_x 637)" "$(at_y 3)"; }

# Ok on the start dialog, by Enter.
dialog_ok() {
    local dialog
    dialog=$(wait_window "$DIALOG_NAME" 20)
    read -r wx wy w h <<<"$(window_geometry "$dialog")"
    # Without a window manager the keys go to the window under the pointer.
    xdotool mousemove $((wx + w - 20)) $((wy + 60))
    sleep 0.2
    xdotool key Return
}

# mark_centre_cell NAME MESSAGE: into noughts and crosses, a mark placed in the centre
# cell and kept as NAME, back to the menu; fails with MESSAGE when the cell stays as
# it was. The menu's button is pressed beside the board, so that the press does not
# place a mark already.
mark_centre_cell() {
    local before
    enter_game tictactoe 585 350
    before=$(game_pixel "$(shot_now tictactoe_before)" 410 240)
    play_click 410 240
    sleep 0.8
    keep "$1"
    [ "$(game_pixel "$WORK/$1.xwd" 410 240)" != "$before" ] || fail "$2"
    leave_game
}

# On from the renderer page ("Play anyway", below the menu's buttons) into the menu;
# keeps the page and learns the menu's look.
play_anyway() {
    sleep 1.5
    keep renderer_page
    play_click 400 460
    park
    sleep 1.5
    alive || fail "the program ended on the renderer page: $(cat "$WORK/kipolo.log")"
    MENU_SIGNATURE=$(menu_signature "$(shot_now menu_start)")
}

# From the start dialog through the renderer page into the menu.
enter_game_window() {
    dialog_ok
    wait_window "$GAME_NAME" 20 >/dev/null
    play_anyway
}

# enter_game NAME X Y: a click on the menu's button; the game must have replaced the menu.
enter_game() {
    CURRENT_GAME=$1
    play_click "$2" "$3"
    park
    sleep 1
    alive || fail "the program ended on entering $1: $(cat "$WORK/kipolo.log")"
    [ "$(menu_likeness "$(shot_now "$1_entered")")" -le 3 ] || fail "the $1 button left the menu on screen"
}

# Escape held for a few frames; the menu must be back.
leave_game() {
    park
    xdotool keydown Escape
    sleep 0.1
    xdotool keyup Escape
    sleep 1
    alive || fail "the program ended on leaving $CURRENT_GAME: $(cat "$WORK/kipolo.log")"
    local same
    same=$(menu_likeness "$(shot_now "$CURRENT_GAME"_left)")
    [ "$same" -ge 8 ] || fail "Escape in $CURRENT_GAME did not bring the menu back ($same of 9 points)"
}

# start_heard BINARY [VAR=VALUE ...]: the program started with what it plays captured
# in $WORK/audio.raw, 16-bit stereo at 44.1 kHz. Where KIPOLO_PULSE_MONITOR names the
# monitor of a PulseAudio sink (tests/windows/with_pulse.sh), the program keeps its own
# sound driver and parec records that monitor; the file then grows while a stream
# plays. Otherwise SDL's disk driver writes the file, which grows as the device plays
# and starts again when the program reopens its sound device (whenever the last
# sound of a screen is gone and the next screen's first one is made). KIPOLO_HEAR=pulse
# asks for the monitor.
start_heard() {
    local binary=$1
    shift
    if [ -z "${KIPOLO_PULSE_MONITOR:-}" ]; then
        [ "${KIPOLO_HEAR:-}" = pulse ] && fail "no sound server's monitor to record: run inside with_pulse.sh"
        start_kipolo "$binary" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" "$@"
        return
    fi
    stop_recording
    rm -f "$WORK/audio.raw"
    parec --device="$KIPOLO_PULSE_MONITOR" --format=s16le --rate=44100 --channels=2 \
        --latency-msec=20 >"$WORK/audio.raw" 2>"$WORK/parec.log" &
    RECORDER_PID=$!
    start_kipolo "$binary" "$@"
}

stop_recording() {
    [ -n "${RECORDER_PID:-}" ] && kill "$RECORDER_PID" 2>/dev/null && wait "$RECORDER_PID" 2>/dev/null
    RECORDER_PID=""
}

audio_mark() {
    local size
    size=$(stat -c %s "$WORK/audio.raw" 2>/dev/null || echo 0)
    echo $((size / 4 * 4))
}

# sox_since MARK NAME: one overall figure of sox's stats ("Max level", "RMS lev dB")
# of what was played since MARK; nothing when nothing was.
sox_since() {
    local size start=$1
    size=$(audio_mark)
    [ "$size" -lt "$start" ] && start=0
    [ "$size" -gt "$start" ] || return 0
    tail -c +$((start + 1)) "$WORK/audio.raw" | head -c $((size - start)) |
        sox -t raw -r 44100 -e signed -b 16 -c 2 - -n stats 2>&1 |
        awk -v name="$2" 'index($0, name) == 1 { print $(NF - 2); exit }'
}

# loudest_since MARK: sox's max level (0..1) of what was played since MARK.
loudest_since() {
    local loud
    loud=$(sox_since "$1" "Max level")
    echo "${loud:-0.000000}"
}

# rms_since MARK: the RMS level (0..1 of full scale) of what was played since MARK.
rms_since() {
    sox_since "$1" "RMS lev dB" | awk '{ printf "%.4f\n", $1 == "-inf" ? 0 : 10 ^ ($1 / 20) } END { if (NR == 0) print "0.0000" }'
}

above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# wait_sound MARK SECONDS WHAT: waits until something was heard since MARK.
wait_sound() {
    local tries=$(($2 * 4)) loud
    while [ "$tries" -gt 0 ]; do
        loud=$(loudest_since "$1")
        above "$loud" 0.01 && return 0
        sleep 0.25
        tries=$((tries - 1))
    done
    fail "$CURRENT_GAME: no sound of $3 within $2 s"
}

# expect_silence NAME: half a second without a sound, before any move.
expect_silence() {
    local mark loud
    mark=$(audio_mark)
    sleep 0.5
    loud=$(loudest_since "$mark")
    [ "$loud" = 0.000000 ] || fail "$1 plays something before any move: max level $loud"
}

# board_pixels FILE: the sliding puzzle's nine pieces, two points each.
board_pixels() {
    local slot
    for slot in 0 1 2 3 4 5 6 7 8; do
        printf '%s %s ' "$(game_pixel "$1" $((300 + 100 * (slot % 3))) $((120 + 100 * (slot / 3))))" \
            "$(game_pixel "$1" $((340 + 100 * (slot % 3))) $((160 + 100 * (slot / 3))))"
    done
}
