#!/bin/sh
# Runs every fuzz target once over its seed corpus, as a regression test:
# each input must pass the target's checks. Fails on the first input that
# does not. The file-touching targets run through unprivileged.sh.
#
# Usage: fuzz/run-corpus.sh BUILD_DIR
# BUILD_DIR is a build folder for the fuzz targets (clang,
# -DPDFSETTINGS_FUZZ=ON; see fuzz/README.md). A folder that is not
# configured yet is configured so; the targets are then built there.
set -eu
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DPDFSETTINGS_FUZZ=ON -DPDFSETTINGS_TESTS=OFF
fi
cmake --build "$build" --target joboptions_fuzzer pos_text_fuzzer \
  schema_fuzzer json_fuzzer procedures_fuzzer path_fuzzer registry_fuzzer \
  regfile_fuzzer

for target in joboptions pos_text schema json regfile; do
  echo "== fuzz corpus: $target"
  "$build/fuzz/${target}_fuzzer" -runs=0 "$here/corpus/$target"
done

# The targets that write files run confined (see unprivileged.sh); their
# user must be able to read the programs and the seeds.
build=$(cd "$build" && pwd)
for target in procedures path registry; do
  echo "== fuzz corpus: $target"
  "$here/unprivileged.sh" "$build/fuzz/${target}_fuzzer" -runs=0 \
    "$here/corpus/$target"
done
