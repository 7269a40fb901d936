#!/bin/bash
# Builds the Debian package with cpack, checks its control data and contents, installs it with apt, plays the installed program under Xvfb up to its quit button, and removes it.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: deb_test.sh BUILD_DIR SCRATCH_DIR "LANGUAGES"
set -u
build=$1 scratch=$2 languages=$3
here=$(dirname "$(readlink -f "$0")")
app_id=org.kipolo.Kipolo
apt_options=(-y -q -o DPkg::Lock::Timeout=120)

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif sudo -n true 2>/dev/null; then
    sudo=(sudo -n)
else
    echo "SKIP: installing a package needs root or password-less sudo"
    exit 77
fi

fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch/out"
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack could not build the package"; }
debs=("$scratch"/out/kipolo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one kipolo_*.deb in $scratch/out, found: ${debs[*]}"
deb=${debs[0]}
echo "built $(basename "$deb")"
dpkg-deb -I "$deb"

[ "$(dpkg-deb -f "$deb" Package)" = kipolo ] || fail "the package is not named kipolo"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
depends=$(dpkg-deb -f "$deb" Depends)

# The dependencies are those of the libraries the program is linked with: each library
# it needs directly belongs to a package that Depends names. SDL opens libGL.so.1 at
# run time, so libgl1 is named too.
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
dpkg-deb -x "$deb" "$scratch/contents"
needed=$(objdump -p "$scratch/contents/usr/lib/kipolo/kipolo" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "the packaged program names no libraries: is it the real program?"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for lib in $needed libGL.so.1; do
    owner=$(dpkg-query -S "*/$multiarch/$lib" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no installed package holds $lib, which the program needs"
    grep -qxF "$owner" <<<"$depends_names" ||
        fail "the program needs $lib from $owner, but Depends is: $depends"
done

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$scratch/contents.txt"
for path in ./usr/games/kipolo ./usr/lib/kipolo/kipolo ./usr/lib/kipolo/data/gfx/arrow.tga \
            ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
            ./usr/share/icons/hicolor/16x16/apps/$app_id.png \
            ./usr/share/icons/hicolor/256x256/apps/$app_id.png ./usr/share/man/man6/kipolo.6.gz \
            ./usr/share/doc/kipolo/copyright ./usr/share/doc/kipolo/changelog.gz; do
    grep -qxF "$path" "$scratch/contents.txt" || fail "the package lacks $path"
done
# The menu entry and the metainfo speak every language of the catalogues.
entry=$scratch/contents/usr/share/applications/$app_id.desktop
packaged_metainfo=$scratch/contents/usr/share/metainfo/$app_id.metainfo.xml
for lang in $languages; do
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$lang\]=." "$entry" || fail "the desktop entry has no $key[$lang]"
    done
    grep -qx "Name\[$lang\]=Kipolo" "$entry" || fail "the desktop entry's $lang name is not Kipolo"
    grep -q "<summary xml:lang=\"$lang\">" "$packaged_metainfo" || fail "the metainfo has no summary in $lang"
done
outside=$(grep -v '^\./usr/' "$scratch/contents.txt" | grep -vxF './' | grep -vxF './usr/')
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"

# The copyright file is machine-readable: it names its format, and every licence that a
# Files paragraph names has a paragraph of its own with its text.
copyright=$scratch/contents/usr/share/doc/kipolo/copyright
head -n 1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file does not start with the machine-readable format's Format line"
licences=$(awk '/^Files:/ { files = 1 } /^$/ { files = 0 }
                /^License:/ { sub(/^License: */, ""); if (files) print "used " $0; else print "text " $0 }' "$copyright")
for used in $(sed -n 's/^used //p' <<<"$licences" | sed 's/ and /\n/g; s/ or /\n/g' | sort -u); do
    grep -qxF "text $used" <<<"$licences" || fail "the copyright file names $used but gives no text for it"
done
grep -q '^License: GPL-3+$' "$copyright" || fail "the copyright file does not give Kipolo's GPL-3+"
if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 ||
        { cat "$scratch/lintian.log"; fail "lintian reports errors in the package"; }
    echo "lintian: no errors"
fi

remove_package() {
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge "${apt_options[@]}" kipolo \
        >"$scratch/purge.log" 2>&1
}
trap remove_package EXIT
# apt reads a local package as its sandbox user: give it a copy it can reach.
apt_dir=$(mktemp -d /tmp/kipolo-deb.XXXXXX)
chmod 755 "$apt_dir"
cp "$deb" "$apt_dir/"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install --reinstall "${apt_options[@]}" "$apt_dir/$(basename "$deb")" >"$scratch/install.log" 2>&1
rc=$?
rm -rf "$apt_dir"
[ $rc -eq 0 ] || { cat "$scratch/install.log"; fail "apt-get install of the package failed"; }
[ -x /usr/games/kipolo ] || fail "/usr/games/kipolo, the launcher on a user's PATH, is missing after installing"

bash "$here/../e2e/with_xvfb.sh" timeout -k 10 150 bash "$here/play_installed.sh" /usr/games/kipolo
rc=$?
[ $rc -eq 0 ] || fail "the installed program, started from the launcher and quit from its menu, ended with $rc, expected 0"

remove_package || { cat "$scratch/purge.log"; fail "apt-get purge kipolo failed"; }
trap - EXIT
[ ! -e /usr/games/kipolo ] && [ ! -e /usr/lib/kipolo ] || fail "files of the package are left after purging it"
echo "package built, installed, played and removed"
