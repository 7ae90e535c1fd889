// How deep arrays and dictionaries may nest in joboptions text, for the
// reader and the writer alike.
//
// The format sets no limit, but settings text comes from anywhere and a host
// dictionary can contain itself; both directions recurse once per level, so
// both stop at the same depth. The settings dictionary is level 1, and the
// host's own POS services (Clone, IsEqual) handle the same number of levels.
#ifndef PDFSETTINGS_JOBOPTIONS_NESTING_LIMIT_H
#define PDFSETTINGS_JOBOPTIONS_NESTING_LIMIT_H

namespace joboptions {

inline constexpr int kMaxNesting = 256;

}  // namespace joboptions

#endif  // PDFSETTINGS_JOBOPTIONS_NESTING_LIMIT_H
