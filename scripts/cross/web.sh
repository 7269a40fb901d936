# The browser target's libraries: static single-threaded WebAssembly, built with emcmake; sourced by cross-deps.
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
SOURCE_PACKAGES=(libsdl2 libsdl2-image libogg libvorbis)

TARGET_CMAKE=(emcmake cmake)

build_target() {
  local prefix=$1 src=$2
  TARGET_CMAKE+=(-DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix")
  # emcc's JavaScript tools find Debian's acorn there.
  export NODE_PATH=/usr/share/nodejs
  # A closed device's script processor may still have an audio event queued; its handler
  # would then call into the freed device (the program closes and reopens its device
  # between screens), so closing silences the handler first, as SDL already does for
  # capture.
  perl -0pi -e 's/(\n(\s*)SDL2\.audio\.scriptProcessorNode\.disconnect\(\);)/\n$2SDL2.audio.scriptProcessorNode[\x27onaudioprocess\x27] = function (e) {};$1/' \
    "$src/libsdl2/src/audio/emscripten/SDL_emscriptenaudio.c"
  grep -q "scriptProcessorNode\['onaudioprocess'\] = function (e) {};" \
    "$src/libsdl2/src/audio/emscripten/SDL_emscriptenaudio.c"
  # The page makes the audio context within the tap on Ok and keeps it for its whole life:
  # one made later, outside a tap, stays suspended in Safari. SDL takes the page's
  # context, so closing the device leaves it open.
  perl -0pi -e 's/\n\s*if \(\(SDL2\.audioContext !== undefined\) && \(SDL2\.audio === undefined\) && \(SDL2\.capture === undefined\)\) \{\s*SDL2\.audioContext\.close\(\);\s*SDL2\.audioContext = undefined;\s*\}//' \
    "$src/libsdl2/src/audio/emscripten/SDL_emscriptenaudio.c"
  if grep -q "SDL2.audioContext.close()" "$src/libsdl2/src/audio/emscripten/SDL_emscriptenaudio.c"; then
    echo "error: SDL's audio still closes the page's context" >&2
    exit 1
  fi
  install_cmake_project "$prefix" "$src/libsdl2" "$src/build-sdl2" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  # stb reads PNG and JPEG; TIFF, AVIF, JXL and WEBP would need libraries of their own.
  # Its build writes a pkg-config file for a shared library only; the static one needs
  # it just the same, and with stb it names no further libraries.
  perl -0pi -e 's/if\(SDL2IMAGE_BUILD_SHARED_LIBS\)(\s+# Only create a \.pc file)/if(TRUE)$1/' \
    "$src/libsdl2-image/CMakeLists.txt"
  install_cmake_project "$prefix" "$src/libsdl2-image" "$src/build-sdl2-image" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  # libogg's type-size checks cannot read emcc's output, so the sizes of wasm32 are given.
  install_cmake_project "$prefix" "$src/libogg" "$src/build-ogg" \
    -DHAVE_INT16_SIZE=TRUE -DINT16_SIZE=2 -DHAVE_UINT16_SIZE=TRUE -DUINT16_SIZE=2 \
    -DHAVE_U_INT16_SIZE=TRUE -DU_INT16_SIZE=2 -DHAVE_INT32_SIZE=TRUE -DINT32_SIZE=4 \
    -DHAVE_UINT32_SIZE=TRUE -DUINT32_SIZE=4 -DHAVE_U_INT32_SIZE=TRUE -DU_INT32_SIZE=4 \
    -DHAVE_INT64_SIZE=TRUE -DINT64_SIZE=8 -DHAVE_SHORT_SIZE=TRUE -DSHORT_SIZE=2 \
    -DHAVE_INT_SIZE=TRUE -DINT_SIZE=4 -DHAVE_LONG_SIZE=TRUE -DLONG_SIZE=4 \
    -DHAVE_LONG_LONG_SIZE=TRUE -DLONG_LONG_SIZE=8 -DINSTALL_DOCS=OFF
  install_cmake_project "$prefix" "$src/libvorbis" "$src/build-vorbis"
}
