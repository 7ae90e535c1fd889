# Sourced by the Windows build scripts: windows_deps FOLDER makes FOLDER the
# cross root of the header-only packages, CLI11, nlohmann-json and Boost's
# headers (for Beast and Asio), taken from their Debian packages, so that the cross build never searches the
# build machine's /usr.
windows_deps() {
  mkdir -p "$1/include" "$1/share/cmake"
  for header in CLI nlohmann boost; do
    ln -sfn "/usr/include/$header" "$1/include/$header"
  done
  for package in CLI11 nlohmann_json; do
    rm -rf "$1/share/cmake/$package"
    cp -r "/usr/share/cmake/$package" "$1/share/cmake/$package"
  done
}
