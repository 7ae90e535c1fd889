#!/bin/sh
# Tests pdfsettings.msi as an administrator uses it, under Wine in the
# prefix WINEPREFIX names: msiexec /i /qn; the installed program answers
# version, new, list and config, and its folder is on the machine's PATH;
# msiexec /x /qn leaves neither a file, nor the PATH entry, nor the
# product's registration behind.
#
# Usage: WINEPREFIX=... scripts/windows-package-test.sh MSI VERSION
set -eu
msi=$1
version=$2
: "${WINEPREFIX:?the Wine prefix to install into}"
export WINEDEBUG=-all
installed="$WINEPREFIX/drive_c/Program Files/pdfsettings"
program='C:\Program Files\pdfsettings\pdfsettings.exe'
environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
failures=0
fail() {
  printf 'windows-package-test: %s\n' "$*" >&2
  failures=$((failures + 1))
}
machine_path() {
  wine reg query "$environment" /v PATH 2>/dev/null | tr -d '\r'
}
registered() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | grep -q 'DisplayName.*pdfsettings'
}

[ ! -e "$installed" ] || fail "$installed exists before the install"
wine msiexec /i "$(winepath -w "$msi")" /qn || fail "msiexec /i exited with $?"
for file in pdfsettings.exe pdfsettings.dll LICENSE.txt README.txt \
  policy/pdfsettings.admx policy/en-US/pdfsettings.adml; do
  [ -f "$installed/$file" ] || fail "the install lacks $file"
done
machine_path | grep -qi 'C:\\Program Files\\pdfsettings' ||
  fail "the machine's PATH lacks the folder: $(machine_path)"
registered || fail "the product is not registered"

out=$(wine "$program" version 2>&1 | tr -d '\r') || fail "version exited with $?"
case "$out" in
  *"($version)"*) ;;
  *) fail "version printed: $out" ;;
esac
name="Installer check $$"
made=$(wine "$program" new "$name" 2>&1 | tr -d '\r') || fail "new exited with $?: $made"
listed=$(wine "$program" list 2>&1 | tr -d '\r') || fail "list exited with $?: $listed"
case "$listed" in
  *"$name"*) ;;
  *) fail "list does not show the new file: $listed" ;;
esac
set +e
shown=$(wine "$program" config 2>&1 | tr -d '\r')
status=$?
set -e
[ "$status" -le 1 ] || fail "config exited with $status: $shown"
case "$shown" in
  *"admin-folder="*"user-folder="*) ;;
  *) fail "config does not show the folders: $shown" ;;
esac
case "$shown" in
  *libpdfsettings.so* | *XDG_CONFIG* | *".reg"*) fail "config speaks Linux: $shown" ;;
esac
help=$(wine "$program" --help 2>&1 | tr -d '\r')
case "$help" in
  *libpdfsettings.so*) fail "the help names libpdfsettings.so" ;;
esac
# The file new made is the test's own; it goes before the uninstall.
made_unix=$(winepath -u "$made" 2>/dev/null) && rm -f "$made_unix"

wine msiexec /x "$(winepath -w "$msi")" /qn || fail "msiexec /x exited with $?"
[ ! -e "$installed" ] || fail "left behind: $(find "$installed" | head)"
if machine_path | grep -qi 'C:\\Program Files\\pdfsettings'; then
  fail "the PATH entry is left: $(machine_path)"
fi
! registered || fail "the product is still registered"

if [ "$failures" -ne 0 ]; then
  echo "windows-package-test: $failures failure(s)" >&2
  exit 1
fi
echo "windows-package-test: installed, ran and uninstalled $msi"
