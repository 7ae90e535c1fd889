// The fixture of the registry and shell-folder tests: a temporary folder of
// the test's own, with HOME, XDG_CONFIG_HOME, XDG_CONFIG_DIRS and the two
// registry file variables pointing into it, so that nothing the tests do
// reaches a real folder of the machine. The folder is removed at the end,
// and, as for every HostTest, the host must hold nothing.
//
// Also: writing the registry files (UTF-8, or UTF-16LE with its mark), and
// small readers of the stand-in's answers for the expectations.
#ifndef PDFSETTINGS_TESTS_REGISTRY_REGISTRY_TEST_H
#define PDFSETTINGS_TESTS_REGISTRY_REGISTRY_TEST_H

#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "support/host_test.h"

class RegistryTest : public HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The test's folder, and the paths the variables name below it.
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Home() const { return root_ / "home"; }
  std::filesystem::path ConfigHome() const { return root_ / "config"; }
  std::filesystem::path ConfigDir() const { return root_ / "xdg"; }
  std::filesystem::path MachineFile() const { return root_ / "machine.reg"; }
  std::filesystem::path UserFile() const { return root_ / "user.reg"; }

  // Writes a "Windows Registry Editor Version 5.00" file of these lines
  // (CR LF line ends) as the machine's or the user's hive.
  void WriteMachine(const std::vector<std::string>& lines) const;
  void WriteUser(const std::vector<std::string>& lines) const;

 private:
  std::filesystem::path root_;
};

// The lines after the version header, joined with CR LF.
std::string RegText(const std::vector<std::string>& lines);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// UTF-8 text as UTF-16LE bytes with the mark FF FE.
std::string Utf16LeWithMark(const std::string& text);

// The bytes of a UTF-16 text, as the wide registry calls store it.
std::string WideBytes(std::u16string_view text);

// Opens a key with KEY_READ below a hive; fails the test when it cannot.
HKEY OpenForTest(HKEY hive, const char* path, REGSAM access = KEY_READ);

#endif  // PDFSETTINGS_TESTS_REGISTRY_REGISTRY_TEST_H
