// pdfsettings folder and pdfsettings list, on an admin folder and a user
// folder set up through the registry files and XDG variables of the test's
// own scratch folder (HOME, XDG_CONFIG_HOME, XDG_CONFIG_DIRS and the two
// registry file variables all point into it); on Windows through the
// registry keys and shell folders of the test's Wine prefix.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_test.h"
#include "support/reg_text.h"
#include "support/temp_folder.h"

namespace pdfcli_test {
namespace {

namespace fs = std::filesystem;

class FolderAndListTest : public CliTest {
 protected:
  ProgramSetting Setting() const {
    ProgramSetting setting = Confined();
    setting.environment["TZ"] = "UTC";
    return setting;
  }
  ProgramResult Run(const std::vector<std::string>& args) const {
    return Pdfsettings(args, Setting());
  }
  static void WriteSettings(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "<< >> setkalderparams\n";
  }
  // 2026-12-22T17:05:27.1234567Z.
  static void SetModified(const fs::path& path) {
    ASSERT_TRUE(SetWriteTime(path.string(), 1797959127, 123456700));
  }

  // An admin folder with Standard and Rich Content PDF, a user folder with
  // Company Standard (hidden by the override), Mine (read-only) and Extra.
  void MakeFolders() {
    admin = folder / "admin";
    user = folder / "user";
    WriteRegistry(
        "machine.reg",
        {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings]",
         "@=" + RegString(admin.string()),
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin "
         "Settings\\SampleApp]",
         "\"Standard\"=\"Company Standard\"",
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin "
         "Settings\\ShowHide\\Vectorn]",
         "@=\"0\""});
    WriteRegistry("user.reg",
                  {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
                   "@=" + RegString(user.string())});
    WriteSettings(admin / "Standard.joboptions");
    WriteSettings(admin / "Rich Content PDF.joboptions");
    WriteSettings(user / "Company Standard.joboptions");
    WriteSettings(user / "Mine.joboptions");
    WriteSettings(user / "Extra.joboptions" / "Inner.joboptions");
    fs::permissions(user / "Mine.joboptions", fs::perms::owner_read);
    SetModified(user / "Mine.joboptions");
  }

