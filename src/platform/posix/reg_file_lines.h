// The lines of a registry file, decoded to UTF-8.
//
// A file that begins with the byte-order mark FF FE is UTF-16LE; any other
// is UTF-8, with or without the mark EF BB BF (which is dropped). Lines end
// at a line feed, and one carriage return before it is dropped, so files
// with CR LF and with LF line ends read alike. A line that is not
// well-formed in the file's encoding (a lone surrogate, a broken UTF-8
// sequence, half a UTF-16 unit at the end) is given as no text, so that the
// reader can pass it over and still count the lines around it.
//
// Failure: only std::bad_alloc. Threads: a pure function.
#ifndef PDFSETTINGS_PLATFORM_POSIX_REG_FILE_LINES_H
#define PDFSETTINGS_PLATFORM_POSIX_REG_FILE_LINES_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

std::vector<std::optional<std::string>> SplitRegFileLines(
    std::string_view bytes);

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_REG_FILE_LINES_H
