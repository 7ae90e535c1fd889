/*
 * Gathers the schema text and two defaults texts into one table.
 */
#include "pdfsettings/standard_texts.h"

namespace PDFSettingsImpl {

const char* const StandardSettingsTexts[kStandardSettingsTextCount] = {
    StandardSchemaText, StandardDefaultsText, JapaneseMarksDefaultsText};

}  // namespace PDFSettingsImpl
