#!/bin/sh
# Builds the Debian package of pdfsettings (cpack -G DEB): always from a
# Release build, in a build folder of its own (the README's install folder,
# configured as the README configures it), installed stripped, so that the
# package never holds the debugging information of another build's
# configuration. Prints the package's path.
# Usage: scripts/package.sh [BUILD_FOLDER]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-release"}
"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPDFSETTINGS_TESTS=OFF >/dev/null
cmake --build "$build"
# cpack installs with stripping (CPACK_STRIP_FILES), the static libraries
# included (cmake/Packaging.cmake).
rm -f "$build"/pdfsettings_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
set -- "$build"/pdfsettings_*.deb
[ -f "$1" ] || { echo "$0: cpack made no package in $build" >&2; exit 1; }
echo "$1"
