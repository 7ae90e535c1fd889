#!/bin/sh
# Builds the pdfsettings program and shows its main job on the settings
# files of examples/: show one, validate a valid and an invalid one, change
# a copy (in a temporary folder) with set, and diff the copy against the
# original.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
# Only the program and the component: the tests need more than is installed.
# The example's own build folder: scripts/test.sh (build/) and the README's
# install (build-release/) configure theirs otherwise, and a folder that is
# configured again one way and another is built again from nothing.
build="$root/build-example"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPDFSETTINGS_TESTS=OFF >/dev/null
cmake --build "$build" --target pdfsettings_cli
pdfsettings="$build/bin/pdfsettings"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"

# Prints the command line, runs it, and shows a non-zero exit code.
run() {
  echo
  echo "\$ pdfsettings $*"
  code=0
  "$pdfsettings" "$@" || code=$?
  [ "$code" -eq 0 ] || echo "(exit code $code)"
}

run show examples/small-screen.joboptions
run get examples/standard.joboptions ColorImageDict/QFactor
run validate examples/standard.joboptions
run validate examples/invalid-settings.joboptions

cp examples/standard.joboptions "$work/my-settings.joboptions"
copy="$work/my-settings.joboptions"
echo
echo "(a copy of examples/standard.joboptions is in $copy)"
run set "$copy" ColorImageResolution=300 Binding=/Right \
  ColorImageDict/QFactor=0.5
# Refused: the result would not be valid, and the copy stays as it was.
run set "$copy" ColorImageDepth=3
run diff examples/standard.joboptions "$copy"
