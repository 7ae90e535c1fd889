// The text of a number as it is held: the shortest decimal text that the
// joboptions reader reads back to exactly the same double. A whole value in
// the signed 32-bit range is written as an integer ("150", "-1"); every
// other value has a "." ("1.25", "0.76", "3000000000.0", "0.0000005"),
// since the reader takes a token without one as a 32-bit integer. There is
// never an exponent (the reader would stop before it). Values that are not
// finite are written "nan", "inf" and "-inf" (no settings file can hold
// them).
//
// This is not the writer's form: the writer rounds (see the README), so
// that a file may hold less than the value shows.
//
// Threads: pure functions.
#ifndef PDFSETTINGS_CLI_TEXT_NUMBER_TEXT_H
#define PDFSETTINGS_CLI_TEXT_NUMBER_TEXT_H

#include <string>

namespace pdfcli {

std::string ExactNumberText(double value);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_TEXT_NUMBER_TEXT_H
