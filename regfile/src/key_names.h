// How the registry file library compares names and keys: without regard to
// ASCII letter case, level by level.
//
// Failure: only std::bad_alloc. Threads: pure functions.
#ifndef PDFSETTINGS_REGFILE_SRC_KEY_NAMES_H
#define PDFSETTINGS_REGFILE_SRC_KEY_NAMES_H

#include <string_view>
#include <vector>

#include "regfile/document.h"

namespace regfile {

bool EqualNoCase(std::string_view a, std::string_view b);

// The levels of a key written as in a section ("HIVE\a\b", one trailing
// "\" allowed); the hive's name first.
std::vector<std::string_view> KeyLevels(std::string_view key);

// True when the section names the key of those levels, or (AtOrBelow) that
// key or one below it.
bool Names(const Section& section, const std::vector<std::string_view>& key);
bool NamesAtOrBelow(const Section& section,
                    const std::vector<std::string_view>& key);

}  // namespace regfile

#endif  // PDFSETTINGS_REGFILE_SRC_KEY_NAMES_H
