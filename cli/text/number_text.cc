/*
 * Tries three routes in order: fixed words for non-finite values, plain integer text, then
 * std::to_chars in fixed notation.
 */
#include "text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pdfcli {

std::string ExactNumberText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The range test must precede the cast, since converting a double outside int32_t's range is
  // undefined.
  if (value == std::trunc(value) && value >= -2147483648.0 &&
      value <= 2147483647.0) {
    return std::to_string(static_cast<int32_t>(value));
  }
  // Sign, the digits of the largest double, point, the shortest decimals.
  char text[std::numeric_limits<double>::max_exponent10 + 800];
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  std::string shown(text, result.ptr);
  // std::to_chars writes no point for a whole value: 3000000000 gets its ".0" here.
  if (shown.find('.') == std::string::npos) shown += ".0";
  return shown;
}

}  // namespace pdfcli
