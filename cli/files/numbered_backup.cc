/*
 * Copies a file to the next free NAME.~N~ beside it. KeepNumberedBackup scans the folder for the
 * highest number in use, with BackupNumber judging each name, then tries the copy at one more and
 * counts up while the name is taken. The scan is only a starting guess: the copy, which refuses an
 * existing name, settles the number.
 */
#include "files/numbered_backup.h"

#include <filesystem>
#include <system_error>

#include "errors/command_error.h"
#include "files/shown_path.h"

namespace pdfcli {
namespace {

namespace fs = std::filesystem;

fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The highest number among base's backups in folder; 0 when there is none.
unsigned long HighestNumber(const fs::path& folder, const std::string& base) {
  unsigned long highest = 0;
  std::error_code error;
  // A folder that cannot be read ends the loop quietly; a number found too low is made up for by
  // the retries in KeepNumberedBackup.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::optional<unsigned long> number =
        BackupNumber(base, Utf8Of(entry->path().filename()));
    if (number && *number > highest) highest = *number;
  }
  return highest;
}

}  // namespace

std::optional<unsigned long> BackupNumber(const std::string& base,
                                          const std::string& name) {
  // The shortest suffix is four characters, as in .~1~; the size test also keeps the substr below
  // in range.
  if (name.size() < base.size() + 4 ||
      name.compare(0, base.size(), base) != 0 ||
      name.compare(base.size(), 2, ".~") != 0 || name.back() != '~') {
    return std::nullopt;
  }
  // For base a.txt (5) and name a.txt.~12~ (10), this takes 2 characters from position 7: 12.
  const std::string digits =
      name.substr(base.size() + 2, name.size() - base.size() - 3);
  // Nine digits, at most 999999999, fit an unsigned long of 32 bits, so the loop below cannot
  // overflow.
  if (digits.empty() || digits.size() > 9 || digits.front() == '0')
    return std::nullopt;
  unsigned long number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<unsigned long>(c - '0');
  }
  return number;
}

std::optional<std::string> KeepNumberedBackup(const std::string& path) {
  const fs::path file = PathOf(path);
  std::error_code error;
  if (fs::symlink_status(file, error).type() == fs::file_type::not_found)
    return std::nullopt;
  // Resolves links, so the bytes come from the file itself while the backup's name keeps to path;
  // a link that leads nowhere passes the check above and fails here.
  const fs::path real = fs::canonical(file, error);
  if (error) {
    throw Failure("cannot keep a backup of " + Shown(path) + ": " +
                  error.message() + ".\nNothing was written.");
  }
  const std::string base = Utf8Of(file.filename());
  const fs::path folder =
      file.has_parent_path() ? file.parent_path() : fs::path(".");
  for (unsigned long number = HighestNumber(folder, base) + 1;; ++number) {
    const std::string name = path + ".~" + std::to_string(number) + "~";
    const fs::path backup = PathOf(name);
    // Made with O_EXCL underneath: an existing name is never replaced.
    if (fs::copy_file(real, backup, fs::copy_options::none, error)) return name;
    if (error == std::errc::file_exists) continue;
    throw Failure("cannot keep a backup of " + Shown(path) + " as " +
                  Shown(name) + ": " + error.message() +
                  ".\nNothing was written; check that its folder may be "
                  "written.");
  }
}

}  // namespace pdfcli
