/*
 * Tests a file name in three steps and words the first problem met: a refused character, then a
 * final dot or blank, then a device name. Each later step relies on the earlier ones only for
 * which message is given. An empty name passes all three.
 */
#include "settings/windows_file_name.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pdfcli {
namespace {

constexpr std::string_view kRefusedCharacters = "<>:\"|?*";

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, and a UTF-8 byte may be negative as a char.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  return upper;
}

// For "com1 .txt" the stem "com1 " loses its blank and becomes COM1, whose rest "1" makes it a
// device. COM10 leaves "10", which is no single digit, and passes.
bool IsDeviceName(std::string_view name) {
  // The part before the first dot, without the blanks the system ignores.
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  const std::string upper = Upper(stem);
  static constexpr std::array<std::string_view, 6> kNames = {
      "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  if (std::find(kNames.begin(), kNames.end(), upper) != kNames.end()) {
    return true;
  }
  // COM and LPT alone are ordinary names; from here on the part after the first three letters is
  // not empty.
  if (upper.size() < 4 ||
      (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0)) {
    return false;
  }
  const std::string_view number = std::string_view(upper).substr(3);
  // A digit, or the superscripts one, two and three (U+00B9, U+00B2,
  // U+00B3), which the system takes as the digits.
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') ||
         number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

}  // namespace

std::string WindowsFileNameProblem(std::string_view name) {
  const std::size_t refused = name.find_first_of(kRefusedCharacters);
  if (refused != std::string_view::npos) {
    return "it holds '" + std::string(1, name[refused]) +
           "', which Windows does not allow in a file name (none of < > : \" "
           "| ? *)";
  }
  // Comes before the device test, so "NUL." is told about its dot.
  if (!name.empty() && (name.back() == '.' || name.back() == ' ')) {
    return std::string("it ends with a ") +
           (name.back() == '.' ? "dot" : "blank") +
           ", which Windows takes off a file name";
  }
  if (IsDeviceName(name)) {
    // Shows the part before the first dot as the user typed it: 'nul' for "nul.txt".
    return "'" + std::string(name.substr(0, name.find('.'))) +
           "' is the name of a Windows device (like CON, NUL, AUX, COM1), "
           "with or without a suffix, not of a file";
  }
  return {};
}

}  // namespace pdfcli
