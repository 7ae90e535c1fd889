#!/bin/sh
# Builds what is shipped for Windows: a Release cross build without the test
# hooks (PDFSETTINGS_TESTS=OFF), stripped, and from it pdfsettings.msi (wixl,
# with the PATH entry added by msibuild) and pdfsettings-VERSION-windows.zip,
# in BUILD_FOLDER. With --test it then installs the MSI under Wine in the
# prefix WINEPREFIX names (which must exist), runs the installed program
# (version, new, list, config) and uninstalls it, checking that nothing is
# left behind.
#
# Usage: scripts/windows-package.sh BUILD_FOLDER [--test]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [--test]" >&2; exit 64; }
mkdir -p "$1"
build=$(cd "$1" && pwd)
testing=${2:-}
. "$root/scripts/windows-deps.sh"
windows_deps "$build/deps"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_FIND_ROOT_PATH="$build/deps" -DPDFSETTINGS_TESTS=OFF >/dev/null
cmake --build "$build" --target pdfsettings_cli pdfsettings

version=$(sed -n 's/^project(pdfsettings VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
staged="$build/staged"
rm -rf "$staged"
mkdir -p "$staged/policy/en-US"
for binary in pdfsettings.exe pdfsettings.dll; do
  x86_64-w64-mingw32-strip -o "$staged/$binary" "$build/bin/$binary"
done
# Text files with the line ends Windows programs expect.
sed 's/$/\r/' "$root/LICENSE" >"$staged/LICENSE.txt"
sed 's/$/\r/' "$root/README.md" >"$staged/README.txt"
cp "$root/packaging/windows/policy/pdfsettings.admx" "$staged/policy/"
cp "$root/packaging/windows/policy/en-US/pdfsettings.adml" "$staged/policy/en-US/"

msi="$build/pdfsettings.msi"
# wixl takes the files' sources relative to the .wxs file.
cp "$root/packaging/windows/pdfsettings.wxs" "$staged/pdfsettings.wxs"
(cd "$staged" && wixl -a x64 -D Version="$version" -o "$msi" pdfsettings.wxs)
rm "$staged/pdfsettings.wxs"
# The system PATH entry: "=-*PATH" sets the machine's variable on install
# and removes the entry on uninstall; "[~];" appends to what is there.
msibuild "$msi" -q "CREATE TABLE \`Environment\` (\`Environment\` CHAR(72) NOT NULL, \`Name\` CHAR(255) NOT NULL LOCALIZABLE, \`Value\` CHAR(255) LOCALIZABLE, \`Component_\` CHAR(72) NOT NULL PRIMARY KEY \`Environment\`)"
msibuild "$msi" -q "INSERT INTO \`Environment\` (\`Environment\`, \`Name\`, \`Value\`, \`Component_\`) VALUES ('SystemPath', '=-*PATH', '[~];[INSTALLDIR]', 'Program')"
msibuild "$msi" -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('RemoveEnvironmentStrings', 3300)"
msibuild "$msi" -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('WriteEnvironmentStrings', 5200)"

zip="$build/pdfsettings-$version-windows.zip"
rm -f "$zip"
(cd "$staged" && zip -qr "$zip" .)
echo "$msi"
echo "$zip"

[ "$testing" = --test ] || exit 0
"$root/scripts/windows-package-test.sh" "$msi" "$version"
