/*
 * Wraps a zero-terminated literal as bindata; strlen sets the length, so the pointer must not be
 * null.
 */
#include "settings/joboptions_string.h"

#include <cstring>

namespace PDFSettingsImpl {

KOB_T_NMT::CPOSBinData MakeJoboptionsString(const char* literal) {
  return KOB_T_NMT::CPOSBinData("JoboptionsString", literal,
                                std::strlen(literal));
}

}  // namespace PDFSettingsImpl
