#!/bin/bash
# The cross builds' deb-src list made from a machine's apt sources, one-line and deb822: which entries it carries, with which URIs, suites, components and keyrings, and that apt reads it.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: deb_src_sources_test.sh SOURCE_DIR SCRATCH_DIR
set -u
convert=$1/scripts/cross/deb-src-sources
scratch=$2
failures=0
rm -rf "$scratch"
mkdir -p "$scratch/lists/partial" "$scratch/cache/archives/partial"

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect NAME FILE_NAME: converts the source file read from the first here-document
# (fd 3) and compares with the stanzas of the second (fd 4).
expect() {
    local name=$1 file=$scratch/$2 got want
    cat <&3 >"$file"
    want=$(cat <&4)
    got=$("$convert" "$file") || { fail "$name: deb-src-sources failed"; return; }
    [ "$got" = "$want" ] || fail "$name: expected
$want
--- came:
$got"
}

# The installer's one-line list behind a mirror: its deb-src lines are not doubled, the
# DVD has no sources, backports are left out, signed-by stays and trusted=yes goes.
expect "one-line list" sources.list 3<<'SOURCES' 4<<'EXPECTED'
# deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_]/ bookworm main
deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_ - Official amd64 DVD Binary-1]/ bookworm contrib main
deb http://mirror.example.net/debian/ bookworm main non-free-firmware
deb-src http://mirror.example.net/debian/ bookworm main non-free-firmware
  deb [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg trusted=yes ] http://security.example.net/debian-security bookworm-security main  # security
deb http://mirror.example.net/debian/ bookworm-backports main
SOURCES
Types: deb-src
URIs: http://mirror.example.net/debian/
Suites: bookworm
Components: main non-free-firmware

Types: deb-src
URIs: http://security.example.net/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EXPECTED

# deb822: comments inside a stanza, several suites, a key written out in the stanza,
# a disabled stanza and one of sources alone.
expect "deb822 sources" debian.sources 3<<'SOURCES' 4<<'EXPECTED'
Types: deb
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates bookworm-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: https://proxy.example.net/debian-security
Suites: bookworm-security
Components: main
 contrib
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGKx
 -----END PGP PUBLIC KEY BLOCK-----

Enabled: no
Types: deb
URIs: http://off.example.net/debian
Suites: bookworm
Components: main

Types: deb-src
URIs: http://src.example.net/debian
Suites: bookworm
Components: main
SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: https://proxy.example.net/debian-security
Suites: bookworm-security
Components: main contrib
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGKx
 -----END PGP PUBLIC KEY BLOCK-----
EXPECTED

expect "sources alone" other.list 3<<'SOURCES' 4<<'EXPECTED'
deb-src http://deb.debian.org/debian bookworm main
SOURCES
EXPECTED

# apt reads both lists together, as cross-deps gives them to it, and would fetch the
# sources of exactly those suites and components.
"$convert" "$scratch/sources.list" "$scratch/debian.sources" >"$scratch/deb-src.sources"
uris=$(apt-get -o Dir::Etc::SourceList="$scratch/deb-src.sources" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$scratch/lists" -o Dir::Cache="$scratch/cache" -o APT::Sandbox::User="$(id -un)" \
    -o Debug::NoLocking=1 update --print-uris 2>&1)
want="http://deb.debian.org/debian/dists/bookworm-updates/main/source/Sources.xz
http://deb.debian.org/debian/dists/bookworm/main/source/Sources.xz
http://mirror.example.net/debian/dists/bookworm/main/source/Sources.xz
http://mirror.example.net/debian/dists/bookworm/non-free-firmware/source/Sources.xz
http://security.example.net/debian-security/dists/bookworm-security/main/source/Sources.xz
https://proxy.example.net/debian-security/dists/bookworm-security/contrib/source/Sources.xz
https://proxy.example.net/debian-security/dists/bookworm-security/main/source/Sources.xz"
got=$(grep -o "^'[^']*Sources[^']*'" <<<"$uris" | tr -d "'" | sort)
[ "$got" = "$want" ] || fail "apt would fetch other sources: expected
$want
--- came:
$uris"

[ "$failures" -eq 0 ] && echo "deb-src sources: passed"
[ "$failures" -eq 0 ]
