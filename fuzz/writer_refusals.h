// The writer's refusals by design of what the reader makes, as the targets
// that write settings recognise them: a number that is not finite (the
// reader makes an infinity of a number beyond a double's range) cannot be
// written, and the writer then gives a discarded text, which GetJobOptionsData
// hands on while Write refuses it with error 7.
//
// Threads: none; the values must not change during a call.
#ifndef PDFSETTINGS_FUZZ_WRITER_REFUSALS_H
#define PDFSETTINGS_FUZZ_WRITER_REFUSALS_H

#include <string>

#include "pos/pos_object.h"

namespace fuzzing {

// What the writer gives when writing inside the settings dictionary failed:
// the empty stream, or only the empty page-device part.
bool IsDiscardedText(const std::string& text);

// Whether the value holds a number that is not finite, at any depth.
bool HoldsNonFinite(const KOB_T_NMT::CPOSObject& value);

}  // namespace fuzzing

#endif  // PDFSETTINGS_FUZZ_WRITER_REFUSALS_H
