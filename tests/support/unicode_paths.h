// Paths of the tests as the component's Unicode strings: a UTF-8 path (as
// the tests' own file calls take it) converted to UTF-16 for
// SharedUnicodeString, and UTF-16 units back to UTF-8. Header-only, for test
// programs that link the component's core.
#ifndef PDFSETTINGS_TESTS_SUPPORT_UNICODE_PATHS_H
#define PDFSETTINGS_TESTS_SUPPORT_UNICODE_PATHS_H

#include <cstdint>
#include <string>

#include "filemgmt/shared_unicode_string.h"
#include "platform/win_types.h"

// The UTF-16 units of a valid UTF-8 text.
inline std::u16string Utf16Of(const std::string& utf8) {
  std::u16string units;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0   ? lead
                    : extra == 1 ? lead & 0x1F
                    : extra == 2 ? lead & 0x0F
                                 : lead & 0x07;
    for (int k = 1; k <= extra; ++k) {
      code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += 1 + extra;
    if (code >= 0x10000) {
      code -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
  }
  return units;
}

// The UTF-8 text of UTF-16 units; a surrogate pair becomes one character.
inline std::string Utf8Of(const std::u16string& units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

inline SharedUnicodeString PathOf(const std::string& utf8) {
  const std::u16string units = Utf16Of(utf8);
  return SharedUnicodeString(reinterpret_cast<const WCHAR*>(units.c_str()));
}

#endif  // PDFSETTINGS_TESTS_SUPPORT_UNICODE_PATHS_H
