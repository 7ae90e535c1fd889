/*
 * Gives each test a fresh temporary folder and points the environment at it before a key is
 * opened; TearDown deletes it and then hands over to HostTest. The write helpers pass their lines
 * through RegText to WriteBytes, replacing the file that the next root open reads.
 */
#include "registry_test.h"

#include <stdlib.h>

#include <fstream>

#include "platform/posix/utf_strings.h"

void RegistryTest::SetUp() {
  std::string name =
      (std::filesystem::temp_directory_path() / "pdfsettings-registry-XXXXXX")
          .string();
  // mkdtemp fills in the XXXXXX inside name itself, so root_ can be set only afterwards.
  ASSERT_NE(mkdtemp(name.data()), nullptr);
  root_ = name;
  std::filesystem::create_directory(Home());
  setenv("HOME", Home().c_str(), 1);
  setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
  setenv("XDG_CONFIG_DIRS", ConfigDir().c_str(), 1);
  setenv("NORVANE_MACHINE_REGISTRY", MachineFile().c_str(), 1);
  setenv("NORVANE_USER_REGISTRY", UserFile().c_str(), 1);
}

void RegistryTest::TearDown() {
  std::error_code ignored;
  // Gives the owner full rights again first, since a folder without them could not be emptied.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(root_, ignored);
  HostTest::TearDown();
}

void RegistryTest::WriteMachine(const std::vector<std::string>& lines) const {
  WriteBytes(MachineFile(), RegText(lines));
}

void RegistryTest::WriteUser(const std::vector<std::string>& lines) const {
  WriteBytes(UserFile(), RegText(lines));
}

std::string RegText(const std::vector<std::string>& lines) {
  std::string text = "Windows Registry Editor Version 5.00\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  ASSERT_TRUE(file.good()) << path;
}

std::string Utf16LeWithMark(const std::string& text) {
  std::u16string units;
  EXPECT_TRUE(platform::posix::ToUtf16(text, units));
  return "\xFF\xFE" + WideBytes(units);
}

std::string WideBytes(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) {
    // Low byte first by arithmetic, so the result does not depend on the host's byte order: U+20AC
    // becomes AC 20.
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

HKEY OpenForTest(HKEY hive, const char* path, REGSAM access) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(hive, path, 0, access, &key), ERROR_SUCCESS) << path;
  return key;
}