  fs::path admin;
  fs::path user;
};

TEST_F(FolderAndListTest, FolderPrintsTheUsersSettingsFolderAndMakesIt) {
  const ProgramResult result = Run({"folder"});
  const fs::path expected = UserSettingsFolder();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, expected.string() + "\n");
  EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(FolderAndListTest, FolderPrintsTheFolderTheUserRegistryNames) {
  const fs::path chosen = folder / "chosen" / "Settings Folder";
  WriteRegistry("user.reg",
                {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
                 "@=" + RegString(chosen.string())});
  const ProgramResult result = Run({"folder"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, chosen.string() + "\n");
  EXPECT_TRUE(fs::is_directory(chosen));
}

// POSIX only: the base there is HOME or XDG_CONFIG_HOME, which a user may
// lack; on Windows it is the application-data shell folder, always there.
#if !defined(_WIN32)
// A key 300,000 levels deep (a 600 KB file) is passed over: every command
// that reads the registry goes on with the rest of the file.
TEST_F(FolderAndListTest, AKeyFarTooDeepInTheRegistryIsPassedOver) {
  const fs::path chosen = folder / "chosen";
  std::string deep = "[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings";
  for (int level = 0; level < 300000; ++level) deep += "\\k";
  WriteRegistry("user.reg",
                {deep + "]", "@=\"deep\"",
                 "[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
                 "@=\"" + chosen.string() + "\""});
  const ProgramResult shown = Run({"folder"});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.out, chosen.string() + "\n");
  const ProgramResult listed = Run({"list"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  const ProgramResult made = Run({"new", "Deep"});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  EXPECT_TRUE(fs::exists(chosen / "Deep.joboptions"));
}

TEST_F(FolderAndListTest, FolderWithoutAnyBaseFailsWithTheComponentsMessage) {
  ProgramSetting setting = Setting();
  setting.environment["HOME"] = std::nullopt;
  setting.environment["XDG_CONFIG_HOME"] = std::nullopt;
  const ProgramResult result = Pdfsettings({"folder"}, setting);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("Internal error: SHGetFolderPathW Failed"),
            std::string::npos)
      << result.err;
}
#endif

TEST_F(FolderAndListTest, ListJsonGivesTheEntriesAsTheComponentListsThem) {
  MakeFolders();
  const ProgramResult result = Run({"list", "--app", "SampleApp", "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const nlohmann::json list = nlohmann::json::parse(result.out);
  ASSERT_EQ(list.size(), 4u) << result.out;

  EXPECT_EQ(list[0]["SettingsName"], "Rich Content PDF");
  EXPECT_EQ(list[0]["ReadOnly"], true);
  EXPECT_FALSE(list[0].contains("ShowHide"));  // Vectorn's flags removed
  EXPECT_EQ(list[1]["SettingsName"], "Company Standard");
  EXPECT_EQ(list[1]["FullFilePath"], (admin / "Standard.joboptions").string());
  EXPECT_EQ(list[1]["ShowHide"],
            (nlohmann::json{{"Webbrel", 0}, {"Pagemoor", 0}, {"Pixmere", 0}}));
  EXPECT_EQ(list[2]["SettingsName"], "Inner");
  EXPECT_EQ(list[2]["ReadOnly"], false);
  EXPECT_EQ(list[3]["SettingsName"], "Mine");
  EXPECT_EQ(list[3]["ReadOnly"], true);
  EXPECT_EQ(list[3]["ModDate"], "2026-12-22T17:05:27.1234567Z");
  EXPECT_EQ(list[3]["FullFilePath"], (user / "Mine.joboptions").string());

  // Without the application's overrides the user's file is listed too.
  const nlohmann::json plain =
      nlohmann::json::parse(Run({"list", "--json"}).out);
  ASSERT_EQ(plain.size(), 5u);
  EXPECT_EQ(plain[1]["SettingsName"], "Standard");
}

TEST_F(FolderAndListTest, ListTableShowsNameReadOnlyTimeHidingAndPath) {
  MakeFolders();
  const ProgramResult result = Run({"list", "--app", "SampleApp"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::vector<std::string> lines;
  std::string line;
  for (std::istringstream in(result.out); std::getline(in, line);) {
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 5u) << result.out;
  EXPECT_EQ(lines[0].rfind("NAME", 0), 0u);
  EXPECT_NE(lines[2].find("Webbrel,Pagemoor,Pixmere"), std::string::npos)
      << lines[2];
  EXPECT_EQ(lines[4].rfind("Mine ", 0), 0u);
  EXPECT_NE(lines[4].find(" yes "), std::string::npos);
  EXPECT_NE(lines[4].find("2026-12-22 17:05:27"), std::string::npos);
  EXPECT_NE(lines[4].find((user / "Mine.joboptions").string()),
            std::string::npos);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::istringstream in(text); std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// A rename by the application's override and the application's own hiding
// are noted; --sort name orders by name.
TEST_F(FolderAndListTest, ListNotesRenamedAndHiddenEntriesAndSortsByName) {
  MakeFolders();
  const std::vector<std::string> lines =
      Lines(Run({"list", "--app", "SampleApp"}).out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[2].find(" renamed from Standard "), std::string::npos)
      << lines[2];
  EXPECT_EQ(lines[4].find("renamed"), std::string::npos) << lines[4];
  const ProgramResult webbrel = Run({"list", "--app", "Webbrel", "--json"});
  const nlohmann::json list = nlohmann::json::parse(webbrel.out);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[1]["SettingsName"], "Standard");
  EXPECT_EQ(list[1]["Hidden"], true);
  EXPECT_FALSE(list[1].contains("RenamedFrom"));
  EXPECT_EQ(list[0]["Hidden"], false);
  EXPECT_NE(Lines(Run({"list", "--app", "Webbrel"}).out)[2].find(
                " hidden in Webbrel "),
            std::string::npos);
  const nlohmann::json renamed =
      nlohmann::json::parse(Run({"list", "--app", "SampleApp", "--json"}).out);
  EXPECT_EQ(renamed[1]["RenamedFrom"], "Standard");

  const nlohmann::json sorted =
      nlohmann::json::parse(Run({"list", "--sort", "name", "--json"}).out);
  std::vector<std::string> names;
  for (const auto& entry : sorted) names.push_back(entry["SettingsName"]);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Company Standard", "Inner", "Mine",
                                      "Rich Content PDF", "Standard"}));
  EXPECT_EQ(Run({"list", "--sort", "size"}).exitCode, 64);
}

// POSIX only: Windows allows no control character in a file name.
#if !defined(_WIN32)
// A file name cannot send escape codes or fake a row; columns line up by
// display width (a wide character takes two).
TEST_F(FolderAndListTest, ListEscapesControlCharactersAndAlignsWideNames) {
  MakeFolders();
  WriteSettings(user / "Evil\x1B[2J\nfake row.joboptions");
  WriteSettings(user / "\xE8\xA8\xAD\xE5\xAE\x9A.joboptions");
  const ProgramResult result = Run({"list"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (char byte : result.out) {
    const auto code = static_cast<unsigned char>(byte);
    EXPECT_TRUE(code >= 0x20 || byte == '\n') << static_cast<int>(code);
  }
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 8u) << result.out;
  bool sawEvil = false;
  for (const std::string& line : lines) {
    if (line.rfind("Evil\\x1B[2J\\nfake row ", 0) == 0) sawEvil = true;
    // Every row's READ-ONLY column starts at the same display column.
    const std::size_t at = line.find("  no  ") != std::string::npos
                               ? line.find("  no  ")
                               : line.find("  yes  ");
    if (line.rfind("NAME", 0) == 0) continue;
    ASSERT_NE(at, std::string::npos) << line;
    std::size_t columns = 0;
    for (std::size_t i = 0; i < at; ++i) {
      const auto code = static_cast<unsigned char>(line[i]);
      if ((code & 0xC0) == 0x80) continue;
      columns += code >= 0xE0 ? 2 : 1;
    }
    EXPECT_EQ(columns, lines[0].find("READ-ONLY") - 2) << line;
  }
  EXPECT_TRUE(sawEvil) << result.out;
}
#endif  // !defined(_WIN32)

TEST_F(FolderAndListTest, ListOfEmptyFoldersIsEmpty) {
  const ProgramResult result = Run({"list", "--json"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(nlohmann::json::parse(result.out), nlohmann::json::array());
}

}  // namespace
}  // namespace pdfcli_test
