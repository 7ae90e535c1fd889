/*
 * Formats a double as number text ending in CR LF, ready to be sent in one piece. IntegerOrReal
 * uses the integer form when the value is whole in single precision and otherwise falls back to
 * Fixed with five decimals; Fixed tries a small block first and a larger one when the digits do
 * not fit.
 */
#include "joboptions/number_format.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace joboptions {
namespace {

constexpr std::size_t kScratchSize = 256;
constexpr int kMostDecimals = 5;
// Sign, every integer digit of the largest double, point, decimals, CR LF.
constexpr std::size_t kLargestText =
    1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + kMostDecimals +
    2;
constexpr double kTwoTo31 = 2147483648.0;

char* AppendLineEnd(char* cursor) {
  cursor[0] = '\r';
  cursor[1] = '\n';
  return cursor + 2;
}

}  // namespace

std::optional<int32_t> IntegerForm(double value) {
  // Beyond this the single-precision value lies outside the 32-bit range;
  // converting such a double to float or int would be undefined.
  if (!(std::fabs(value) < 2 * kTwoTo31)) return std::nullopt;
  float single = static_cast<float>(value);
  // The range is tested after rounding: 2147483647.0 becomes 2147483648.0f, which no int32_t
  // holds, so it takes the real form.
  if (!(single >= -kTwoTo31 && single < kTwoTo31)) return std::nullopt;
  int32_t integer = static_cast<int32_t>(single);
  if (static_cast<float>(integer) != single) return std::nullopt;
  return integer;
}

NumberText NumberText::IntegerOrReal(double value) {
  std::optional<int32_t> integer = IntegerForm(value);
  if (!integer) return Fixed(value, kMostDecimals);
  NumberText text(kScratchSize);
  char* first = reinterpret_cast<char*>(text.block_.Bytes());
  char* last = std::to_chars(first, first + kScratchSize - 2, *integer).ptr;
  text.size_ = AppendLineEnd(last) - first;
  return text;
}

NumberText NumberText::Fixed(double value, int decimals) {
  NumberText text(kScratchSize);
  if (text.TryFixed(value, decimals)) return text;
  // With five decimals 1e300 needs 307 bytes, more than the 254 the first block leaves before CR
  // LF. This one has 318 bytes, enough for any finite double while decimals is at most
  // kMostDecimals.
  NumberText large(kLargestText);
  large.TryFixed(value, decimals);
  return large;
}

bool NumberText::TryFixed(double value, int decimals) {
  char* first = reinterpret_cast<char*>(block_.Bytes());
  std::to_chars_result result =
      std::to_chars(first, first + block_.Size() - 2, value,
                    std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return false;
  size_ = AppendLineEnd(result.ptr) - first;
  return true;
}

}  // namespace joboptions
