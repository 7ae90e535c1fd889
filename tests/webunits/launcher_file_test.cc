// The launcher file the web editor opens the browser on
// (web/launcher_file.h): a page that sends the browser on to the address,
// in a folder of its own that only the user may enter (mode 0700 and 0600
// on POSIX; on Windows a protected access list read back with
// GetNamedSecurityInfoW), gone with its folder when removed.
#include "web/launcher_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "errors/command_error.h"
#include "files/native_path.h"
#include "support/host_test.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using pdfcli::NativePath;
using pdfcli::PathText;

#if defined(_WIN32)
constexpr const wchar_t* kBase = L"LOCALAPPDATA";

std::optional<std::wstring> Variable(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

void SetVariable(const wchar_t* name, const std::optional<std::wstring>& to) {
  SetEnvironmentVariableW(name, to ? to->c_str() : nullptr);
}

std::optional<std::wstring> Folder(const std::string& utf8) {
  return NativePath(utf8).wstring();
}

// Wine keeps no access list of a file of its own: it shows the Unix mode
// the list was turned into, as entries for the owner and for SYSTEM (and
// for the group and the others when the mode lets them in), never protected.
bool UnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") !=
         nullptr;
}

// The access list of path: protected, one entry, that allows the user the
// process runs as everything. Under Wine: entries for the user and SYSTEM
// alone.
void ExpectUserAlone(const std::string& path) {
  SCOPED_TRACE(path);
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(
      GetNamedSecurityInfoW(NativePath(path).wstring().c_str(), SE_FILE_OBJECT,
                            DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                            nullptr, &descriptor),
      static_cast<DWORD>(ERROR_SUCCESS));
  LPWSTR text = nullptr;
  ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorW(
      descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr));
  SCOPED_TRACE(PathText(fs::path(text)));
  LocalFree(text);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ASSERT_TRUE(GetSecurityDescriptorControl(descriptor, &control, &revision));
  const bool wine = UnderWine();
  if (!wine) {
    EXPECT_NE(control & SE_DACL_PROTECTED, 0) << "the list inherits entries";
  }
  ASSERT_NE(dacl, nullptr) << "no access list: everyone may enter";
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> user(size);
  ASSERT_TRUE(GetTokenInformation(token, TokenUser, user.data(), size, &size));
  CloseHandle(token);
  const PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
  unsigned char systemBytes[SECURITY_MAX_SID_SIZE];
  DWORD systemSize = sizeof(systemBytes);
  ASSERT_TRUE(
      CreateWellKnownSid(WinLocalSystemSid, nullptr, systemBytes, &systemSize));
  if (!wine) {
    EXPECT_EQ(dacl->AceCount, 1);
  }
  for (DWORD index = 0; index < dacl->AceCount; ++index) {
    void* entry = nullptr;
    ASSERT_TRUE(GetAce(dacl, index, &entry));
    const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE) << index;
    const PSID entrySid = const_cast<DWORD*>(&allowed->SidStart);
    EXPECT_TRUE(EqualSid(entrySid, sid) ||
                (wine && EqualSid(entrySid, systemBytes)))
        << "entry " << index << " is for another than the user";
    EXPECT_EQ(allowed->Mask & FILE_ALL_ACCESS, FILE_ALL_ACCESS) << index;
  }
  LocalFree(descriptor);
}
#else
constexpr const char* kBase = "XDG_RUNTIME_DIR";

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void SetVariable(const char* name, const std::optional<std::string>& to) {
  if (to) {
    setenv(name, to->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

std::optional<std::string> Folder(const std::string& utf8) { return utf8; }

void ExpectUserAlone(const std::string& path) {
  struct stat status {};
  ASSERT_EQ(lstat(path.c_str(), &status), 0) << path;
  EXPECT_EQ(status.st_uid, geteuid()) << path;
  EXPECT_EQ(status.st_mode & 077, 0u) << path;
}
#endif

// The launcher's base folder is the test's own.
class LauncherFileTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    SetVariable(kBase, Folder(temp.Path()));
  }
  void TearDown() override {
    SetVariable(kBase, before_);
    HostTest::TearDown();
  }

  TempFolder temp;

 private:
  decltype(Variable(kBase)) before_ = Variable(kBase);
};

TEST_F(LauncherFileTest, ItsFolderAndFileLetInTheUserAlone) {
  const std::string url = "http://127.0.0.1:8123/?code=00ff";
  std::string folder;
  {
    pdfcli::LauncherFile launcher = pdfcli::LauncherFile::Make(url);
    const fs::path path = NativePath(launcher.path());
    folder = PathText(path.parent_path());
    // One folder of its own right in the base folder, holding the file.
    EXPECT_TRUE(fs::equivalent(path.parent_path().parent_path(),
                               NativePath(temp.Path())));
    EXPECT_EQ(NamesIn(temp.Path()).size(), 1u);
    EXPECT_EQ(NamesIn(folder).size(), 1u);
    ExpectUserAlone(folder);
    ExpectUserAlone(launcher.path());
    EXPECT_EQ(ReadWholeFile(launcher.path()), pdfcli::LauncherHtml(url));
    // Removed once, the folder goes too; a second time, nothing.
    launcher.Remove();
    EXPECT_TRUE(NamesIn(temp.Path()).empty());
    launcher.Remove();
  }
  {
    // Or when the object goes.
    pdfcli::LauncherFile launcher = pdfcli::LauncherFile::Make(url);
    EXPECT_EQ(NamesIn(temp.Path()).size(), 1u);
  }
  EXPECT_TRUE(NamesIn(temp.Path()).empty());
}

TEST_F(LauncherFileTest, NoFolderToMakeItInIsAFailureThatSaysWhatToDo) {
#if defined(_WIN32)
  SetVariable(kBase, std::nullopt);
  const char* says = "LOCALAPPDATA";
#else
  // The base folder is a file: nothing can be made in it.
  WriteWholeFile(temp / "file", "");
  SetVariable(kBase, temp / "file");
  const char* says = "XDG_RUNTIME_DIR";
#endif
  try {
    pdfcli::LauncherFile::Make("http://127.0.0.1:1/?code=0");
    FAIL() << "made a launcher";
  } catch (const pdfcli::CommandError& error) {
    EXPECT_EQ(error.exitCode(), 2);
    EXPECT_NE(std::string(error.what()).find(says), std::string::npos)
        << error.what();
    EXPECT_NE(std::string(error.what()).find("--no-browser"), std::string::npos)
        << error.what();
  }
}

}  // namespace
