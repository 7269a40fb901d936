#!/bin/bash
# Runs a command beside a private PulseAudio server whose one sink is a null sink; its socket, runtime folder and cookie are its own, and it is ended afterwards.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: with_pulse.sh COMMAND [ARGUMENT ...]. The command reaches the server through
# PULSE_SERVER (as Wine's sound driver does) and finds the sink's monitor, to record
# what was played with parec, in KIPOLO_PULSE_MONITOR. A user's own sound server is
# never asked: the client's configuration is a file of this run that forbids autospawn.
set -u
folder=$(mktemp -d "${TMPDIR:-/tmp}/kipolo-pulse.XXXXXX")
export XDG_RUNTIME_DIR=$folder PULSE_RUNTIME_PATH=$folder/runtime PULSE_STATE_PATH=$folder/state
export PULSE_COOKIE=$folder/cookie PULSE_CLIENTCONFIG=$folder/client.conf
export PULSE_SERVER=unix:$folder/native KIPOLO_PULSE_MONITOR=kipolo.monitor
mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
printf 'autospawn = no\n' >"$PULSE_CLIENTCONFIG"
stop() {
    pulseaudio --kill 2>/dev/null
    for _ in $(seq 50); do
        [ -e "$PULSE_RUNTIME_PATH/pid" ] || break
        sleep 0.1
    done
    rm -rf "$folder"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --use-pid-file=yes \
    --log-target="file:$folder/pulse.log" \
    -L "module-native-protocol-unix socket=$folder/native auth-anonymous=1" \
    -L "module-null-sink sink_name=kipolo rate=44100 channels=2" || {
    echo "with_pulse: the sound server did not start: $(cat "$folder/pulse.log" 2>/dev/null)" >&2
    exit 1
}
for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl set-default-sink kipolo >/dev/null || {
    echo "with_pulse: the sound server does not answer: $(cat "$folder/pulse.log")" >&2
    exit 1
}
"$@"
