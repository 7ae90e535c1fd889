/*
 * Guesses from the bytes of a text what was meant: a yes or no word in any letter case, else a
 * name when every byte could stand in one, else a text. The words must be tried first, since "yes"
 * and "off" would pass as names too.
 */
#include "settings/value_hint.h"

#include <array>

#include "text/shown_text.h"

namespace pdfcli {
namespace {

// Changes ASCII letters only and does not ask the locale, so the bytes of other UTF-8 characters
// stay as they are.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNameByte(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

}  // namespace

std::string ValueHint(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Only blanks were trimmed, so a leading tab, digit, sign or non-ASCII byte ends here without a
  // hint.
  if (text.empty() || !IsLetter(text.front())) return {};
  const std::string lower = Lower(text);
  constexpr std::array<std::string_view, 3> kYes = {"yes", "on", "true"};
  constexpr std::array<std::string_view, 3> kNo = {"no", "off", "false"};
  for (const std::string_view word : kYes) {
    if (lower == word) {
      return "did you mean true? The words true and false are written in "
             "lower case";
    }
  }
  for (const std::string_view word : kNo) {
    if (lower == word) {
      return "did you mean false? The words true and false are written in "
             "lower case";
    }
  }
  bool name = true;
  // One byte outside the set settles it: Left2 stays a name, while the colon in a:b makes it a
  // text.
  for (const char c : text) name = name && IsNameByte(c);
  const std::string shown = Printable(text);
  if (name) return "did you mean /" + shown + "? A name begins with /";
  return "for a text, put it in parentheses: (" + shown +
         "), and quote it for the shell";
}

}  // namespace pdfcli
