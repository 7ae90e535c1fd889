#!/bin/sh
# Builds the project and runs the pdfsettings program: for now its version
# command, which loads and starts the component.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
# Only the program and the component: the tests need more than is installed.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPDFSETTINGS_TESTS=OFF >/dev/null
cmake --build "$root/build" --target pdfsettings_cli
pdfsettings="$root/build/bin/pdfsettings"

echo "\$ pdfsettings version"
"$pdfsettings" version
