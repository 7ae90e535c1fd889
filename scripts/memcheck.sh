#!/bin/sh
# Runs the black-box suite (the built library loaded as a host loads it)
# under valgrind's memcheck: any memory error, and any leak that is definite,
# indirect or possible, fails the run.
#
# Usage: scripts/memcheck.sh BUILD_DIR
# BUILD_DIR holds a build without sanitizers (./scripts/test.sh makes one).
# UnloadTest.ExitWithoutTerminateCallsNothing is left out: its child
# process exits with the component still loaded on purpose, which memcheck
# rightly counts as a leak of that child.
set -eu
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
exec valgrind --quiet --tool=memcheck --leak-check=full \
  --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=99 \
  "$1/tests/blackbox_tests" \
  --gtest_filter=-UnloadTest.ExitWithoutTerminateCallsNothing
