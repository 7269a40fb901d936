#!/bin/bash
# The generator's shaping of each script against a reference a person has checked once: Arabic joined, Devanagari in its conjuncts, CJK in its own font.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: script_samples.sh GENERATOR REFERENCE_DIR SCRATCH_DIR
set -u
generator=$1 references=$2 scratch=$3
status=0
fail() {
    echo "FAIL: $*"
    status=1
}
rm -rf "$scratch"
"$generator" --script-samples "$scratch" || { echo "FAIL: the generator could not set the samples"; exit 1; }

# Pixels that differ by more than a quarter of the range; antialiasing may move a few.
differing() { compare -metric AE -fuzz 25% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
inked() { convert "$1" -threshold 50% -negate -format '%[fx:int(mean*w*h+0.5)]' info:; }

for script in arabic devanagari cjk; do
    ink=$(inked "$scratch/$script.png")
    [ "$ink" -gt 300 ] || fail "$script: only $ink dark pixels: no text was drawn"
    off=$(differing "$scratch/$script.png" "$references/$script.png")
    # A twentieth of the ink: the same letters, the same shapes.
    [ "$off" -le $((ink / 20)) ] || fail "$script: $off pixels differ from the reference ($ink inked)"
    echo "$script: $off of $ink inked pixels differ from the reference"
done
# Kept apart by zero-width non-joiners, the same letters look otherwise: the shaper joins
# and clusters them.
for script in arabic devanagari; do
    ink=$(inked "$scratch/$script.png")
    apart=$(differing "$scratch/$script.png" "$scratch/${script}_apart.png")
    [ "$apart" -gt $((ink / 4)) ] || fail "$script: shaped and kept apart differ in only $apart pixels"
done
exit "$status"
