#!/bin/sh
# Cross-builds the component, the host stand-in, pdfsettings and the test
# suite for 64-bit Windows with mingw-w64 and runs the suite under Wine.
# Usage: scripts/test-windows.sh [BUILD_FOLDER [extra cmake options...]]
#
# The Wine prefix is made afresh in a temporary folder and removed at the
# end; the user's own prefix is never touched. It is set before the build,
# since test discovery runs the test programs at build time. GoogleTest is
# built with the cross compiler from the sources Debian installs in
# /usr/src/googletest, and CLI11 and nlohmann-json (header-only) are taken
# from their Debian packages through a folder of their own, so that the
# cross build never searches the build machine's /usr.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-windows"}
[ $# -gt 0 ] && shift
"$root/scripts/install-deps.sh" windows

deps="$build/deps"
toolchain="$root/cmake/mingw-w64.cmake"
if [ ! -f "$deps/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" >/dev/null
  cmake --build "$build/googletest" >/dev/null
  cmake --install "$build/googletest" >/dev/null
fi
mkdir -p "$deps/include" "$deps/share/cmake"
for header in CLI nlohmann; do
  ln -sfn "/usr/include/$header" "$deps/include/$header"
done
for package in CLI11 nlohmann_json; do
  rm -rf "$deps/share/cmake/$package"
  cp -r "/usr/share/cmake/$package" "$deps/share/cmake/$package"
done

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/pdfsettings-wine-XXXXXX")
export WINEPREFIX
# Wine's own diagnostics off; no Mono or Gecko installer asked for.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT INT TERM
wineboot -i >/dev/null 2>&1
# Wine links the prefix's user folders (Desktop, Documents, Templates, ...)
# to the user's home folder; tests make and remove folders below the shell
# folders, so each link becomes a folder of the prefix's own.
wineserver -w
find "$WINEPREFIX/drive_c/users" -type l | while read -r link; do
  rm "$link" && mkdir "$link"
done
# One server for the whole run, rather than one started per test program,
# and the prefix's services started now, with their output nowhere: started
# by the first test program instead, they would hold its output pipe open
# and make test discovery wait for its time-out.
wineserver -p
wine cmd /c exit >/dev/null 2>&1 </dev/null

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_FIND_ROOT_PATH="$deps" \
  -DPDFSETTINGS_TESTS=ON "$@" >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
