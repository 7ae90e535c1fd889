/*
 * Makes and removes a test's own folder and reads, writes, lists and dates files, with separate
 * Windows and POSIX code where the system calls differ. A constructor sets path_ only once the
 * folder exists, and the destructor takes an empty path_ to mean that there is nothing to remove.
 * Cleanup first lifts the attributes or modes that would block deletion, then removes the tree and
 * ignores errors. SetWriteTime and HasWriteTime take the same seconds and nanoseconds, so a time
 * that was set can be checked with the same numbers.
 */
#include "support/temp_folder.h"

#if defined(_WIN32)
#include <windows.h>

#include <random>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace {

// Paths are UTF-8 texts in the tests, on every system.
std::filesystem::path FromUtf8(const std::string& path) {
  // A path built from char8_t text is read as UTF-8; from plain char, Windows would use the
  // process's code page.
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

TempFolder::TempFolder()
    : TempFolder(std::filesystem::temp_directory_path().string()) {}

#if defined(_WIN32)

namespace {

// Seconds and nanoseconds since 1970 as 100-nanosecond units since 1601.
FILETIME FileTimeOf(std::int64_t seconds, std::int64_t nanoseconds) {
  // The offset is the number of seconds from 1601 to 1970. One second and 250 nanoseconds give
  // 11644473601 * 10000000 + 2 units; the remaining 50 nanoseconds are lost.
  const std::uint64_t units =
      static_cast<std::uint64_t>(seconds + 11644473600LL) * 10000000u +
      static_cast<std::uint64_t>(nanoseconds / 100);
  return {static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
}

}  // namespace

TempFolder::TempFolder(const std::string& parent) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name =
        parent + "/pdfsettings-test-" + std::to_string(random() % 1000000000u);
    std::error_code error;
    // With no error set, false means that the folder already exists, so another random name is
    // tried. A real error would meet each name alike and ends the loop.
    if (std::filesystem::create_directory(FromUtf8(name), error)) {
      path_ = name;
      return;
    }
    if (error) break;
  }
  ADD_FAILURE() << "cannot make a folder in " << parent;
}

// Read-only files are made writable first: Windows deletes none.
TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::recursive_directory_iterator(FromUtf8(path_),
                                                     ignored)) {
    SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  std::filesystem::remove_all(FromUtf8(path_), ignored);
}

bool SetWriteTime(const std::string& path, std::int64_t seconds,
                  std::int64_t nanoseconds) {
  // The backup flag lets the call open folders as well as files, and asking for attribute access
  // alone is enough to set times.
  HANDLE file = CreateFileW(FromUtf8(path).c_str(), FILE_WRITE_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const FILETIME time = FileTimeOf(seconds, nanoseconds);
  // The null leaves the creation time as it is.
  const bool set = SetFileTime(file, nullptr, &time, &time) != 0;
  CloseHandle(file);
  return set;
}

bool HasWriteTime(const std::string& path, std::int64_t seconds,
                  std::int64_t nanoseconds) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(FromUtf8(path).c_str(), GetFileExInfoStandard,
                            &data)) {
    return false;
  }
  const FILETIME time = FileTimeOf(seconds, nanoseconds);
  // Both sides went through the same rounding to 100 nanoseconds, so an exact comparison is right.
  return data.ftLastWriteTime.dwLowDateTime == time.dwLowDateTime &&
         data.ftLastWriteTime.dwHighDateTime == time.dwHighDateTime;
}

#else

TempFolder::TempFolder(const std::string& parent) {
  std::string pattern = parent + "/pdfsettings-test-XXXXXX";
  // mkdtemp writes the chosen name over the six X characters, so it needs a writable,
  // null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a folder in " << parent << ": "
                  << std::strerror(errno);
    return;
  }
  path_ = name.data();
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  // Folders a test made unwritable or unreadable must be opened again first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator();
       it.increment(ignored)) {
    // is_directory and chmod both follow links, so without the second test a link could change the
    // mode of a folder outside this one. The mode is changed before the iterator steps on, which
    // lets it enter the folder next.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      ::chmod(it->path().c_str(), 0700);
    }
  }
  ::chmod(path_.c_str(), 0700);
  std::filesystem::remove_all(path_, ignored);
}

bool SetWriteTime(const std::string& path, std::int64_t seconds,
                  std::int64_t nanoseconds) {
  timespec times[2];
  times[0].tv_sec = static_cast<time_t>(seconds);
  times[0].tv_nsec = static_cast<long>(nanoseconds);
  times[1] = times[0];
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool HasWriteTime(const std::string& path, std::int64_t seconds,
                  std::int64_t nanoseconds) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 &&
         status.st_mtim.tv_sec == seconds &&
         status.st_mtim.tv_nsec == nanoseconds;
}

#endif

std::string TempFolder::operator/(const std::string& name) const {
  return path_ + "/" + name;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(FromUtf8(path), std::ios::binary);
  if (!file) return "<missing>";
  // An existing but empty file gives an empty string, which tests can tell from the text for a
  // missing one.
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteWholeFile(const std::string& path, const std::string& content) {
  std::ofstream file(FromUtf8(path), std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Flushing here brings out write errors that the stream's destructor would swallow.
  if (!file.flush()) ADD_FAILURE() << "cannot write " << path;
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an empty set, the same as an empty folder; no failure is
  // reported.
  for (const auto& entry :
       std::filesystem::directory_iterator(FromUtf8(folder), error)) {
    // Taken as UTF-8 so that the names compare equal to the tests' own texts on Windows too.
    const std::u8string name = entry.path().filename().u8string();
    names.emplace(name.begin(), name.end());
  }
  return names;
}

std::string WithSystemSeparators(std::string path) {
#if defined(_WIN32)
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}
