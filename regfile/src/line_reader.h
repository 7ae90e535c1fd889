// Reads what a registry file's lines say: its format, its sections and its
// values, as described in regfile/document.h, and the problems on the way.
//
// Failure: only std::bad_alloc. Threads: a pure function.
#ifndef PDFSETTINGS_REGFILE_SRC_LINE_READER_H
#define PDFSETTINGS_REGFILE_SRC_LINE_READER_H

#include <vector>

#include "regfile/document.h"

namespace regfile {

struct LinesRead {
  Format format = Format::kNone;
  std::vector<Section> sections;
  std::vector<Value> values;
};

// problems may be null.
LinesRead ReadLines(const std::vector<Line>& lines,
                    std::vector<Problem>* problems);

}  // namespace regfile

#endif  // PDFSETTINGS_REGFILE_SRC_LINE_READER_H
