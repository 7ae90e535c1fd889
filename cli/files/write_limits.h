// The limits the program keeps to when it reads and writes settings files:
// how long a writer waits for another's lock, how large a settings file may
// be, and how old a crashed writer's leftovers must be before they are
// removed. The README's section on writing names the same numbers.
#ifndef PDFSETTINGS_CLI_FILES_WRITE_LIMITS_H
#define PDFSETTINGS_CLI_FILES_WRITE_LIMITS_H

#include <chrono>
#include <cstdint>

namespace pdfcli {

// A writer that finds its folder locked by another pdfsettings waits this
// long, then gives up (exit 2, "try again").
inline constexpr std::chrono::seconds kLockWait{10};

// The program's one size limit, for every input and every write: 16 MiB,
// far above any real settings file (a few kilobytes). A larger settings
// file, JSON document or standard input is refused before it is read
// whole; a write whose new text is larger replaces nothing.
inline constexpr std::uint64_t kMaxSettingsFileSize = 16u * 1024u * 1024u;

// The private folder of a writer that crashed is removed once it is this
// old (so that a writer still at work keeps its own).
inline constexpr std::chrono::hours kStaleAge{1};

// How often a read is tried again when the file changed while it was read.
inline constexpr int kReadAttempts = 5;

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_WRITE_LIMITS_H
