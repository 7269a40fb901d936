#!/bin/bash
# Runs one fuzz target for a bounded time over its seeds and a work corpus; a finding fails the run and names the input that reproduces it.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: run_fuzz.sh TARGET_BINARY SECONDS SEED_DIR WORK_DIR MAX_LEN [LIBFUZZER_OPTION...]
# Every seed first runs once whole under the options given. The fuzzing then cuts its
# inputs, seeds included, to MAX_LEN bytes (0: as long as the longest seed). The work
# corpus starts empty in WORK_DIR/corpus; with KIPOLO_FUZZ_CORPUS_ROOT set it is that
# folder's TARGET_BINARY-named one, kept from run to run. The seeds are only read.
set -u
binary=$1 seconds=$2 seeds=$3 work=$4 max_len=$5
shift 5
name=$(basename "$binary")
if [ -n "${KIPOLO_FUZZ_CORPUS_ROOT:-}" ]; then
    corpus=$KIPOLO_FUZZ_CORPUS_ROOT/$name
else
    corpus=$work/corpus
    rm -rf "$corpus"
fi
rm -rf "$work/artifacts"
mkdir -p "$corpus" "$work/artifacts"

# Undefined behaviour stops the target like a crash, so that libFuzzer keeps the input.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Freed blocks leave the quarantine soon, so that a large picture freed does not count
# towards the memory limit of the next input. A request no allocator could meet (a
# PCX header's negative bytes per line, taken as a size) returns null, as the C
# library's calloc does and the decoders check; left to stop the run, it would hide
# what follows. Blocks that could be had but are too large still stop it, through
# -malloc_limit_mb.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$(dirname "$(readlink -f "$0")")/lsan.supp:print_suppressions=0

# fail LOG WHAT: prints the report of LOG and the inputs that reproduce it, and ends the run.
fail() {
    # The report without libFuzzer's per-input progress lines.
    grep -v '^#[0-9]' "$1" | tail -n 120
    for artifact in "$work"/artifacts/*; do
        [ -e "$artifact" ] && echo "FINDING: $artifact; reproduce with:" \
            "UBSAN_OPTIONS=$UBSAN_OPTIONS LSAN_OPTIONS=$LSAN_OPTIONS $binary $artifact"
    done
    echo "FAIL: $name $2 (whole log: $1)"
    exit 1
}

"$binary" -timeout=30 "$@" -artifact_prefix="$work/artifacts/" "$seeds"/* >"$work/seeds.log" 2>&1 ||
    fail "$work/seeds.log" "failed on a seed run whole"
echo "$name: every seed of $seeds ran whole"

length=()
[ "$max_len" -gt 0 ] && length=(-max_len="$max_len")
"$binary" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 "${length[@]}" "$@" \
    -artifact_prefix="$work/artifacts/" "$corpus" "$seeds" >"$work/fuzz.log" 2>&1
rc=$?
grep -E '^(stat::|Done|INFO: (Seed|seed))' "$work/fuzz.log"
[ $rc -ne 0 ] && fail "$work/fuzz.log" "ended with $rc after at most $seconds s"
echo "$name: no finding in $seconds s ($(ls "$corpus" | wc -l) inputs in the work corpus $corpus)"
