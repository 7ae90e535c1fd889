// The group a settings key is shown in by the web editor's form: general,
// colour images, grey images, monochrome images, fonts, colour, advanced,
// standards and marks, or other (every key no rule names, unknown keys of
// a foreign schema included). The schema says nothing about groups; this
// small table of name patterns is the program's own.
//
// Threads: pure functions.
#ifndef PDFSETTINGS_CLI_WEB_KEY_GROUPS_H
#define PDFSETTINGS_CLI_WEB_KEY_GROUPS_H

#include <string>
#include <string_view>
#include <vector>

namespace pdfcli {

// The groups in the order the form shows them.
const std::vector<std::string>& KeyGroups();

std::string GroupOf(std::string_view key);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_KEY_GROUPS_H
