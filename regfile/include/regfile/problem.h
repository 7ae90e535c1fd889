// A problem found while reading a registry file: a line the reader passes
// over, with the reason. The reader never stops at a problem; a caller that
// reports to a person (a configuration command) collects them, the
// registry stand-in ignores them.
//
// Threads and ownership: a plain value.
#ifndef PDFSETTINGS_REGFILE_PROBLEM_H
#define PDFSETTINGS_REGFILE_PROBLEM_H

#include <cstddef>
#include <string>

namespace regfile {

enum class ProblemKind {
  kNoHeader,      // the first line is no registry file's: it holds no keys
  kBadlyEncoded,  // not well-formed in the file's encoding
  kUnreadable,    // a section or value line of no known form
  kTooDeep,       // a section whose key is deeper than kMaxKeyDepth
  kOddTextSize,   // a text value whose UTF-16 bytes are of odd count
};

struct Problem {
  std::size_t line = 0;  // counted from 1
  ProblemKind kind = ProblemKind::kUnreadable;
  std::string message;  // what is wrong, in a person's words
};

}  // namespace regfile

#endif  // PDFSETTINGS_REGFILE_PROBLEM_H
