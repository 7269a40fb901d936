# The cross build's libraries, static, from the CMake packages that scripts/cross-deps installs.
# SPDX-License-Identifier: GPL-3.0-or-later
find_package(SDL2 CONFIG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(TIFF REQUIRED)
# A static libtiff does not name the zlib it was built with.
set_property(TARGET TIFF::TIFF APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
# SDL2_image decodes PNG and JPEG with its built-in stb decoder, yet its package still
# looks for these two libraries unless their targets exist.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(Vorbis CONFIG REQUIRED)

target_link_libraries(kipolo_sdl INTERFACE SDL2_image::SDL2_image-static SDL2::SDL2-static)
target_link_libraries(kipolo_vorbis INTERFACE Vorbis::vorbisfile)
