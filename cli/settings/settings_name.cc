/*
 * Checks a NAME and builds the path of a new settings file from it. NewSettingsPath passes the
 * name through CheckedSettingsName, which takes the suffix off first, so that the later checks see
 * the bare name, and throws at the first rule broken.
 */
#include "settings/settings_name.h"

#include "errors/command_error.h"
#include "files/path_separator.h"
#include "settings/windows_file_name.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

constexpr std::size_t kMaxFileName = 255;

// Works on bytes and relies on the UTF-8 check made before it: in valid text C2 only ever starts a
// two-byte character. U+0085 is C2 85 and is found; U+00A0 is C2 A0 and passes.
bool HasControlCharacter(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // C1 controls are U+0080 to U+009F: C2 80 to C2 9F.
    if (byte == 0xC2 && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

std::size_t FileNameLength(std::string_view utf8) {
#if defined(_WIN32)
  return Utf8ToUtf16(utf8).value_or(std::u16string()).size();
#else
  return utf8.size();
#endif
}

}  // namespace

std::string CheckedSettingsName(const std::string& given) {
  std::string name = given;
  // The size test keeps a name that is nothing but the suffix whole instead of emptying it. Only
  // one suffix comes off: x.joboptions.joboptions becomes x.joboptions.
  if (name.ends_with(kSettingsSuffix) && name.size() > kSettingsSuffix.size()) {
    name.resize(name.size() - kSettingsSuffix.size());
  }
  if (name.empty()) {
    throw Failure("the NAME of a settings file cannot be empty");
  }
  if (!IsValidUtf8(name)) {
    throw Failure("the NAME '" + Printable(name) + "' is not valid UTF-8");
  }
  if (HasControlCharacter(name)) {
    throw Failure("the NAME '" + Printable(name) +
                  "' holds a control character; give a name of printable "
                  "characters");
  }
  if (name.find_first_not_of(" \t") == std::string::npos) {
    throw Failure(
        "the NAME of a settings file cannot be blanks only; give a name");
  }
#if defined(_WIN32)
  const bool hasSeparator = name.find_first_of("/\\") != std::string::npos;
#else
  const bool hasSeparator = name.find('/') != std::string::npos;
#endif
  if (hasSeparator) {
    throw Failure("the NAME '" + Printable(name) +
                  "' contains a folder separator; give the folder with "
                  "--folder and a plain name");
  }
  // Seen after the suffix is off, so "..joboptions" is refused too, as it leaves ".".
  if (name == "." || name == "..") {
    throw Failure("'" + name + "' cannot be the NAME of a settings file");
  }
  // The suffix takes 11 of the 255 units, so a NAME of 244 still fits and one of 245 is refused.
  const std::size_t length =
      FileNameLength(name) + FileNameLength(kSettingsSuffix);
  if (length > kMaxFileName) {
    throw Failure("the NAME is too long: with " + std::string(kSettingsSuffix) +
                  " the file name would have " + std::to_string(length) +
                  (length == 1 ? "" : "") +
#if defined(_WIN32)
                  " characters"
#else
                  " bytes"
#endif
                  ", more than the 255 a folder allows; give a shorter NAME");
  }
#if defined(_WIN32)
  // The file name's rule: a final dot or blank of NAME is not final there.
  const std::string problem =
      WindowsFileNameProblem(name + std::string(kSettingsSuffix));
  if (!problem.empty()) {
    throw Failure("the NAME '" + Printable(name) +
                  "' cannot name a file: " + problem + "; give another NAME");
  }
#endif
  return name;
}

std::string NewSettingsPath(std::string folder, const std::string& name) {
  // The suffix is taken off here and put back below, so x and x.joboptions give the same path.
  const std::string checked = CheckedSettingsName(name);
#if defined(_WIN32)
  for (char& c : folder) {
    if (c == '/') c = kPathSeparator;
  }
#endif
  return WithSeparator(std::move(folder)) + checked +
         std::string(kSettingsSuffix);
}

}  // namespace pdfcli
