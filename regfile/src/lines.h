// A registry file's bytes as lines, and back: the encoding is found from
// the file's first bytes, each line is decoded to UTF-8 (or kept as its
// bytes when it is not well-formed), and joining the lines gives the same
// bytes again.
//
// Failure: only std::bad_alloc. Threads: pure functions.
#ifndef PDFSETTINGS_REGFILE_SRC_LINES_H
#define PDFSETTINGS_REGFILE_SRC_LINES_H

#include <string>
#include <string_view>
#include <vector>

#include "regfile/document.h"

namespace regfile {

std::vector<Line> SplitLines(std::string_view bytes, Encoding& encoding);
std::string JoinLines(const std::vector<Line>& lines, Encoding encoding);

}  // namespace regfile

#endif  // PDFSETTINGS_REGFILE_SRC_LINES_H
