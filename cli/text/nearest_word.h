// "Did you mean": the candidate closest to a misspelt word, when one is
// close enough to be the likely intent. Closeness is the number of edits
// (a byte inserted, removed, replaced, or two neighbours swapped), case
// ignored: at most 1 for words of up to 4 bytes, 2 for up to 8, 3 beyond.
// A word equal to a candidate but for case is always close.
//
// Threads: pure function. Nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_CLI_TEXT_NEAREST_WORD_H
#define PDFSETTINGS_CLI_TEXT_NEAREST_WORD_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdfcli {

// The closest candidate (the first of equals), or nothing.
std::optional<std::string> NearestWord(
    std::string_view word, const std::vector<std::string>& candidates);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_TEXT_NEAREST_WORD_H
