#!/bin/sh
# Installs what building and testing this project needs on a fresh Debian
# machine. As root it runs apt-get; otherwise it prints the apt-get line to
# run and stops.
set -eu

PACKAGES="build-essential cmake ninja-build clang libclang-rt-14-dev \
clang-format googletest libgtest-dev libgmock-dev libbenchmark-dev \
libqpdf-dev pkg-config locales"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

# The writer's tests check that numbers keep "." as their decimal point under
# a locale that writes a comma; they need one such locale.
need_locale=0
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  need_locale=1
fi

if [ -z "$missing" ] && [ "$need_locale" -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  if [ -n "$missing" ]; then
    apt-get update -q
    apt-get install -y -q --no-install-recommends $missing
  fi
  if [ "$need_locale" -eq 1 ]; then
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
else
  echo "This machine lacks what the build and its tests need. Run:" >&2
  [ -n "$missing" ] && echo "  sudo apt-get install -y$missing" >&2
  [ "$need_locale" -eq 1 ] && echo "  sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8" >&2
  exit 1
fi
