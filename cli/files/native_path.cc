/*
 * Converts between UTF-8 text and filesystem paths, and opens binary streams through that
 * conversion.
 */
#include "files/native_path.h"

#include "text/utf8.h"

namespace pdfcli {

std::filesystem::path NativePath(std::string_view utf8) {
#if defined(_WIN32)
  const std::string whole = WithReplacements(utf8);
#else
  const std::string_view whole = utf8;
#endif
  return std::filesystem::path(std::u8string(whole.begin(), whole.end()));
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  // A std::u8string does not convert to std::string, so its bytes are copied over unchanged.
  return {text.begin(), text.end()};
}

std::ifstream OpenToRead(std::string_view utf8) {
  return std::ifstream(NativePath(utf8), std::ios::binary);
}

std::ofstream OpenToWrite(std::string_view utf8) {
  // Opening alone empties an existing file, even if nothing is written afterwards.
  return std::ofstream(NativePath(utf8), std::ios::binary | std::ios::trunc);
}

}  // namespace pdfcli
