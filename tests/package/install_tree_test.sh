#!/bin/bash
# Installs the build into a scratch prefix and checks the tree a desktop expects: program beside its data, launcher, menu entry, icons, metainfo, manual page, copyright.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: install_tree_test.sh BUILD_DIR SOURCE_DIR SCRATCH_DIR
set -u
build=$1 source=$2 scratch=$3
prefix=$scratch/prefix
app_id=org.kipolo.Kipolo
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$scratch" && mkdir -p "$scratch"
if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    echo "FAIL: cmake --install into $prefix failed (is the whole build done, data and icons included?)"
    exit 1
fi

for f in games/kipolo lib/kipolo/kipolo lib/kipolo/data/gfx/arrow.tga \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/man/man6/kipolo.6.gz share/doc/kipolo/copyright share/doc/kipolo/changelog.gz; do
    [ -f "$prefix/$f" ] || fail "expected $f in the install tree, found nothing"
done
[ -x "$prefix/games/kipolo" ] || fail "games/kipolo is not executable"
[ "$(head -c 4 "$prefix/lib/kipolo/kipolo" | od -An -c | tr -d ' ')" = '177ELF' ] ||
    fail "lib/kipolo/kipolo is not the ELF program"

# The program reads its data from beside itself, so every generated file must be there.
if ! diff <(cd "$build/data" && find . | sort) <(cd "$prefix/lib/kipolo/data" && find . | sort) \
        >"$scratch/data.diff"; then
    fail "lib/kipolo/data differs from the build's data folder (< build, > installed):"
    cat "$scratch/data.diff"
fi

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate rejects the metainfo"

exec_name=$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/games/$exec_name" ] || fail "the entry's Exec=$exec_name is not in games/"
# The second action starts the same program with two switches, named in every language
# of the entry.
grep -q '^Actions=switches;$' "$desktop" || fail "the entry lists no action switches: $(grep '^Actions' "$desktop")"
action=$(sed -n '/^\[Desktop Action switches\]/,/^\[/p' "$desktop")
grep -qx "Exec=$exec_name --switches=2" <<<"$action" ||
    fail "the action switches does not run $exec_name --switches=2: $(grep '^Exec' <<<"$action")"
grep -qx 'Name=Kipolo with switches' <<<"$action" || fail "the action switches has no English name: $action"
for lang in $(grep -v '^#' "$source/po/LINGUAS"); do
    grep -q "^Name\[$lang\]=." <<<"$action" || fail "the action switches has no name in $lang"
done
grep -q '^Categories=Game;KidsGame;$' "$desktop" || fail "the entry's categories are not Game;KidsGame;"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo does not give Kipolo's licence, GPL-3.0-or-later"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$icon_name.png
    if [ ! -f "$icon" ]; then
        fail "no $size px icon named $icon_name"
        continue
    fi
    # PNG signature, then the IHDR chunk's width and height as 32-bit big-endian words.
    read -r -a header <<<"$(od -An -tu1 -N24 -w24 "$icon")"
    signature="${header[*]:0:8}"
    width=$(( (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19] ))
    height=$(( (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23] ))
    [ "$signature" = "137 80 78 71 13 10 26 10" ] || fail "$icon is not a PNG"
    [ "$width x $height" = "$size x $size" ] || fail "$icon is $width x $height, expected $size x $size"
done

# Every screenshot the metainfo shows is one of the repository's docs/.
for shot in $(sed -n 's|.*<image>.*/docs/\(.*\)</image>.*|\1|p' "$metainfo"); do
    [ -f "$source/docs/$shot" ] || fail "the metainfo shows docs/$shot, which the repository lacks"
done

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/kipolo.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"

# The launcher, reached through a symlink as a distribution may link it elsewhere, runs
# the program of its own tree with the arguments given and ends with its exit code.
mkdir -p "$scratch/launcher/games" "$scratch/launcher/lib/kipolo" "$scratch/elsewhere"
cp "$prefix/games/kipolo" "$scratch/launcher/games/kipolo"
printf '#!/bin/sh\necho "ran $0 with $*"\nexit 7\n' >"$scratch/launcher/lib/kipolo/kipolo"
chmod +x "$scratch/launcher/lib/kipolo/kipolo"
ln -s "$scratch/launcher/games/kipolo" "$scratch/elsewhere/kipolo"
output=$("$scratch/elsewhere/kipolo" one "two words")
rc=$?
[ $rc -eq 7 ] || fail "the launcher ended with $rc, expected the program's 7"
[ "$output" = "ran $(readlink -f "$scratch")/launcher/games/../lib/kipolo/kipolo with one two words" ] ||
    fail "the launcher through a symlink ran: '$output'"

if [ $failures -gt 0 ]; then
    echo "$failures check(s) of the install tree in $prefix failed"
    exit 1
fi
echo "install tree in $prefix: all checks passed"
