#!/bin/bash
# The start dialog in a language: under LANGUAGE=LANG it shows that language's lettering, the generator's own pictures, mirrored when the language is written right to left, and Help opens that language's help page.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: dialog_language.sh KIPOLO RESOURCE_FOLDER LANG RTL(0|1) ARTIFACT_FOLDER (runs inside xvfb-run at 640x480).
# The language is asked for with LANGUAGE=LANG; under Wine (KIPOLO_RUNNER=wine) the
# caller's locale and its wineserver's give it instead, as Windows' display language,
# and Help's opening is left to Wine.
source "$(dirname "$0")/startup_lib.sh"
KIPOLO=$1
RESOURCES=$2
LANG_CODE=$3
RTL=$4
ARTIFACTS=$5
setup_work
mkdir -p "$ARTIFACTS"

if [ -n "${KIPOLO_RUNNER:-}" ]; then
    start_kipolo "$KIPOLO" SDL_AUDIODRIVER=dummy
else
    start_kipolo "$KIPOLO" SDL_AUDIODRIVER=dummy LANGUAGE="$LANG_CODE" LANG=C.UTF-8
fi
# The caption is the language's own; it keeps the name Kipolo.
dialog=""
for _ in $(seq 200); do
    dialog=$(xdotool search --onlyvisible --name "Kipolo" 2>/dev/null | head -n 1)
    [ -n "$dialog" ] && break
    alive || fail "the program ended: $(cat "$WORK/kipolo.log")"
    sleep 0.1
done
[ -n "$dialog" ] || fail "no dialog window"
caption=$(xdotool getwindowname "$dialog")
[ "$caption" != "$DIALOG_NAME" ] || fail "the caption is still the English \"$caption\""
geometry=$(window_geometry "$dialog")
[ "$geometry" = "147 127 345 226" ] || fail "dialog at x y w h = $geometry, expected 147 127 345 226"

xdotool mousemove 600 20
sleep 0.5
shot=$ARTIFACTS/dialog_$LANG_CODE.png
xwd -root -silent | convert xwd:- "$shot"

# mirror X W: a client x, or its mirror image in the 345-pixel client area.
mirror() { if [ "$RTL" = 1 ]; then echo $((345 - $1 - $2)); else echo "$1"; fi; }
# lettering NAME X Y FACE: the generator's picture, drawn over FACE with its top left at
# the screen's (X, Y), against the screenshot.
lettering() {
    local picture=$RESOURCES/$LANG_CODE/$1 expected=$WORK/expected.png crop=$WORK/crop.png w h differ
    read -r w h <<<"$(identify -format '%w %h' "$picture")"
    convert -size "${w}x$h" "xc:#$4" "$picture" -composite "$expected"
    convert "$shot" -crop "${w}x$h+$2+$3" +repage "$crop"
    differ=$(compare -metric AE -fuzz 15% "$crop" "$expected" null: 2>&1 | cut -d' ' -f1)
    [ "$differ" -le $((w * h / 50)) ] ||
        fail "$1: $differ of $((w * h)) pixels at ($2, $3) differ from the generator's picture"
    echo "$1: $differ of $((w * h)) pixels differ"
}
size() { identify -format "%$2" "$RESOURCES/$LANG_CODE/$1"; }
client_y=$((127 + 19))
for button in "text_ok.png 255" "text_quit.png 165" "text_help.png 8"; do
    read -r name x <<<"$button"
    x=$(mirror "$x" 75)
    lettering "$name" $((147 + x + (75 - $(size "$name" w)) / 2)) $((client_y + 171 + (26 - $(size "$name" h)) / 2)) e1e1e1
done
# The check box's lettering beside its box: right of it, or left of it right to left.
box_x=$(mirror 165 75)
w=$(size text_nomusic.png w)
text_x=$((box_x + 18))
[ "$RTL" = 1 ] && text_x=$((box_x + 57 - w))
lettering text_nomusic.png $((147 + text_x)) $((client_y + 137 + (24 - $(size text_nomusic.png h)) / 2)) f0f0f0
w=$(size text_caption.png w)
caption_x=6
[ "$RTL" = 1 ] && caption_x=$((345 - 6 - w))
lettering text_caption.png $((147 + caption_x)) $((127 + (19 - $(size text_caption.png h)) / 2)) d3deec
# The box itself: white inside, at the side the language reads from.
inside=$((147 + box_x + 1))
[ "$RTL" = 1 ] && inside=$((147 + box_x + 75 - 12))
[ "$(convert "$shot" -format "%[hex:p{$inside,$((client_y + 137 + 6))}]" info:)" = FFFFFF ] ||
    fail "the check box is not at the $([ "$RTL" = 1 ] && echo right || echo left) of its lettering"

# Help opens the help page of the language; Quit ends the program.
if [ -z "${KIPOLO_RUNNER:-}" ]; then
    help_x=$(($(mirror 8 75) + 37))
    click_dialog "$dialog" "$help_x" $((19 + 184))
    wait_lines "$OPENED" 1 5
    grep -q "^file://.*/data/help/$LANG_CODE/index\.html$" "$OPENED" || fail "Help opened \"$(cat "$OPENED")\""
fi
# Wine on a busy machine may drop a click on a window it has only just shown: Quit is
# clicked again while the dialog is still there after a few seconds.
dialog_shown() { xdotool search --onlyvisible --name "Kipolo" 2>/dev/null | grep -qx "$dialog"; }
for _ in 1 2 3; do
    alive && dialog_shown || break
    click_dialog "$dialog" $(($(mirror 165 75) + 37)) $((19 + 184))
    for _ in $(seq 50); do alive && dialog_shown || break; sleep 0.1; done
done
wait_exit 10 "$GAME_NAME"
[ "$EXIT_CODE" -eq 0 ] || fail "Quit: exit code $EXIT_CODE"
echo "dialog in $LANG_CODE: passed"
