// The line that sets a value in a registry file, as the registry editor
// writes it: "\"Name\"=" (or "@=" for the default value), then the data as
// "text" when it is a REG_SZ text the quoted form holds exactly,
// dword:0000002a for a REG_DWORD of four bytes, and otherwise a byte list,
// hex:01,02 or hex(N):... (in a REGEDIT4 file the text types' lists are
// their 8-bit form). Reading the line back gives the same name and data.
//
// Failure: only std::bad_alloc. Threads: a pure function.
#ifndef PDFSETTINGS_REGFILE_SRC_VALUE_LINE_H
#define PDFSETTINGS_REGFILE_SRC_VALUE_LINE_H

#include <string>
#include <string_view>

#include "regfile/document.h"

namespace regfile {

// name must be UTF-8.
std::string ValueLine(std::string_view name, const ValueData& data,
                      Format format);

// "[key]".
std::string SectionLine(std::string_view key);

}  // namespace regfile

#endif  // PDFSETTINGS_REGFILE_SRC_VALUE_LINE_H
