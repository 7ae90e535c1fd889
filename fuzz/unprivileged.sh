#!/bin/sh
# Runs a file-touching fuzz target confined to a fresh temporary folder:
# HOME, the XDG variables, TMPDIR and the registry variables point inside
# it, the target's work folder is PDFSETTINGS_FUZZ_SANDBOX, and, when this
# script runs as root (as CI does), the target runs as the user nobody,
# which owns the folder and may write nowhere else that matters. The folder
# is removed afterwards. The target itself refuses to run without all this.
#
# Usage: fuzz/unprivileged.sh TARGET [LIBFUZZER ARGUMENTS...]
# Paths must be absolute. The target and every path argument that user
# cannot read are copied into the folder first; a campaign's output corpus
# and -artifact_prefix folder must be writable by that user.
set -eu
if [ $# -lt 1 ]; then
  echo "usage: $0 TARGET [ARGUMENTS...]" >&2
  exit 2
fi
target=$1
shift

root=$(mktemp -d "${TMPDIR:-/tmp}/pdfsettings-fuzz-XXXXXX")
trap 'rm -rf "$root"' EXIT INT TERM
mkdir -p "$root/home" "$root/config" "$root/config-dirs" "$root/data" \
  "$root/cache" "$root/registry" "$root/tmp" "$root/work"
if [ "$(id -u)" -eq 0 ]; then
  run_as="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
  # A program or a corpus that the user cannot reach (a build below a
  # private home folder) is copied into the sandbox first.
  mkdir -p "$root/copies"
  reachable() { $run_as test -r "$1" -a \( -f "$1" -o -x "$1" \); }
  if ! $run_as test -x "$target"; then
    cp "$target" "$root/copies/target"
    target="$root/copies/target"
  fi
  n=0
  for arg in "$@"; do
    shift
    if [ -e "$arg" ] && ! reachable "$arg"; then
      n=$((n + 1))
      cp -R "$arg" "$root/copies/$n"
      arg="$root/copies/$n"
    fi
    set -- "$@" "$arg"
  done
  chown -R nobody:nogroup "$root"
else
  run_as=""
fi
chmod 700 "$root"

status=0
(
  cd "$root"
  env -i PATH=/usr/bin:/bin \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    PDFSETTINGS_FUZZ_ROOT="$root" PDFSETTINGS_FUZZ_SANDBOX="$root/work" \
    HOME="$root/home" XDG_CONFIG_HOME="$root/config" \
    XDG_CONFIG_DIRS="$root/config-dirs" XDG_DATA_HOME="$root/data" \
    XDG_CACHE_HOME="$root/cache" TMPDIR="$root/tmp" \
    NORVANE_USER_REGISTRY="$root/registry/user.reg" \
    NORVANE_MACHINE_REGISTRY="$root/registry/machine.reg" \
    $run_as "$target" "$@"
) || status=$?
exit $status
