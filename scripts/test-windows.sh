#!/bin/sh
# Cross-builds the component, the host stand-in, pdfsettings and the test
# suite for 64-bit Windows with mingw-w64 and runs the suite under Wine.
# Then it builds what is shipped (scripts/windows-package.sh: a Release
# build, pdfsettings.msi and a zip, in BUILD_FOLDER/package) and tests the
# MSI under Wine: install, run, uninstall.
# Usage: scripts/test-windows.sh [BUILD_FOLDER [extra cmake options...]]
#
# BUILD_FOLDER may be relative. Without WINEPREFIX the Wine prefix is made
# afresh in a temporary folder and removed at the end. With WINEPREFIX set,
# that prefix is used and kept (made when it does not exist); its user
# folders must be folders of its own, not Wine's links to the home folder,
# since the tests make and remove folders below them. It is set before the build,
# since test discovery runs the test programs at build time. GoogleTest is
# built with the cross compiler from the sources Debian installs in
# /usr/src/googletest, and CLI11, nlohmann-json and Boost (header-only) are taken
# from their Debian packages through a folder of their own, so that the
# cross build never searches the build machine's /usr.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-windows"}
[ $# -gt 0 ] && shift
mkdir -p "$build"
build=$(cd "$build" && pwd)
"$root/scripts/install-deps.sh" windows

deps="$build/deps"
toolchain="$root/cmake/mingw-w64.cmake"
. "$root/scripts/windows-deps.sh"
if [ ! -f "$deps/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" >/dev/null
  cmake --build "$build/googletest" >/dev/null
  cmake --install "$build/googletest" >/dev/null
fi
windows_deps "$deps"

# Wine's own diagnostics off; no Mono or Gecko installer asked for.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -n "${WINEPREFIX:-}" ]; then
  mkdir -p "$WINEPREFIX"
  WINEPREFIX=$(cd "$WINEPREFIX" && pwd)
  export WINEPREFIX
  trap 'wineserver -k 2>/dev/null || true' EXIT INT TERM
  wineboot -i >/dev/null 2>&1
  wineserver -w
  links=$(find "$WINEPREFIX/drive_c/users" -type l)
  if [ -n "$links" ]; then
    echo "test-windows: the user folders of $WINEPREFIX link out of it:" >&2
    echo "$links" >&2
    echo "Replace each link with a folder, or run without WINEPREFIX." >&2
    exit 1
  fi
else
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/pdfsettings-wine-XXXXXX")
  export WINEPREFIX
  # rm -rf removes a link, never what it points to; the user folders are
  # folders of the prefix's own by then (below).
  trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT INT TERM
  wineboot -i >/dev/null 2>&1
  # Wine links the prefix's user folders (Desktop, Documents, Templates,
  # ...) to the user's home folder; tests make and remove folders below the
  # shell folders, so each link becomes a folder of the prefix's own.
  wineserver -w
  find "$WINEPREFIX/drive_c/users" -type l | while read -r link; do
    rm "$link" && mkdir "$link"
  done
fi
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

# What is shipped: the Release build, the MSI and the zip, and the MSI
# installed, run and uninstalled in this prefix.
"$root/scripts/windows-package.sh" "$build/package" --test
