#!/bin/sh
# Runs every fuzz target once over its seed corpus, as a regression test:
# each input must pass the target's checks. Fails on the first input that
# does not.
#
# Usage: fuzz/run-corpus.sh BUILD_DIR
# BUILD_DIR is a build folder configured with clang and -DPDFSETTINGS_FUZZ=ON
# (see fuzz/README.md); the targets are built there first.
set -eu
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$1
here=$(cd "$(dirname "$0")" && pwd)

cmake --build "$build" --target joboptions_fuzzer pos_text_fuzzer

for target in joboptions pos_text; do
  echo "== fuzz corpus: $target"
  "$build/fuzz/${target}_fuzzer" -runs=0 "$here/corpus/$target"
done
