# The Debian packages of each purpose, and ensure_packages, which installs the missing ones of the sets a command names; sourced by the scripts.
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Building the Linux program and playing it. The asset generator runs in every build,
# the cross builds' included: it draws with cairo and FreeType from the Noto, Comic Neue
# and DejaVu fonts and sets every language's words with Pango (the renderer page's
# greeting and buttons in a rounded face per script: Comfortaa, Lemonada, Lohit
# Devanagari, Motoya L Maruberi, LXGW WenKai, NanumSquareRound), renders music with
# FluidSynth from the FluidR3_GM soundfont and cuts voices from the Tux Paint stamps'
# recordings; gettext's tools and itstool compile the catalogues and translate the help
# pages. cmake only recommends make. The game
# needs Mesa's OpenGL, xdg-open for its help and SDL's core fonts for message boxes;
# dpkg-dev and file serve cpack -G DEB.
KIPOLO_PACKAGES_BUILD=(
  cmake make g++ pkg-config
  libsdl2-dev libsdl2-image-dev libvorbis-dev libgl-dev
  libcairo2-dev libfreetype-dev libfluidsynth-dev libpango1.0-dev
  fonts-noto-color-emoji fonts-comic-neue fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  fonts-comfortaa fonts-lemonada fonts-lohit-deva fonts-motoya-l-maruberi fonts-lxgw-wenkai
  fonts-nanum-extra
  gettext itstool
  fluid-soundfont-gm tuxpaint-stamps-default
  libgl1 libglx-mesa0 libgl1-mesa-dri xdg-utils xfonts-base
  dpkg-dev file
)
# The Linux tests and benchmarks: GoogleTest and Google Benchmark, SDL's offscreen GL
# through EGL, the end-to-end tests' Xvfb, window manager, input and screenshots, and
# the package checks.
KIPOLO_PACKAGES_TESTS=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libegl1 libegl-mesa0
  xvfb xauth xdotool x11-utils x11-apps openbox imagemagick sox
  desktop-file-utils appstream man-db lintian
)
# Cross building for Windows: the compiler, the installer's toolkit, ImageMagick for the
# .ico, dpkg-source for the libraries' Debian sources.
KIPOLO_PACKAGES_WINDOWS=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
  nsis imagemagick dpkg-dev
)
# The Windows tests: Wine, and a private sound server whose sink the tests record.
KIPOLO_PACKAGES_WINDOWS_TESTS=(
  wine wine64 pulseaudio pulseaudio-utils
)
# Building the browser version (Emscripten, dpkg-source for the libraries' Debian
# sources) and serving it (scripts/serve-web).
KIPOLO_PACKAGES_WEB=(
  emscripten nodejs dpkg-dev python3
)
# The browser tests: Chromium, driven through puppeteer-core from npm.
KIPOLO_PACKAGES_WEB_TESTS=(
  chromium nodejs npm
)
# clang's libFuzzer and sanitizer runtimes; g++ brings its own sanitizers.
KIPOLO_PACKAGES_SANITIZERS=(
  clang libclang-rt-14-dev
)
KIPOLO_PACKAGE_SETS=(build tests windows windows_tests web web_tests sanitizers)

# ensure_packages SET...: installs what is missing of the named sets (build, tests, ...,
# as KIPOLO_PACKAGE_SETS lists them).
ensure_packages() {
  local wanted=() missing=() set list package provided
  for set in "$@"; do
    list="KIPOLO_PACKAGES_${set^^}"
    declare -p "$list" >/dev/null 2>&1 || { echo "error: no package set '$set'" >&2; return 2; }
    list+="[@]"
    wanted+=("${!list}")
  done
  # A package that an installed one provides counts as there (another build of nodejs
  # that brings its own npm, say).
  provided=$(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
    awk '$1 == "ii" { for (i = 2; i <= NF; i++) { sub(/,$/, "", $i); print $i } }')
  for package in $(printf '%s\n' "${wanted[@]}" | sort -u); do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" &&
       ! grep -qx -- "$package" <<<"$provided"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: not root and no sudo to install ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
