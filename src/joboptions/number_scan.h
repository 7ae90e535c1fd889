// Conversion of a joboptions number token to a double, independent of the
// user's locale.
//
// A token begins with "-" or a decimal digit. Both conversions take the
// longest prefix of their form and say where it ended, which may lie short
// of the token's end ('1/B' takes '1'; '08' takes '0'). A token from which
// no digit can be taken ('-', '-.', '-x') takes just its "-" and is 0, so
// that every number consumes at least one byte.
//
// Threads: pure functions.
#ifndef PDFSETTINGS_JOBOPTIONS_NUMBER_SCAN_H
#define PDFSETTINGS_JOBOPTIONS_NUMBER_SCAN_H

namespace joboptions {

struct ScannedNumber {
  double value;
  const char* end;  // just past what the conversion took
};

// Integer form with automatic base: after an optional "-", "0x" or "0X"
// followed by a hexadecimal digit introduces hexadecimal digits, a leading
// "0" octal digits, anything else decimal digits. The value is clamped to
// the signed 32-bit range; zero is +0 whatever its sign ("-0", "-00",
// "-0x"). Reads no further than end.
ScannedNumber ScanInteger(const char* begin, const char* end);

// Real form: optional "-", decimal digits, optional "." with more decimal
// digits (at least one digit in all), optional exponent ("e" or "E",
// optional sign, digits), taken as the nearest double. The point is always
// "."; "inf", "nan" and hexadecimal forms are not numbers. A value beyond
// the double range rounds, as IEEE rounding does, to the infinity of its
// sign (which no check takes for a finite number and the writer cannot
// write); one below the smallest is 0 of its sign. Reads no further than
// end.
ScannedNumber ScanReal(const char* begin, const char* end);

}  // namespace joboptions

#endif  // PDFSETTINGS_JOBOPTIONS_NUMBER_SCAN_H
