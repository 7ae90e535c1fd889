// TempFolder: a new, empty folder of the test's own, made under the system's
// temporary folder (or a given parent) and removed with all it holds when
// the object goes. Also small helpers for files in it: whole contents,
// names in a folder, and last-write times set explicitly (utimensat, or
// SetFileTime on Windows), so
// that no test has to sleep for a time stamp to move.
//
// Failure: a folder that cannot be made fails the test (ADD_FAILURE) and
// leaves Path() empty. Threads: none.
#ifndef PDFSETTINGS_TESTS_SUPPORT_TEMP_FOLDER_H
#define PDFSETTINGS_TESTS_SUPPORT_TEMP_FOLDER_H

#include <cstdint>
#include <set>
#include <string>

class TempFolder {
 public:
  // Under std::filesystem::temp_directory_path(), or under parent.
  TempFolder();
  explicit TempFolder(const std::string& parent);
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& Path() const { return path_; }
  // Path() + "/" + name.
  std::string operator/(const std::string& name) const;

 private:
  std::string path_;
};

// The whole content of a file; "<missing>" when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Replaces a file's content (creating it) by ordinary writes.
void WriteWholeFile(const std::string& path, const std::string& content);
// The names in a folder, "." and ".." left out.
std::set<std::string> NamesIn(const std::string& folder);
// Sets the file's last-write time (and its access time) to seconds and
// nanoseconds since 1970 UTC; false when the system refuses.
bool SetWriteTime(const std::string& path, std::int64_t seconds,
                  std::int64_t nanoseconds);
// Whether stat gives the file that last-write time.
bool HasWriteTime(const std::string& path, std::int64_t seconds,
                  std::int64_t nanoseconds);

// The path with the system's separator: "/" turned into "\" on Windows,
// unchanged elsewhere.
std::string WithSystemSeparators(std::string path);

#endif  // PDFSETTINGS_TESTS_SUPPORT_TEMP_FOLDER_H
