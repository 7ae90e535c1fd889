// Shared pieces of the platform seam's tests: a fixture with a temporary
// folder of its own (removed at the end, with the I/O fault hook turned
// off and, as for every HostTest, nothing left in the host), paths as the
// seam's UTF-16 text, and small file helpers that use the system directly
// rather than the seam under test.
//
// Threads: single-threaded.
#ifndef PDFSETTINGS_TESTS_PLATFORM_PLATFORM_TEST_H
#define PDFSETTINGS_TESTS_PLATFORM_PLATFORM_TEST_H

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "support/host_test.h"

class PlatformTest : public HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The fixture's own folder, without a trailing "/".
  const std::string& Folder() const { return folder_; }
  // Folder() + "/" + name.
  std::string PathOf(const std::string& name) const;

 private:
  std::string folder_;
};

// A UTF-8 text as UTF-16 (test data is well-formed UTF-8).
std::u16string Wide(const std::string& utf8);

void WriteBytes(const std::string& path, const std::string& bytes);
// The file's bytes; "<missing>" when it cannot be read.
std::string ReadBytes(const std::string& path);
// The folder's names but "." and "..", in byte order.
std::vector<std::string> NamesIn(const std::string& folder);
mode_t ModeOf(const std::string& path);

// Runs body in a child process and gives its exit status (or 128 plus the
// signal that ended it). body's result becomes the exit status 0 (true) or
// 1 (false).
int RunInChild(const std::function<bool()>& body);
// As RunInChild, the child dropping root to the user and group "nobody"
// (65534) first, so that permissions apply to it; when the tests do not run
// as root, body runs in a child as the user that runs them.
int RunUnprivileged(const std::function<bool()>& body);

#endif  // PDFSETTINGS_TESTS_PLATFORM_PLATFORM_TEST_H
