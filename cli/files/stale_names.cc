// The names of stale_files.h, the same on every system.
#include <random>
#include <string_view>

#include "files/private_folder.h"
#include "files/stale_files.h"

namespace pdfcli {
namespace {

// Both kinds of name are 23 characters long, but none is both: ".pdfsettings-new-Ab.tmp" is
// neither, since "new-Ab" has a dash and "Ab.tmp" a dot.
constexpr std::string_view kTemporaryPrefix = ".pdfsettings-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kRandomLength = 6;

// Plain ranges instead of isalnum, whose answer depends on the locale.
bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9');
}

// Whether name is prefix, six letters or digits, then suffix.
bool Matches(std::string_view name, std::string_view prefix,
             std::string_view suffix) {
  // The exact length comes first, so prefix and suffix cannot overlap and the middle is exactly
  // six characters.
  if (name.size() != prefix.size() + kRandomLength + suffix.size())
    return false;
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
  for (char c : name.substr(prefix.size(), kRandomLength)) {
    if (!IsLetterOrDigit(c)) return false;
  }
  return true;
}

}  // namespace

bool IsTemporaryFileName(std::string_view name) {
  return Matches(name, kTemporaryPrefix, kTemporarySuffix);
}

bool IsPrivateFolderName(std::string_view name) {
  return Matches(name, kPrivateFolderPrefix, "");
}

bool IsPrivateFolderEntry(std::string_view name) {
  return name == kPrivateFileName || IsTemporaryFileName(name);
}

// Draws as many characters as Matches expects, from the set IsLetterOrDigit accepts, so names
// built from them are recognized at clean-up.
std::string RandomLetters() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 random(std::random_device{}());
  // The array holds 62 characters and a closing null, so sizeof is 63 and the last index drawn is
  // 61.
  std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
  std::string letters;
  for (std::size_t i = 0; i < kRandomLength; ++i)
    letters += kLetters[pick(random)];
  return letters;
}

}  // namespace pdfcli
