# The browser target's libraries: static WebAssembly with pthreads, built with emcmake; sourced by cross-deps.
# shellcheck shell=bash
SOURCE_PACKAGES=(libsdl2 libsdl2-image libogg libvorbis)

build_target() {
  local prefix=$1 src=$2
  echo "web recipe: not written yet ($prefix, $src)" >&2
  return 1
}
