/*
 * Compares keys level by level instead of as one string, so that "H\Soft" does not cover
 * "H\Software".
 */
#include "key_names.h"

#include <cstddef>

namespace regfile {
namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

bool LeadingLevelsMatch(const Section& section,
                        const std::vector<std::string_view>& key) {
  if (section.levels.size() < key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (!EqualNoCase(section.levels[i], key[i])) return false;
  }
  return true;
}

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

// The levels are views into key, which must outlive them. There is at least one, empty for an
// empty key.
std::vector<std::string_view> KeyLevels(std::string_view key) {
  std::vector<std::string_view> levels;
  for (std::string_view rest = key;;) {
    std::size_t separator = rest.find('\\');
    levels.push_back(rest.substr(0, separator));
    if (separator == std::string_view::npos) break;
    rest.remove_prefix(separator + 1);
  }
  // Drops the empty level that one trailing "\" leaves: "H\a\" gives H and a. A second one, as in
  // "H\a\\", leaves an empty level, which no readable section has below its hive.
  if (levels.size() > 1 && levels.back().empty()) levels.pop_back();
  return levels;
}

bool Names(const Section& section, const std::vector<std::string_view>& key) {
  return section.levels.size() == key.size() &&
         LeadingLevelsMatch(section, key);
}

bool NamesAtOrBelow(const Section& section,
                    const std::vector<std::string_view>& key) {
  return LeadingLevelsMatch(section, key);
}

}  // namespace regfile
