// A moment in the local time zone, broken down: localtime_r on Linux,
// localtime_s on Windows (the two differ only in their argument order).
//
// Failure: false when the system cannot convert the moment. Threads: any.
#ifndef PDFSETTINGS_CLI_TEXT_LOCAL_TIME_H
#define PDFSETTINGS_CLI_TEXT_LOCAL_TIME_H

#include <ctime>

namespace pdfcli {

bool LocalTime(std::time_t moment, std::tm* local);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_TEXT_LOCAL_TIME_H
