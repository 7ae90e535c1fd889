#!/bin/sh
# Builds the Debian package of a build folder with cpack, unpacks it into a
# scratch root with dpkg -x and checks what a user gets: the program finding
# its component inside the unpacked tree, stripped binaries, the manual
# pages, the shell completion, the headers and the CMake package, the
# license, and the package's declared library dependencies.
# Usage: package_check.sh BUILD_FOLDER
set -eu
build=$1
scratch=$(mktemp -d "$build/package-check.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "package check: $*" >&2
  exit 1
}

cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
set -- "$scratch"/out/*.deb
[ -f "$1" ] || fail "cpack made no .deb"
deb=$1

depends=$(dpkg-deb -f "$deb" Depends)
case $depends in
  *libc6*) ;;
  *) fail "the package's Depends names no libc6: '$depends'" ;;
esac
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package names no maintainer"

root=$scratch/root
dpkg -x "$deb" "$root"
for expected in \
    usr/bin/pdfsettings \
    usr/share/man/man1/pdfsettings.1.gz \
    usr/share/man/man1/pdfsettings-set.1.gz \
    usr/share/bash-completion/completions/pdfsettings \
    usr/share/zsh/vendor-completions/_pdfsettings \
    usr/include/pdfsettings/kob_abi.h \
    usr/share/doc/pdfsettings/LICENSE; do
  [ -e "$root/$expected" ] || fail "missing from the package: /$expected"
done
set -- "$root"/usr/lib*/libpdfsettings.so.1 "$root"/usr/lib*/*/libpdfsettings.so.1
component=""
for candidate in "$@"; do [ -f "$candidate" ] && component=$candidate; done
[ -n "$component" ] || fail "the package holds no libpdfsettings.so.1"
set -- "$root"/usr/lib*/cmake/pdfsettings/pdfsettingsConfig.cmake "$root"/usr/lib*/*/cmake/pdfsettings/pdfsettingsConfig.cmake
found=0
for candidate in "$@"; do [ -f "$candidate" ] && found=1; done
[ "$found" -eq 1 ] || fail "the package holds no CMake package"

# The static libraries too: the package is the same whatever the build
# type of its folder.
set -- "$root"/usr/lib*/libpdfsettings_*.a "$root"/usr/lib*/*/libpdfsettings_*.a
archives=""
for archive in "$@"; do [ -f "$archive" ] && archives="$archives $archive"; done
[ -n "$archives" ] || fail "the package holds no static library"
for binary in "$root/usr/bin/pdfsettings" "$component" $archives; do
  if readelf -S "$binary" | grep -q '\.debug_info'; then
    fail "$(basename "$binary") is not stripped"
  fi
done
zcat "$root/usr/share/man/man1/pdfsettings.1.gz" | grep -q '^\.SH NAME' ||
  fail "pdfsettings.1 is no manual page"
# Each example command starts a line of its own (man would fill the lines
# of a paragraph into one): a line break before each.
examples=$(zcat "$root/usr/share/man/man1/pdfsettings-get.1.gz" |
  grep -c '^pdfsettings get ') || true
breaks=$(zcat "$root/usr/share/man/man1/pdfsettings-get.1.gz" |
  grep -A1 '^\.br$' | grep -c '^pdfsettings get ') || true
[ "$examples" -ge 2 ] && [ "$breaks" -eq "$examples" ] ||
  fail "the examples of pdfsettings-get.1 run together ($breaks of $examples on lines of their own)"

output=$(env -u PDFSETTINGS_COMPONENT "$root/usr/bin/pdfsettings" version) ||
  fail "the unpacked pdfsettings version failed"
case $output in
  "pdfsettings component 66304 ("*")") ;;
  *) fail "the unpacked pdfsettings version printed '$output'" ;;
esac
