// Why the joboptions writer discarded the text of a settings dictionary.
//
// The writer reports no error when a value inside the settings dictionary
// cannot be written: it gives back a near-empty text instead, which nobody
// can tell from the text of an empty dictionary. A caller that stores the
// text (a settings file) must not store that one, and asks the writer why
// instead: a value of no writable kind (one the text cannot hold, whatever
// is tried again) or a failure of memory or of a stream write.
#ifndef PDFSETTINGS_JOBOPTIONS_DISCARD_REASON_H
#define PDFSETTINGS_JOBOPTIONS_DISCARD_REASON_H

namespace joboptions {

enum class DiscardReason {
  kNotDiscarded,     // the text is whole
  kUnwritableValue,  // a value of no writable kind, or nested too deep
  kFailure,          // no memory, a failed stream write or host call
};

}  // namespace joboptions

#endif  // PDFSETTINGS_JOBOPTIONS_DISCARD_REASON_H
