// SettingsMatch: whether a settings dictionary that was written as
// joboptions text and read back still says what the original said.
//
// Writing changes some values on purpose, so the comparison allows exactly
// that and nothing more:
//   - a number may move to the nearest single-precision whole number (the
//     integer form) or be rounded to five decimals (the real form), to one
//     decimal under "CompatibilityLevel" and to two under
//     "SyntheticBoldness" in any dictionary (array elements keep the five);
//   - the top-level "KalderData" entry is compared byte for byte only when
//     it is the reader's own tail (type name "KalderData"); a "KalderData"
//     entry of another type was written as raw bytes after the operator and
//     reads back as the tail it became, so it is not compared; settings
//     without "KalderData" come back with the empty page-device part
//     "<<\r\n>> setpagedevice\r\n" as their tail, which is what the
//     writer puts there.
// Everything else must be the same: the same keys, kinds, texts, bytes and
// type names, the same array lengths.
//
// Threads: like the wrappers, one thread. Failure: wrapper calls may throw
// what the wrappers throw; the fuzzer treats that as a finding.
#ifndef PDFSETTINGS_FUZZ_SETTINGS_MATCH_H
#define PDFSETTINGS_FUZZ_SETTINGS_MATCH_H

#include <string>

#include "pos/pos_dict.h"

// Empty when reread matches original; otherwise the path of the first
// difference and what differs there, for the crash report.
std::string SettingsDifference(const KOB_T_NMT::CPOSDict& original,
                               const KOB_T_NMT::CPOSDict& reread);

#endif  // PDFSETTINGS_FUZZ_SETTINGS_MATCH_H
