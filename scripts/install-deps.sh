#!/bin/sh
# Installs what building and testing this project needs on a fresh Debian
# machine. As root it runs apt-get; otherwise it prints the apt-get line to
# run and stops.
set -eu

PACKAGES="build-essential cmake ninja-build clang libclang-rt-14-dev \
clang-format googletest libgtest-dev libgmock-dev libbenchmark-dev \
libqpdf-dev pkg-config"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends $missing
else
  echo "This machine lacks packages that the build needs. Run:" >&2
  echo "  sudo apt-get install -y$missing" >&2
  exit 1
fi
