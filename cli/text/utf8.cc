/*
 * Checks UTF-8 and converts between it and UTF-16. DecodeAt does the strict reading for
 * FirstBadUtf8, WithReplacements and Utf8ToUtf16, which step forward by the length it returns;
 * that length is at least 1 even for bad input, so their loops end. AppendUtf8 is the shared
 * encoder for the replacement mark and for both UTF-16 readers. Functions returning an optional
 * refuse bad input as a whole, while WithReplacements and Utf16ToUtf8 carry on with U+FFFD.
 */
#include "text/utf8.h"

#include <cstdint>

namespace pdfcli {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t code;       // kReplacement for a bad sequence
  std::size_t length;  // bytes taken, at least 1
  // Test this rather than code: text that really contains U+FFFD decodes to kReplacement and is
  // valid.
  bool valid;
};

// Decodes the sequence at text[at]. A bad sequence takes its maximal
// subpart.
Decoded DecodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return static_cast<uint8_t>(text[i]);
  };
  const uint8_t lead = byte(at);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t code = 0;
  // The limits for the second byte. Some leads narrow them below, and the loop widens them again
  // for later bytes.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  // Leads C0 and C1 are left out because they could only begin overlong forms of values under
  // 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    // After E0 a second byte under A0 would be overlong; after ED one above 9F would encode a
    // surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    // After F0 a second byte under 90 would be overlong; after F4 one above 8F would pass
    // 0x10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacement, 1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) return {kReplacement, i, false};
    const uint8_t next = byte(at + i);
    // The byte that does not fit is not taken, so decoding resumes at it: E2 82 41 is one bad
    // sequence of length 2, then "A".
    if (next < low || next > high) return {kReplacement, i, false};
    low = 0x80;
    high = 0xBF;
    code = (code << 6) | (next & 0x3F);
  }
  return {code, length, true};
}

// Writes the shortest form. It does not check code, so callers must keep out surrogates and values
// above 0x10FFFF.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  return FirstBadUtf8(text) == std::string_view::npos;
}

std::size_t FirstBadUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = DecodeAt(text, at);
    if (!decoded.valid) return at;
    at += decoded.length;
  }
  return std::string_view::npos;
}

std::string WithReplacements(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = DecodeAt(text, at);
    if (decoded.valid) {
      out.append(text.substr(at, decoded.length));
    } else {
      AppendUtf8(out, kReplacement);
    }
    at += decoded.length;
  }
  return out;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = DecodeAt(text, at);
    if (!decoded.valid) return std::nullopt;
    if (decoded.code < 0x10000) {
      units.push_back(static_cast<char16_t>(decoded.code));
    } else {
      // U+1F600 has offset 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
      // give DE00.
      const char32_t offset = decoded.code - 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
    at += decoded.length;
  }
  return units;
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() &&
        units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                          (char32_t(units[i + 1]) - 0xDC00));
      // Skips the low surrogate just used; otherwise the next round would take it for an unpaired
      // one and add a U+FFFD.
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::optional<std::string> PathBufferBytes(std::string_view utf8) {
  std::optional<std::u16string> units = Utf8ToUtf16(utf8);
  if (!units) return std::nullopt;
  std::string bytes = "\xFE\xFF";
  for (char16_t unit : *units) {
    // Shifting puts the high byte first whatever the machine's byte order. "A" becomes 00 41, so
    // the result holds zero bytes and must be handled by its size.
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  return bytes;
}

std::optional<std::string> StrictUtf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t at = 0; at < units.size(); ++at) {
    char32_t code = units[at];
    if (code >= 0xD800 && code <= 0xDBFF && at + 1 < units.size() &&
        units[at + 1] >= 0xDC00 && units[at + 1] <= 0xDFFF) {
      // The increment reads the low surrogate and also moves past it, so the loop goes on after
      // the pair.
      code = 0x10000 + ((code - 0xD800) << 10) + (units[++at] - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      return std::nullopt;
    }
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace pdfcli
