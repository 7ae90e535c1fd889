// The web editor's secrets: 128 random bits from the system's random
// source (web/random_bytes.h), written as 32 lower-case hex digits, and their
// comparison in constant time, so that the time a refusal takes tells
// nothing about how much of a guess was right.
//
// Failure: NewSecret throws CommandError (exit 2) when the system gives no
// random bytes; it never falls back to a weaker source.
// Threads: any.
#ifndef PDFSETTINGS_CLI_WEB_SECRET_H
#define PDFSETTINGS_CLI_WEB_SECRET_H

#include <string>
#include <string_view>

namespace pdfcli {

std::string NewSecret();

// Whether given is exactly secret; the time depends on their lengths only.
bool SameSecret(std::string_view given, std::string_view secret);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_SECRET_H
