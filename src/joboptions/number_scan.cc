/*
 * Reads a number token by walking its digits, leaving only the decimal-to-double step to
 * std::from_chars. ScanInteger picks a base from the prefix and builds a capped magnitude.
 * ScanReal first marks the integer, fraction and exponent parts, then converts the whole range;
 * IsTooLarge uses the same marks when that conversion is out of range. No state is kept between
 * calls.
 */
#include "joboptions/number_scan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "joboptions/lexical_classes.h"

namespace joboptions {
namespace {

// The magnitude of the lowest signed 32-bit integer; the highest is one less, so ScanInteger
// clamps positive values once more on return.
constexpr uint64_t kMagnitudeCap = uint64_t{1} << 31;

int DigitValue(char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  // Larger than any base in use, so a non-digit ends the digit loop whatever the base.
  return 99;
}

const char* SkipDigits(const char* cursor, const char* end) {
  while (cursor < end && IsDecimalDigit(*cursor)) ++cursor;
  return cursor;
}

// Whether a decimal text whose conversion is out of the double range is
// too large (rather than too small): its first nonzero digit stands at a
// power of ten of 0 or more. Counts saturate; only the sign matters. Zero
// digits alone are never too large, whatever the exponent.
bool IsTooLarge(const char* integer, const char* integerEnd,
                const char* fraction, const char* fractionEnd,
                int64_t exponent) {
  int64_t weight = 0;
  const char* first = integer;
  while (first < integerEnd && *first == '0') ++first;
  if (first < integerEnd) {
    weight = integerEnd - first - 1;
  } else {
    first = fraction;
    while (first < fractionEnd && *first == '0') ++first;
    if (first == fractionEnd) return false;
    // For "0.001" two zeros are skipped, giving -2 - 1 = -3; with exponent 400 the sum is 397, so
    // the value is too large.
    weight = -(first - fraction) - 1;
  }
  return weight + exponent >= 0;
}

}  // namespace

ScannedNumber ScanInteger(const char* begin, const char* end) {
  const char* cursor = begin;
  bool negative = cursor < end && *cursor == '-';
  if (negative) ++cursor;
  int base = 10;
  if (cursor < end && *cursor == '0') {
    base = 8;
    // Without a hexadecimal digit after the "x" the base stays 8, and only the "0" is taken.
    if (end - cursor > 2 && (cursor[1] == 'x' || cursor[1] == 'X') &&
        DigitValue(cursor[2]) < 16) {
      base = 16;
      cursor += 2;
    }
  }
  const char* digits = cursor;
  uint64_t magnitude = 0;
  for (; cursor < end && DigitValue(*cursor) < base; ++cursor) {
    magnitude = magnitude * base + DigitValue(*cursor);
    // Capping at each step keeps the next product within 64 bits, however many digits follow.
    if (magnitude > kMagnitudeCap) magnitude = kMagnitudeCap;
  }
  if (cursor == digits) return {0.0, begin + (negative ? 1 : 0)};
  // An integer has no sign at zero: "-0" is +0, not the double -0.
  if (negative && magnitude != 0) {
    return {-static_cast<double>(magnitude), cursor};
  }
  return {static_cast<double>(std::min(magnitude, kMagnitudeCap - 1)), cursor};
}

ScannedNumber ScanReal(const char* begin, const char* end) {
  const char* cursor = begin;
  bool negative = cursor < end && *cursor == '-';
  if (negative) ++cursor;
  const char* integer = cursor;
  cursor = SkipDigits(cursor, end);
  const char* integerEnd = cursor;
  const char* fraction = cursor;
  const char* fractionEnd = cursor;
  if (cursor < end && *cursor == '.') {
    fraction = cursor + 1;
    fractionEnd = SkipDigits(fraction, end);
  }
  if (integer == integerEnd && fraction == fractionEnd) {
    return {0.0, begin + (negative ? 1 : 0)};
  }
  // The two differ only when a point was seen, so "5." takes its point too.
  if (fraction != integerEnd) cursor = fractionEnd;
  int64_t exponent = 0;
  if (cursor < end && (*cursor == 'e' || *cursor == 'E')) {
    const char* sign = cursor + 1;
    const char* digits = sign;
    if (digits < end && (*digits == '+' || *digits == '-')) ++digits;
    const char* digitsEnd = SkipDigits(digits, end);
    if (digitsEnd != digits) {
      for (const char* d = digits; d < digitsEnd; ++d) {
        // The cap leaves room for the next multiplication by ten in 64 bits.
        exponent = std::min<int64_t>(exponent * 10 + (*d - '0'), 1'000'000'000);
      }
      if (*sign == '-') exponent = -exponent;
      cursor = digitsEnd;
    }
  }
  double value = 0.0;
  std::from_chars_result result =
      std::from_chars(begin, cursor, value, std::chars_format::general);
  // from_chars leaves value untouched on a range error, so both size and sign are set here;
  // otherwise it has already applied the "-" at begin.
  if (result.ec == std::errc::result_out_of_range) {
    value = IsTooLarge(integer, integerEnd, fraction, fractionEnd, exponent)
                ? std::numeric_limits<double>::infinity()
                : 0.0;
    if (negative) value = -value;
  }
  return {value, cursor};
}

}  // namespace joboptions
