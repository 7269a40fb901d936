# The Windows target's libraries: static, for x86_64-w64-mingw32 (posix threads); sourced by cross-deps.
# shellcheck shell=bash
SOURCE_PACKAGES=(libsdl2 libsdl2-image libogg libvorbis tiff)

build_target() {
  local prefix=$1 src=$2
  echo "windows recipe: not written yet ($prefix, $src)" >&2
  return 1
}
