#!/bin/bash
# The Windows build's play-through screenshots against the Linux build's at the same steps, in the regions of each screen that do not animate.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: compare_shots.sh LINUX_SHOTS WINDOWS_SHOTS
set -u
linux=$1
windows=$2
# Shot, region (WxH+X+Y of the 640x480 screen). Blocks and silhouettes are left out:
# their belt moves and their stars twinkle at random over the whole screen; of the
# sliding puzzle only the picture beside the board, since where the pieces end depends
# on which clicks came during a slide.
regions=(
    "dialog 640x480+0+0"
    "renderer_page 640x480+0+0"
    "menu 130x130+470+16"
    "menu 200x140+210+150"
    "menu 120x110+320+20"
    "slice 190x210+10+10"
    "music 130x130+10+10"
    "memory 190x210+240+240"
    "taquin 180x210+10+10"
    "tictactoe 180x210+10+10"
)
failed=0
for entry in "${regions[@]}"; do
    read -r shot region <<<"$entry"
    for file in "$linux/$shot.png" "$windows/$shot.png"; do
        [ -f "$file" ] || { echo "FAIL: no screenshot $file" >&2; exit 1; }
    done
    # Pixels more than 10% apart in colour; at most one in two hundred may differ
    # (llvmpipe on both, but Wine's GL path may round a blended edge differently).
    differing=$(compare -metric AE -fuzz 10% "$linux/$shot.png[$region]" "$windows/$shot.png[$region]" null: 2>&1)
    read -r w h _ <<<"$(tr 'x+' '  ' <<<"$region")"
    allowed=$((w * h / 200))
    if ! [[ "$differing" =~ ^[0-9]+$ ]] || [ "$differing" -gt "$allowed" ]; then
        echo "FAIL: $shot, region $region: expected at most $allowed differing pixels, got $differing" >&2
        failed=1
    fi
done
[ "$failed" = 0 ] || exit 1
echo "screenshots match: passed"
