// SHGetFolderPathW over the XDG variables: which folder each setting of
// the environment gives, the failures, the length limit, and what
// CSIDL_FLAG_CREATE makes.

#include "platform/shell_folders.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/io_faults.h"
#include "platform/posix/utf_strings.h"
#include "registry_test.h"

namespace {

// Each test sets the environment itself and then asks through Get, which is static and keeps
// nothing between calls. The folders to compare with come from the base fixture.
class ShellFoldersTest : public RegistryTest {
 protected:
  // The folder's path, or the failure.
  struct Result {
    HRESULT status;
    std::string path;
  };
  static Result Get(int csidl) {
    WCHAR path[MAX_PATH];
    // The marker tells a cleared buffer from an untouched one: the failure rows below expect an
    // empty path, which holds only if the call itself wrote a terminator at index 0.
    path[0] = u'x';
    HRESULT status =
        SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return {status, platform::posix::ToUtf8(path)};
  }
};

// The literal does not fit a signed 32-bit value, hence the unsigned suffix and the cast.
constexpr HRESULT kPathTooLong = static_cast<HRESULT>(0x800700CEu);

// Keeps unset and empty apart: nullopt removes the variable, while an empty string leaves it set
// to nothing. The tables test both, and an existing value is always replaced.
void Set(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

TEST_F(ShellFoldersTest, TheUserFolderFollowsXdgConfigHomeThenHome) {
  const std::string home = Home().string();
  const std::string config = ConfigHome().string();
  // A trailing slash is trimmed, except that "/" alone stays. An unset, empty or relative
  // XDG_CONFIG_HOME falls back to HOME plus "/.config": "relative/config" with a usable HOME gives
  // home + "/.config". Bytes that are not UTF-8 are a failure and no reason to fall back: the last
  // row fails although its HOME is good, since \xC3 needs a continuation byte and "(" is none.
  struct {
    std::optional<std::string> config_home;
    std::optional<std::string> home;
    HRESULT status;
    std::string path;
  } cases[] = {
      {config, home, S_OK, config},
      {config + "//", home, S_OK, config},
      {config, std::nullopt, S_OK, config},
      {std::nullopt, home, S_OK, home + "/.config"},
      {"", home, S_OK, home + "/.config"},
      {"relative/config", home, S_OK, home + "/.config"},
      {std::nullopt, home + "/", S_OK, home + "/.config"},
      {std::nullopt, "/", S_OK, "/.config"},
      {"/", home, S_OK, "/"},
      {std::nullopt, std::nullopt, E_FAIL, ""},
      {std::nullopt, "", E_FAIL, ""},
      {"relative", "relative/home", E_FAIL, ""},
      {std::nullopt, home + "/\xFF", E_FAIL, ""},
      {config + "/\xC3(", home, E_FAIL, ""},
  };
  // Both variables are set or unset for each row, so no row depends on the one before it.
  for (const auto& c : cases) {
    Set("XDG_CONFIG_HOME", c.config_home);
    Set("HOME", c.home);
    Result result = Get(CSIDL_APPDATA);
    EXPECT_EQ(result.status, c.status) << c.config_home.value_or("(unset)")
                                       << " " << c.home.value_or("(unset)");
    EXPECT_EQ(result.path, c.path);
  }
}

TEST_F(ShellFoldersTest, TheMachineFolderIsTheFirstAbsoluteConfigDir) {
  const std::string dir = ConfigDir().string();
  // Entries are split at colons, and empty or relative ones are skipped: "relative:" + dir +
  // "/:/second" passes over the first, takes the second without its slash and never gets to the
  // third. With no absolute entry left the answer is the default "/etc/xdg". The last row shows
  // that an absolute entry with invalid UTF-8 fails the call, although "/second" after it would
  // do.
  struct {
    std::optional<std::string> dirs;
    HRESULT status;
    std::string path;
  } cases[] = {
      {dir, S_OK, dir},
      {"relative:" + dir + "/:/second", S_OK, dir},
      {":" + dir, S_OK, dir},
      {std::nullopt, S_OK, "/etc/xdg"},
      {"", S_OK, "/etc/xdg"},
      {"one:two", S_OK, "/etc/xdg"},
      {dir + "/\xFF:/second", E_FAIL, ""},
  };
  for (const auto& c : cases) {
    Set("XDG_CONFIG_DIRS", c.dirs);
    // The user's variables do not matter here.
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    Result result = Get(CSIDL_COMMON_APPDATA);
    EXPECT_EQ(result.status, c.status) << c.dirs.value_or("(unset)");
    EXPECT_EQ(result.path, c.path);
  }
}

TEST_F(ShellFoldersTest, APathMustFitIn259Units) {
  // Units of UTF-16, not bytes: "é" is one unit and two bytes.
  std::string longest = "/" + std::string(200, 'a') + "/";
  // 1 + 200 + 1 + 57 = 259 units, the most that MAX_PATH leaves beside the terminator. In UTF-8
  // this is 316 bytes, so a limit counted in bytes would refuse it.
  for (int i = 0; i < 57; ++i) longest += "\xC3\xA9";
  setenv("XDG_CONFIG_HOME", longest.c_str(), 1);
  Result result = Get(CSIDL_APPDATA);
  EXPECT_EQ(result.status, S_OK);
  EXPECT_EQ(result.path, longest);
  // One more letter makes 260 units, which no longer fit with the terminator.
  setenv("XDG_CONFIG_HOME", (longest + "b").c_str(), 1);
  EXPECT_EQ(Get(CSIDL_APPDATA).status, kPathTooLong);
  EXPECT_EQ(Get(CSIDL_APPDATA).path, "");
  // HOME plus ".config" is measured as a whole.
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", ("/" + std::string(250, 'h')).c_str(), 1);
  EXPECT_EQ(Get(CSIDL_APPDATA).status, S_OK);  // 251 + 8 units
  // 252 units of HOME and 8 of "/.config" make 260, one too many, although HOME alone would fit.
  setenv("HOME", ("/" + std::string(251, 'h')).c_str(), 1);
  EXPECT_EQ(Get(CSIDL_APPDATA).status, kPathTooLong);
}

TEST_F(ShellFoldersTest, CreateFlagMakesTheMissingFoldersAsFarAsItCan) {
  // The modes are compared exactly below, so the mask must not depend on the shell that started
  // the test.
  umask(022);
  const std::filesystem::path user = Root() / "made" / "by" / "user";
  const std::filesystem::path machine = Root() / "made" / "for" / "all";
  setenv("XDG_CONFIG_HOME", user.c_str(), 1);
  setenv("XDG_CONFIG_DIRS", machine.c_str(), 1);
  // Without the flag nothing is made.
  EXPECT_EQ(Get(CSIDL_APPDATA).status, S_OK);
  EXPECT_EQ(Get(CSIDL_COMMON_APPDATA).status, S_OK);
  // Both paths lie below "made", so its absence shows that neither call made even a parent.
  EXPECT_FALSE(std::filesystem::exists(Root() / "made"));

  Result result = Get(CSIDL_APPDATA | CSIDL_FLAG_CREATE);
  EXPECT_EQ(result.status, S_OK);
  EXPECT_EQ(result.path, user.string());
  struct stat info;
  ASSERT_EQ(stat(user.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // The user's folder is open to its owner alone; the machine's folder below is readable by all,
  // 0755 under this mask.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  result = Get(CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE);
  EXPECT_EQ(result.status, S_OK);
  EXPECT_EQ(result.path, machine.string());
  ASSERT_EQ(stat(machine.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  // An existing folder is left as it is.
  EXPECT_EQ(Get(CSIDL_APPDATA | CSIDL_FLAG_CREATE).status, S_OK);

  // A folder that cannot be made is no failure: a file is in its way.
  WriteBytes(Root() / "file", "x");
  // The parent is a regular file, so no directory can be made here, whatever rights the test runs
  // with. The path is still the answer.
  const std::filesystem::path blocked = Root() / "file" / "config";
  setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
  result = Get(CSIDL_APPDATA | CSIDL_FLAG_CREATE | CSIDL_FLAG_DONT_VERIFY);
  EXPECT_EQ(result.status, S_OK);
  EXPECT_EQ(result.path, blocked.string());
  EXPECT_FALSE(std::filesystem::is_directory(blocked));
  // Nor is a refusal of the system.
  const std::filesystem::path refused = Root() / "refused";
  setenv("XDG_CONFIG_HOME", refused.c_str(), 1);
  // Only the last folder of this path is missing, so the one failing call is the one that would
  // make it.
  platform::io_faults::FailNext(platform::IoCall::kMakeDirectory, EACCES);
  EXPECT_EQ(Get(CSIDL_APPDATA | CSIDL_FLAG_CREATE).status, S_OK);
  // Without this check S_OK could also mean that the call never tried to make the folder.
  EXPECT_TRUE(platform::io_faults::Fired());
  platform::io_faults::Stop();
  EXPECT_FALSE(std::filesystem::exists(refused));
}

TEST_F(ShellFoldersTest, OtherFoldersAndArgumentsAreRefused) {
  // Starts non-empty, so that the check for a terminator below proves that a refusal clears the
  // buffer.
  WCHAR path[MAX_PATH] = u"x";
  EXPECT_EQ(SHGetFolderPathW(nullptr, 0x001C /* CSIDL_LOCAL_APPDATA */, nullptr,
                             SHGFP_TYPE_CURRENT, path),
            E_INVALIDARG);
  EXPECT_EQ(path[0], u'\0');
  // Only the address matters: a token that is not null is refused.
  int token = 0;
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, &token, SHGFP_TYPE_CURRENT,
                             path),
            E_INVALIDARG);
  // 2 is neither SHGFP_TYPE_CURRENT nor SHGFP_TYPE_DEFAULT.
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 2, path),
            E_INVALIDARG);
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr,
                             SHGFP_TYPE_CURRENT, nullptr),
            E_INVALIDARG);
  // The default type is accepted and gives the same folder as the current one, with no separate
  // default path.
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr,
                             SHGFP_TYPE_DEFAULT, path),
            S_OK);
  EXPECT_EQ(platform::posix::ToUtf8(path), ConfigHome().string());
}

}  // namespace
