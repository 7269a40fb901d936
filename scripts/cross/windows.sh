# The Windows target's libraries: static, for x86_64-w64-mingw32 (posix threads); sourced by cross-deps.
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
SOURCE_PACKAGES=(libsdl2 libsdl2-image libogg libvorbis tiff)

# The toolchain file is part of what the prefix is built from: a change to it builds again.
RECIPE_INPUTS=("$here/../cmake/mingw-w64-x86_64.cmake")
TARGET_CMAKE=(cmake -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$here/../cmake/mingw-w64-x86_64.cmake")

build_target() {
  local prefix=$1 src=$2
  TARGET_CMAKE+=(-DKIPOLO_CROSS_PREFIX="$prefix")
  install_cmake_project "$prefix" "$src/libogg" "$src/build-ogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
  install_cmake_project "$prefix" "$src/libvorbis" "$src/build-vorbis" -DBUILD_TESTING=OFF
  # TIFF with zlib alone, like the pictures the program reads.
  install_cmake_project "$prefix" "$src/tiff" "$src/build-tiff" \
    -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF \
    -Dzlib=ON -Dlibdeflate=OFF -Djpeg=OFF -Dold-jpeg=OFF -Djbig=OFF -Dlerc=OFF \
    -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF
  install_cmake_project "$prefix" "$src/libsdl2" "$src/build-sdl2" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
  # PNG and JPEG through the built-in stb decoder (the source package ships no
  # libpng or libjpeg); only the formats the program's loader asks for.
  install_cmake_project "$prefix" "$src/libsdl2-image" "$src/build-sdl2-image" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
    -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PCX=ON -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_TGA=ON -DSDL2IMAGE_TIF=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
