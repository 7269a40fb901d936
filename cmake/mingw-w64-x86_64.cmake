# Cross compiling for 64-bit Windows with Debian's mingw-w64 (posix threads); the dependency prefix comes in as KIPOLO_CROSS_PREFIX.
# SPDX-License-Identifier: GPL-3.0-or-later
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(PKG_CONFIG_EXECUTABLE ${triplet}-pkg-config CACHE FILEPATH "")

# The prefix given on the command line is searched along with the mingw sysroot, and
# only there: nothing of the build machine's own /usr may be linked by mistake.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${KIPOLO_CROSS_PREFIX})
set(CMAKE_PREFIX_PATH /)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KIPOLO_CROSS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static zlib: the sysroot holds both libz.a and an import library for zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)
set(ZLIB_LIBRARY /usr/${triplet}/lib/libz.a CACHE FILEPATH "")
set(ZLIB_INCLUDE_DIR /usr/${triplet}/include CACHE PATH "")
# Every program stands alone: no libgcc, libstdc++ or winpthread DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
