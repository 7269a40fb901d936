#!/bin/bash
# A close request, SIGTERM and a focus loss answered within half a second however many mouse motions wait, and SIGTERM ending the program while it waits minimised.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: quick_answers.sh KIPOLO QUEUE_MOTIONS SEND_CLOSE_REQUEST close|sigterm|focus|background
# (on a 640x480 X display of its own without a window manager).
source "$(dirname "$0")/startup_lib.sh"
source "$(dirname "$0")/play_lib.sh"
KIPOLO=$1
QUEUE_MOTIONS=$2
SEND_CLOSE=$3
HOW=$4
setup_work
SHOTS=$WORK/shots
mkdir -p "$SHOTS"
# SDL queues every pointer motion as an event of its own; a mouse reporting at 125 Hz
# gives this many in 24 seconds.
MOTIONS=3000
# The answer may take this long: a frame is 14 ms, and the end of the program
# releases the screen, its music and the window.
LIMIT_MS=500

now_ms() { date +%s%3N; }

# answered START_MS WHAT COMMAND...: polls COMMAND every 10 ms until it succeeds,
# prints how long WHAT took since START_MS and fails when that was more than
# LIMIT_MS; gives up after a minute.
answered() {
    local start=$1 what=$2 took
    shift 2
    until "$@"; do
        [ $(($(now_ms) - start)) -gt 60000 ] && fail "$what: still waiting after 60 s"
        sleep 0.01
    done
    took=$(($(now_ms) - start))
    printf '%s: %d.%03d s\n' "$what" $((took / 1000)) $((took % 1000))
    [ "$took" -le "$LIMIT_MS" ] || fail "$what took $took ms, more than $LIMIT_MS ms"
}

ended() { ! alive; }

minimised() { xprop -id "$game" WM_STATE 2>/dev/null | grep -q "window state: Iconic"; }

# ends_at_once WHAT: the program, told to end just now, ends within the limit with
# exit code 0 and nothing reported.
ends_at_once() {
    answered "$1" "$2" ended
    wait_exit 1
    [ "$EXIT_CODE" -eq 0 ] || fail "$2: exit code $EXIT_CODE; output: $(cat "$WORK/kipolo.log")"
    grep -qi "problem\|error\|missing" "$WORK/kipolo.log" && fail "$2: something was reported: $(cat "$WORK/kipolo.log")"
}

# Another program's window, to hand the focus to. Mapped before the window manager
# starts, it is managed once the manager has taken over the screen (a window mapped
# while the manager starts up may stay unmapped).
xlogo -geometry 100x100+0+0 >"$WORK/xlogo.log" 2>&1 &
OTHER_PID=$!
trap 'kill "$OTHER_PID" 2>/dev/null; cleanup' EXIT
other=""
for _ in $(seq 100); do
    other=$(find_window xlogo)
    [ -n "$other" ] && break
    sleep 0.1
done
[ -n "$other" ] || fail "no window of xlogo: $(cat "$WORK/xlogo.log")"
start_window_manager
for _ in $(seq 100); do
    xprop -id "$other" WM_STATE 2>/dev/null | grep -q "window state: Normal" && break
    sleep 0.1
done
xprop -id "$other" WM_STATE 2>/dev/null | grep -q "window state: Normal" ||
    fail "the window manager did not take xlogo's window over"

start_kipolo "$KIPOLO" SDL_AUDIODRIVER=dummy
dialog_ok
game=$(wait_window "$GAME_NAME" 20)
play_anyway
alive || fail "the program ended in the menu: $(cat "$WORK/kipolo.log")"

if [ "$HOW" != background ]; then
    "$QUEUE_MOTIONS" "$MOTIONS" 600 20 || fail "could not move the pointer"
fi
start=$(now_ms)
case "$HOW" in
    close)
        "$SEND_CLOSE" "$game" || fail "could not send the close request"
        ends_at_once "$start" "close request after $MOTIONS motions"
        ;;
    sigterm)
        kill -TERM "$KIPOLO_PID"
        ends_at_once "$start" "SIGTERM after $MOTIONS motions"
        ;;
    focus | background)
        xdotool windowactivate "$other" || fail "could not hand the focus to another window"
        answered "$start" "minimised on a focus loss ($HOW)" minimised
        # In the background the program waits for its window to come back, and a quit
        # request ends that wait.
        sleep 0.5
        alive || fail "the program ended in the background: $(cat "$WORK/kipolo.log")"
        start=$(now_ms)
        kill -TERM "$KIPOLO_PID"
        ends_at_once "$start" "SIGTERM while minimised ($HOW)"
        ;;
    *) fail "unknown case: $HOW" ;;
esac
echo "quick answers ($HOW): passed"
