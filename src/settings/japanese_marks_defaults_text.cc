// The default page marks for Japanese: four members of "LocalizedMarksDict".
#include "pdfsettings/standard_texts.h"

namespace PDFSettingsImpl {

// clang-format off
const char JapaneseMarksDefaultsText[] =
    "<"
    "BleedOffset\t[0 0 0 0] "
    "MarksOffset\t0 "
    "MarksWeight\t0.283464 "
    "PageMarksFile\tJapaneseWithCircle "
    ">";
// clang-format on

}  // namespace PDFSettingsImpl
