/*
 * Makes text fit to show on a terminal and measures the columns it takes. Printable first repairs
 * the bytes through WithReplacements, then walks the result one code point at a time with Decode,
 * escaping controls and copying the rest. PrintableMessage runs it on each line so that line feeds
 * survive. DisplayWidth walks its text the same way and looks code points up in two range tables.
 * Decode does not validate, so what it is given must already be valid UTF-8.
 */
#include "text/shown_text.h"

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "text/utf8.h"

namespace pdfcli {
namespace {

// Both ends are included. A table of these must be ascending and free of overlaps, because In
// searches it by halves.
struct Range {
  char32_t first;
  char32_t last;
};

// Zero-width: combining marks, format characters and the variation
// selectors (the common blocks).
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF},
    {0x05C1, 0x05C2},   {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A},
    {0x064B, 0x065F},   {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
    {0x06E7, 0x06E8},   {0x06EA, 0x06ED}, {0x0900, 0x0902}, {0x093A, 0x093A},
    {0x093C, 0x093C},   {0x0941, 0x0948}, {0x094D, 0x094D}, {0x0951, 0x0957},
    {0x0E31, 0x0E31},   {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},   {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064},
    {0x20D0, 0x20FF},   {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
    {0xE0100, 0xE01EF},
};

// East Asian wide and full-width.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},
    {0x23E9, 0x23EC},   {0x23F0, 0x23F0},   {0x23F3, 0x23F3},
    {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},
    {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},
    {0x26F2, 0x26F3},   {0x26F5, 0x26F5},   {0x26FA, 0x26FA},
    {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},
    {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},
    {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
    {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A},
    {0x1F200, 0x1F251}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Binary search over the indexes from low up to, but not including, high. For 0x0301 in the 33
// ranges of kZeroWidth, high drops through 16, 8, 4, 2 and 1 until range 0 matches.
template <std::size_t N>
bool In(const Range (&ranges)[N], char32_t code) {
  std::size_t low = 0;
  std::size_t high = N;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (code < ranges[middle].first) {
      high = middle;
    } else if (code > ranges[middle].last) {
      low = middle + 1;
    } else {
      return true;
    }
  }
  return false;
}

// The code point of the valid UTF-8 sequence at text[at], and its length.
char32_t Decode(std::string_view text, std::size_t at, std::size_t* length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t count = 1;
  char32_t code = lead;
  // The tests go from the longest form down, since a lead of 0xF0 or more would also pass the
  // lower bounds. Each mask keeps only the lead's payload bits.
  if (lead >= 0xF0) {
    count = 4;
    code = lead & 0x07;
  } else if (lead >= 0xE0) {
    count = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xC0) {
    count = 2;
    code = lead & 0x1F;
  }
  // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC. The size test
  // stops a sequence cut short from reading past the text.
  for (std::size_t i = 1; i < count && at + i < text.size(); ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  *length = count;
  return code;
}

}  // namespace

std::string Printable(std::string_view text) {
  const std::string valid = WithReplacements(text);
  std::string shown;
  shown.reserve(valid.size());
  for (std::size_t at = 0; at < valid.size();) {
    std::size_t length = 1;
    const char32_t code = Decode(valid, at, &length);
    char escape[16];
    if (code == '\t') {
      shown += "\\t";
    } else if (code == '\n') {
      shown += "\\n";
    } else if (code == '\r') {
      shown += "\\r";
    } else if (code < 0x20 || code == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02X",
                    static_cast<unsigned>(code));
      shown += escape;
    } else if (code >= 0x80 && code <= 0x9F) {
      // The test is on the code point, not on bytes: bytes 0x80 to 0x9F also occur as continuation
      // bytes of ordinary characters, which must stay whole.
      std::snprintf(escape, sizeof escape, "\\u{%04X}",
                    static_cast<unsigned>(code));
      shown += escape;
    } else {
      shown.append(valid, at, length);
    }
    at += length;
  }
  return shown;
}

// An "a" followed by U+0301 and U+4E2D gives 1 + 0 + 2 = 3 columns. Control characters would count
// 1 each, so they need escaping beforehand.
std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    const char32_t code = Decode(utf8, at, &length);
    if (In(kWide, code)) {
      width += 2;
    } else if (!In(kZeroWidth, code)) {
      width += 1;
    }
    at += length;
  }
  return width;
}

std::string PrintableMessage(std::string_view message) {
  std::string shown;
  // For "a\nb" the first pass finds end 1, shows "a", adds the line feed and drops two bytes; the
  // second finds none and shows the rest. A message ending in a line feed keeps it, as the last
  // pass then runs on empty text.
  for (;;) {
    const std::size_t end = message.find('\n');
    shown += Printable(message.substr(0, end));
    if (end == std::string_view::npos) return shown;
    shown += '\n';
    message.remove_prefix(end + 1);
  }
}

}  // namespace pdfcli
