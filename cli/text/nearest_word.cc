#include "text/nearest_word.h"

#include <algorithm>
#include <cctype>

namespace pdfcli {
namespace {

char Folded(char byte) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
}

// Edits between a and b, neighbours swapped counting one, case ignored.
std::size_t Edits(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<std::vector<std::size_t>> d(n + 1,
                                          std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1;
      d[i][j] =
          std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) &&
          Folded(a[i - 2]) == Folded(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

std::size_t MostEdits(std::size_t length) {
  if (length <= 4) return 1;
  if (length <= 8) return 2;
  return 3;
}

}  // namespace

std::optional<std::string> NearestWord(
    std::string_view word, const std::vector<std::string>& candidates) {
  // Longer words than any key are no typos worth a quadratic table.
  if (word.empty() || word.size() > 256) return std::nullopt;
  std::optional<std::string> best;
  std::size_t bestEdits = MostEdits(word.size()) + 1;
  for (const std::string& candidate : candidates) {
    if (candidate == word || candidate.size() > 256) continue;
    const std::size_t edits = Edits(word, candidate);
    if (edits < bestEdits) {
      best = candidate;
      bestEdits = edits;
    }
  }
  return best;
}

}  // namespace pdfcli
