#include "text/nearest_word.h"

#include <algorithm>
#include <array>

namespace pdfcli {
namespace {

// Longer words than any key are no typos.
constexpr std::size_t kLongestWord = 256;

char Folded(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a')
                                    : byte;
}

std::string FoldedText(std::string_view text) {
  std::string folded(text);
  for (char& byte : folded) byte = Folded(byte);
  return folded;
}

NearestWords::ByteCounts CountsOf(std::string_view folded) {
  NearestWords::ByteCounts counts{};
  for (const char byte : folded)
    ++counts[static_cast<unsigned char>(byte) & 31];
  return counts;
}

// The fewest edits that can turn a word of counts a into one of counts b:
// an insertion or a removal changes one count by one, a replacement two,
// a swap of neighbours none.
std::size_t LeastEdits(const NearestWords::ByteCounts& a,
                       const NearestWords::ByteCounts& b) {
  std::size_t differences = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    differences += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
  }
  return (differences + 1) / 2;
}

std::size_t MostEdits(std::size_t length) {
  if (length <= 4) return 1;
  if (length <= 8) return 2;
  return 3;
}

// Edits between a and b (both folded, at most kLongestWord bytes),
// neighbours swapped counting one; bound + 1 as soon as the answer is
// known to pass bound. The table is kept a row at a time: the swap looks
// two rows back, so three rows turn.
std::size_t Edits(std::string_view a, std::string_view b, std::size_t bound) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  if ((n > m ? n - m : m - n) > bound) return bound + 1;
  using Row = std::array<std::size_t, kLongestWord + 1>;
  Row rows[3];
  Row* before = &rows[0];  // row i - 2
  Row* last = &rows[1];    // row i - 1
  Row* row = &rows[2];     // row i
  for (std::size_t j = 0; j <= m; ++j) (*last)[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    (*row)[0] = i;
    std::size_t least = i;
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t edits =
          std::min({(*last)[j] + 1, (*row)[j - 1] + 1, (*last)[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        edits = std::min(edits, (*before)[j - 2] + 1);
      }
      (*row)[j] = edits;
      least = std::min(least, edits);
    }
    // No later row falls below this row's least value: an insertion, a
    // removal or a replacement adds to a value of its own row or the one
    // above, and the next row's swap, d[i-1][j-2] + 1, is no less than this
    // row's d[i][j-1].
    if (least > bound) return bound + 1;
    Row* const freed = before;
    before = last;
    last = row;
    row = freed;
  }
  return (*last)[m];
}

}  // namespace

NearestWords::NearestWords(const std::vector<std::string>& candidates) {
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].size() > kLongestWord) continue;
    std::string folded = FoldedText(candidates[i]);
    const ByteCounts counts = CountsOf(folded);
    candidates_.push_back({candidates[i], std::move(folded), i, counts});
  }
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) {
              return a.folded.size() != b.folded.size()
                         ? a.folded.size() < b.folded.size()
                         : a.order < b.order;
            });
}

std::optional<std::string> NearestWords::Nearest(std::string_view word) const {
  if (word.empty() || word.size() > kLongestWord) return std::nullopt;
  const std::string folded = FoldedText(word);
  const ByteCounts counts = CountsOf(folded);
  const std::size_t most = MostEdits(word.size());
  const std::size_t shortest = word.size() > most ? word.size() - most : 0;
  auto at = std::lower_bound(candidates_.begin(), candidates_.end(), shortest,
                             [](const Candidate& candidate, std::size_t size) {
                               return candidate.folded.size() < size;
                             });
  const Candidate* best = nullptr;
  std::size_t bestEdits = most + 1;
  for (; at != candidates_.end() && at->folded.size() <= word.size() + most;
       ++at) {
    if (at->word == word) continue;
    // Past the bound by its bytes alone: neither closer nor a tie.
    if (LeastEdits(counts, at->counts) > bestEdits) continue;
    // A tie is kept only by the earlier candidate: the bound for a later
    // one is one less than the best, for an earlier one the best itself.
    const std::size_t edits = Edits(folded, at->folded, bestEdits);
    if (edits < bestEdits ||
        (best != nullptr && edits == bestEdits && at->order < best->order)) {
      best = &*at;
      bestEdits = edits;
    }
  }
  if (best == nullptr) return std::nullopt;
  return best->word;
}

std::optional<std::string> NearestWord(
    std::string_view word, const std::vector<std::string>& candidates) {
  return NearestWords(candidates).Nearest(word);
}

}  // namespace pdfcli
