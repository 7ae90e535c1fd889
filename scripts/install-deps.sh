#!/bin/sh
# Installs what this project needs on a fresh Debian machine. As root it runs
# apt-get; otherwise it prints the apt-get line to run and stops.
#
# Usage: scripts/install-deps.sh [run|all|windows]
#   run      what building and running the pdfsettings program needs
#   all      that, and what the tests, benchmarks and fuzz targets need
#            (the default)
#   windows  what the Windows cross build and its suite under Wine need
#            (scripts/test-windows.sh)
set -eu

mode=${1:-all}

# cpp-httplib (with pkg-config) is the web editor's server (edit --web),
# help2man makes the manual pages from the program's help texts.
RUN_PACKAGES="build-essential cmake ninja-build libcli11-dev nlohmann-json3-dev \
libcpp-httplib-dev pkg-config help2man"
# The tests need GoogleTest and pkg-config (the install check), the fuzz
# targets clang with its runtime, the benchmark Google Benchmark and qpdf,
# the memory check valgrind, the tests that kill a writer mid-way strace,
# the web editor's browser test headless Chromium with its driver and
# Selenium for Debian's python3, the package check dpkg-dev (cpack's
# dpkg-shlibdeps), the completion check zsh, the Ansible collection's test
# the full ansible package (its json output callback is ansible.posix's,
# which ansible-core alone does not ship), the language server's editor
# test Neovim.
DEV_PACKAGES="clang libclang-rt-14-dev clang-format googletest libgtest-dev \
libgmock-dev libbenchmark-dev libqpdf-dev pkg-config locales valgrind strace \
chromium chromium-driver python3 python3-selenium dpkg-dev zsh ansible neovim"
# The Windows build: mingw-w64 with POSIX threads, Wine to run it, and
# GoogleTest's sources to build it with the cross compiler; the installer
# wixl and msibuild (msitools), and zip for the copy-it-yourself archive.
WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine wine64 googletest wixl \
msitools zip"

case "$mode" in
  run) PACKAGES="$RUN_PACKAGES" ;;
  all) PACKAGES="$RUN_PACKAGES $DEV_PACKAGES" ;;
  windows) PACKAGES="$RUN_PACKAGES $WINDOWS_PACKAGES" ;;
  *)
    echo "usage: $0 [run|all|windows]" >&2
    exit 64
    ;;
esac

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

# The writer's tests check that numbers keep "." as their decimal point under
# a locale that writes a comma; they need one such locale.
need_locale=0
if [ "$mode" = all ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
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
  echo "This machine lacks what the build needs. Run:" >&2
  [ -n "$missing" ] && echo "  sudo apt-get install -y$missing" >&2
  [ "$need_locale" -eq 1 ] && echo "  sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8" >&2
  exit 1
fi
