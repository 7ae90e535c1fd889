// "Did you mean": the candidate closest to a misspelt word, when one is
// close enough to be the likely intent. Closeness is the number of edits
// (a byte inserted, removed, replaced, or two neighbours swapped), case
// ignored: at most 1 for words of up to 4 bytes, 2 for up to 8, 3 beyond.
// A word equal to a candidate but for case is always close.
//
// NearestWords makes the lower-case forms of its candidates once, sorted by
// length, with a count of their bytes, so that a look-up passes over every
// candidate whose length alone puts it too far, and every one whose bytes
// differ from the word's in more places than the bound's edits can make up
// (an edit changes at most two counts by one, a swap none), and gives up on
// the rest as soon as a row of the edit table passes the bound: a look-up
// costs about the word's length times the few candidates near its length
// and letters, not the whole table for every candidate.
//
// Threads: a NearestWords is immutable after it is made; Nearest keeps no
// state, so many threads may call it. Nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_CLI_TEXT_NEAREST_WORD_H
#define PDFSETTINGS_CLI_TEXT_NEAREST_WORD_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdfcli {

class NearestWords {
 public:
  // How many bytes of a word fall in each of 32 classes (the byte's low five
  // bits): a word's edits are at least half the sum of the differences.
  using ByteCounts = std::array<std::uint16_t, 32>;

  NearestWords() = default;
  explicit NearestWords(const std::vector<std::string>& candidates);

  // The closest candidate (the first of equals in the candidates' order),
  // or nothing.
  std::optional<std::string> Nearest(std::string_view word) const;

 private:
  struct Candidate {
    std::string word;     // as given
    std::string folded;   // lower case
    std::size_t order;    // its place among the candidates
    ByteCounts counts{};  // of folded
  };
  // By length of folded, then order.
  std::vector<Candidate> candidates_;
};

// The same for a single look-up.
std::optional<std::string> NearestWord(
    std::string_view word, const std::vector<std::string>& candidates);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_TEXT_NEAREST_WORD_H
