// The text of a number in the forms the component's writer uses, so that
// what the program prints is what a settings file would hold.
//
// Integer or real: the value rounded to single precision, truncated to a
// signed 32-bit integer, that integer is written when it gives back the same
// single-precision value ("150", "-1"); otherwise the value with five
// decimals ("1.50000", "0.76000", "2147483647.00000"). Under the keys
// CompatibilityLevel and SyntheticBoldness a number has one and two
// decimals ("1.4", "0.05"). The point is "." whatever the locale; there is
// never an exponent. Values that are not finite are written "nan", "inf"
// and "-inf" (no settings file can hold them).
//
// Threads: pure functions.
#ifndef PDFSETTINGS_CLI_VALUES_NUMBER_TEXT_H
#define PDFSETTINGS_CLI_VALUES_NUMBER_TEXT_H

#include <string>
#include <string_view>

namespace pdfcli {

std::string IntegerOrRealText(double value);
// The form for a number under key: the fixed decimals of the two special
// keys, else IntegerOrRealText.
std::string NumberTextUnder(std::string_view key, double value);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_VALUES_NUMBER_TEXT_H
