# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX thread
# model, for std::thread and std::mutex), for running under Wine:
#
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#
# scripts/test-windows.sh does this with the Wine prefix and the cross-built
# GoogleTest it needs. The C and C++ runtimes are linked statically, so the
# DLL and the programs need no runtime DLL beside them. Test programs and
# test discovery run through Wine (CMAKE_CROSSCOMPILING_EMULATOR), in the
# prefix that WINEPREFIX names.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PDFSETTINGS_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER ${PDFSETTINGS_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER ${PDFSETTINGS_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER ${PDFSETTINGS_MINGW_TRIPLE}-windres)

# Libraries and packages come from the cross root and from the folders the
# caller adds to CMAKE_FIND_ROOT_PATH (the cross-built GoogleTest), never
# from the build machine's own /usr.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${PDFSETTINGS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

find_program(PDFSETTINGS_WINE NAMES wine wine64)
if(PDFSETTINGS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PDFSETTINGS_WINE})
endif()
