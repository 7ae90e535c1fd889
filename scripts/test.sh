#!/bin/sh
# Builds the project with its tests and runs the whole suite.
# Usage: scripts/test.sh [BUILD_FOLDER [extra cmake options...]]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-test"}
[ $# -gt 0 ] && shift
"$root/scripts/install-deps.sh" all
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPDFSETTINGS_TESTS=ON "$@" >/dev/null
cmake --build "$build"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "$build" --output-on-failure -j "$jobs"
