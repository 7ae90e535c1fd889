// The byte classes of joboptions text as the program's own value code sees
// them, and the rule for a key or name that reads back as itself: 1 to 255
// bytes, none of them a name delimiter. (The component's reader has its own
// copy of these rules; the program keeps its own so that it checks the text
// independently of the code it checks.)
//
// Threads: pure functions.
#ifndef PDFSETTINGS_CLI_JOBOPTIONS_JOBOPTIONS_SYNTAX_H
#define PDFSETTINGS_CLI_JOBOPTIONS_JOBOPTIONS_SYNTAX_H

#include <string>
#include <string_view>

namespace pdfcli {

inline constexpr std::size_t kMaxNameBytes = 255;
// The entry in which the reader keeps the text after the settings
// dictionary; never a settings key of its own.
inline constexpr std::string_view kTailKey = "KalderData";

constexpr bool IsJoboptionsSpace(char byte) {
  return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ';
}

constexpr bool IsNameDelimiter(char byte) {
  switch (byte) {
    case '\0':
    case '\t':
    case '\n':
    case '\f':
    case '\r':
    case ' ':
    case '%':
    case '(':
    case ')':
    case '/':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
      return true;
    default:
      return false;
  }
}

// "" when name is a valid key or name; otherwise what is wrong with it, for
// example "is empty" or "contains the delimiter '('".
std::string NameProblem(std::string_view name);

// As NameProblem, and a key of the settings dictionary itself (topLevel)
// may not be KalderData.
std::string KeyProblem(std::string_view key, bool topLevel);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JOBOPTIONS_JOBOPTIONS_SYNTAX_H
