// The registry's limits, which a registry file is read within.
//
// Threads and ownership: constants.
#ifndef PDFSETTINGS_REGFILE_LIMITS_H
#define PDFSETTINGS_REGFILE_LIMITS_H

#include <cstddef>

namespace regfile {

// Longest key name and value name, in UTF-16 units.
inline constexpr std::size_t kMaxKeyNameUnits = 255;
inline constexpr std::size_t kMaxValueNameUnits = 16383;
// Deepest key, in levels below its hive. A section naming a deeper key is
// passed over with its values, so that nothing that reads the keys depends
// on a depth the file chooses.
inline constexpr std::size_t kMaxKeyDepth = 512;

}  // namespace regfile

#endif  // PDFSETTINGS_REGFILE_LIMITS_H
