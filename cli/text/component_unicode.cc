/*
 * Copies UTF-16 units without a leading byte-order mark, swapping the bytes of the rest when the
 * mark itself is swapped.
 */
#include "text/component_unicode.h"

namespace pdfcli {
namespace {

constexpr char16_t kMark = 0xFEFF;
constexpr char16_t kSwappedMark = 0xFFFE;

}  // namespace

std::u16string ComponentUnits(std::u16string_view units) {
  if (units.empty()) return {};
  if (units.front() == kMark) return std::u16string(units.substr(1));
  if (units.front() != kSwappedMark) return std::u16string(units);
  std::u16string swapped;
  swapped.reserve(units.size() - 1);
  for (const char16_t unit : units.substr(1)) {
    // 0x4100 becomes 0x0041; the cast drops the bits that the left shift moves above the
    // sixteenth.
    swapped.push_back(static_cast<char16_t>((unit >> 8) | (unit << 8)));
  }
  return swapped;
}

}  // namespace pdfcli
