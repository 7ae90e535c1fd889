#include "values/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pdfcli {
namespace {

constexpr double kTwoTo31 = 2147483648.0;

std::string Fixed(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Sign, the digits of the largest double, point, decimals.
  char text[std::numeric_limits<double>::max_exponent10 + 16];
  const std::to_chars_result result = std::to_chars(
      text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

}  // namespace

std::string IntegerOrRealText(double value) {
  // Beyond 2^32 the single-precision value cannot fit 32 bits; converting
  // it would be undefined.
  if (std::fabs(value) < 2 * kTwoTo31) {
    const float single = static_cast<float>(value);
    if (single >= -kTwoTo31 && single < kTwoTo31) {
      const auto integer = static_cast<int32_t>(single);
      if (static_cast<float>(integer) == single) return std::to_string(integer);
    }
  }
  return Fixed(value, 5);
}

std::string NumberTextUnder(std::string_view key, double value) {
  if (key == "CompatibilityLevel") return Fixed(value, 1);
  if (key == "SyntheticBoldness") return Fixed(value, 2);
  return IntegerOrRealText(value);
}

}  // namespace pdfcli
