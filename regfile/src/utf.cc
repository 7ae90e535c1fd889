/*
 * Converts between UTF-8, UTF-16 and UTF-16LE bytes, with a code point as the step between the two
 * encodings. TakeUtf8 holds the rules for valid UTF-8, and both the check and ToUtf16 loop over it
 * until the text is used up. Decode16 serves the strict and the lossy direction to UTF-8, which
 * differ only in what a lone surrogate does. The byte conversions work by shifts, so they do not
 * depend on the machine's byte order.
 */
#include "utf.h"

namespace regfile {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character off the front of text; false when it is not
// well-formed.
bool TakeUtf8(std::string_view& text, char32_t& code) {
  auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  // The text must not be empty, as the first byte is read without a size test; the callers loop
  // only while text is left.
  unsigned char lead = byte(0);
  std::size_t length = 0;
  // The smallest code that needs this length; anything below it is an overlong form.
  char32_t least = 0;
  if (lead < 0x80) {
    code = lead;
    text.remove_prefix(1);
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    // Left for here are continuation bytes, C0 and C1, which could only start overlong forms, and
    // F5 and up, which would pass U+10FFFF.
    return false;
  }
  if (text.size() < length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = code << 6 | (byte(i) & 0x3F);
  }
  // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below 0x800, and ED A0 80
  // to the surrogate 0xD800.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return false;
  }
  // The text moves on only after success, so a refused sequence is still at its front.
  text.remove_prefix(length);
  return true;
}

void PutUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | code >> 6));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | code >> 12));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | code >> 18));
    out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Decodes UTF-16; false at the first lone surrogate unless lossy.
bool Decode16(std::u16string_view units, bool lossy, std::string& out) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t code = units[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units.size() &&
        units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // The increment consumes the second unit of the pair. D83D DE00 gives 0x10000 + 0xF400 +
      // 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      // A surrogate that gets here has no partner: a high one at the end or before another kind of
      // unit, or a low one with no high one before it.
      if (!lossy) return false;
      code = kReplacement;
    }
    PutUtf8(code, out);
  }
  return true;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view text) {
  char32_t code = 0;
  while (!text.empty()) {
    if (!TakeUtf8(text, code)) return false;
  }
  return true;
}

std::optional<std::u16string> ToUtf16(std::string_view text) {
  std::u16string units;
  // UTF-8 never has fewer bytes than UTF-16 has units, so this is enough for the whole text.
  units.reserve(text.size());
  char32_t code = 0;
  while (!text.empty()) {
    if (!TakeUtf8(text, code)) return std::nullopt;
    if (code < 0x10000) {
      units.push_back(static_cast<char16_t>(code));
    } else {
      // 0x1F600 gives D83D and DE00. The low half needs no subtraction, because the low ten bits
      // of 0x10000 are zero.
      units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
  }
  return units;
}

std::optional<std::string> ToUtf8(std::u16string_view units) {
  std::string out;
  if (!Decode16(units, false, out)) return std::nullopt;
  return out;
}

std::string ToUtf8Lossy(std::u16string_view units) {
  std::string out;
  // The result can be ignored: with lossy set, Decode16 has no path to false.
  Decode16(units, true, out);
  return out;
}

// Counts without decoding: in F0 9F 98 80 the first byte adds two and the continuation bytes add
// nothing.
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // a character begins
    if (byte >= 0xF0) ++units;           // and takes a surrogate pair
  }
  return units;
}

std::vector<std::uint8_t> Utf16LeBytes(std::u16string_view units) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(2 * units.size());
  for (char16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

std::u16string Utf16LeUnits(const std::uint8_t* bytes, std::size_t size) {
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  return units;
}

}  // namespace regfile
