// Random bytes from the system's random source (getrandom on POSIX,
// BCryptGenRandom with the system's preferred generator on Windows), for the
// web editor's secrets.
//
// Failure: throws CommandError (Failure, exit 2) when the system gives none;
// there is no fallback to a weaker source.
// Threads: any.
#ifndef PDFSETTINGS_CLI_WEB_RANDOM_BYTES_H
#define PDFSETTINGS_CLI_WEB_RANDOM_BYTES_H

#include <cstddef>

namespace pdfcli {

void FillRandom(unsigned char* bytes, std::size_t count);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_RANDOM_BYTES_H
