# Installs the Debian packages that building, running and testing need, when any is missing; sourced by run and test.
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

KIPOLO_PACKAGES=(
  cmake g++ pkg-config
  libsdl2-dev libsdl2-image-dev libvorbis-dev
  libcairo2-dev libfreetype-dev libfluidsynth-dev fluid-soundfont-gm
  fonts-noto-color-emoji fonts-comic-neue fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libegl-dev libgl1-mesa-dri
  xvfb xdotool xfonts-base xdg-utils x11-utils x11-apps imagemagick sox
  clang libclang-rt-14-dev
  libgl1 libegl1 libegl-mesa0 libglx-mesa0 xauth
  desktop-file-utils appstream dpkg-dev man-db file openbox lintian
  tuxpaint-stamps-default
  emscripten chromium nodejs npm python3
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
  wine wine64 nsis pulseaudio pulseaudio-utils
)

ensure_packages() {
  local missing=() package provided
  # A package that an installed one provides counts as there (another build of nodejs
  # that brings its own npm, say).
  provided=$(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
    awk '$1 == "ii" { for (i = 2; i <= NF; i++) { sub(/,$/, "", $i); print $i } }')
  for package in "${KIPOLO_PACKAGES[@]}"; do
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
