// pdfsettings config (what the component will use from the registry files
// and the XDG folders, with origins and warnings), config set|unset, the
// warnings that list, folder and new print, their folder failures, and
// list's origin column. Everything lives in the test's scratch folder
// (HOME, the XDG variables and both registry file variables point into it).
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_test.h"

namespace pdfcli_test {
namespace {

namespace fs = std::filesystem;

// Both constants hold a whole section line, brackets included, so a test can pass them to
// WriteRegistry as they are. Tests that need a subkey spell the key without its closing bracket
// and append the rest. The machine key belongs in machine.reg and the user key in user.reg; a user
// section in machine.reg earns a warning of its own.
constexpr const char* kAdminSection =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings]";
constexpr const char* kUserSection =
    "[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]";

// Binary mode keeps CR LF as stored, which the byte-for-byte comparisons need. A file that cannot
// be opened gives an empty string, so tests that care whether a file exists ask fs::exists
// instead.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search resumes one character after the last match, so overlapping matches count: "aa" is
// found twice in "aaa". Tests use it where a message must appear exactly once, which a plain find
// cannot show.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

class ConfigTest : public CliTest {
 protected:
  // The setting is built anew for each run, so a change that a test makes to its own copy for
  // RunIn does not reach later calls of Run.
  ProgramResult Run(const std::vector<std::string>& args) const {
    return Pdfsettings(args, Confined());
  }
  ProgramResult RunIn(const std::vector<std::string>& args,
                      const ProgramSetting& setting) const {
    return Pdfsettings(args, setting);
  }
  // Lines after the header line, with CR LF ends; line 1 is the header.
  void WriteRegistry(const char* file,
                     const std::vector<std::string>& lines) const {
    // Opening truncates, so a second call in the same test replaces the file instead of adding to
    // it. The stream closes on return, so the whole text is on file before the program is started.
    std::ofstream out(folder / file, std::ios::binary);
    out << "Windows Registry Editor Version 5.00\r\n";
    for (const std::string& line : lines) out << line << "\r\n";
  }
  std::string File(const char* name) const { return (folder / name).string(); }
  // The folder used when no registry file names one, with XDG_CONFIG_HOME pointing to "config" in
  // the scratch folder.
  std::string UserDefault() const {
    return (folder / "config" / "Norvane" / "Norvane PDF" / "Settings")
        .string();
  }
  nlohmann::json Json() const {
    // Exit code 1 is accepted because config uses it when it has warnings, and the JSON is
    // complete then too. The check is an EXPECT since a fatal ASSERT can't be used in a function
    // that returns a value.
    const ProgramResult result = Run({"config", "--json"});
    EXPECT_LE(result.exitCode, 1) << result.err;
    return nlohmann::json::parse(result.out);
  }
};

TEST_F(ConfigTest, ShowsBothFoldersWithTheirOriginAndExitsZero) {
  const fs::path admin = folder / "admin";
  fs::create_directories(admin);
  fs::create_directories(UserDefault());
  WriteRegistry("machine.reg", {"; the machine's presets", kAdminSection,
                                "@=\"" + admin.string() + "\""});
  const ProgramResult result = Run({"config"});
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("file:" + File("machine.reg") +
                            ":4\tadmin-folder=" + admin.string() + "\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("default:$XDG_CONFIG_HOME/Norvane/Norvane "
                            "PDF/Settings\tuser-folder=" +
                            UserDefault() + "\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("env:NORVANE_MACHINE_REGISTRY\tregistry.machine=" +
                            File("machine.reg") + "\n"),
            std::string::npos)
      << result.out;
  // user.reg is never written here. A missing registry file is marked (none) after its path and is
  // no warning, so the exit code stays 0.
  EXPECT_NE(result.out.find("env:NORVANE_USER_REGISTRY\tregistry.user=" +
                            File("user.reg") + " (none)\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(result.out.find("warning"), std::string::npos) << result.out;
}

// A key given again, in other case, is the same key, and a value given
// again replaces the earlier one: the later folder counts, from its line.
TEST_F(ConfigTest, AKeyOrValueGivenAgainInOtherCaseIsTheSame) {
  const fs::path first = folder / "first";
  const fs::path second = folder / "second";
  fs::create_directories(first);
  fs::create_directories(second);
  fs::create_directories(UserDefault());
  WriteRegistry("machine.reg",
                {kAdminSection, "@=\"" + first.string() + "\"",
                 "[hkey_local_machine\\software\\NORVANE\\pdf admin settings]",
                 "@=\"" + second.string() + "\""});
  const ProgramResult result = Run({"config"});
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("file:" + File("machine.reg") +
                            ":5\tadmin-folder=" + second.string() + "\n"),
            std::string::npos)
      << result.out;
}

TEST_F(ConfigTest, WarnsWithFileAndLineAboutAMalformedRegistryFile) {
  WriteRegistry("machine.reg",
                {kAdminSection, "@=\"/srv/presets", "\"Broken\"=dword:xyz"});
  const ProgramResult result = Run({"config"});
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_NE(result.out.find("warning: " + File("machine.reg") + ":3: "),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("warning: " + File("machine.reg") + ":4: "),
            std::string::npos)
      << result.out;
  // The unreadable folder line is passed over, as the component does.
  EXPECT_NE(
      result.out.find(
          "default:$XDG_CONFIG_DIRS/Norvane/Norvane "
          "PDF/Settings\tadmin-folder=" +
          (folder / "xdg" / "Norvane" / "Norvane PDF" / "Settings").string()),
      std::string::npos)
      << result.out;

  const nlohmann::json json = Json();
  ASSERT_GE(json["warnings"].size(), 2u) << json.dump();
  EXPECT_EQ(json["warnings"][0]["file"], File("machine.reg"));
  EXPECT_EQ(json["warnings"][0]["line"], 3);
  EXPECT_EQ(json["admin_folder"]["origin"]["kind"], "default");
}

TEST_F(ConfigTest, NamesEveryProblemTheComponentPassesOverSilently) {
  // Both default folders exist, so the warning counted for a case comes from its registry lines.
  // The last case alone names a folder that is absent.
  fs::create_directories(UserDefault());
  fs::create_directories(folder / "xdg" / "Norvane" / "Norvane PDF" /
                         "Settings");
  struct Case {
    std::vector<std::string> lines;
    std::string warning;  // a part of the one expected warning
  };
  // Left without the closing bracket so that the cases can append a subkey and close it
  // themselves.
  const std::string adminKey =
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings";
  std::string deepKey = "[HKEY_LOCAL_MACHINE";
  // The loop adds 513 subkeys below the root, more than the 512 levels that the warning names.
  for (int level = 0; level < 513; ++level) deepKey += "\\k";
  const std::vector<Case> cases = {
      {{deepKey + "]", "@=\"x\""}, ":2: the key is deeper than 512 levels"},
      {{kAdminSection, "@=hex(2):2f,00,00,00"},
       ":3: the folder is not a plain"},
      {{kAdminSection, "@=\"\""}, ":3: the folder is empty"},
      {{kUserSection}, ":2: a section of HKEY_CURRENT_USER in the file of"},
      {{adminKey + "\\ShowHide\\Webbrel]", "\"Standard\"=\"hide\""},
       ":3: the value \"Standard\" holds more than 4 bytes"},
      {{adminKey + "\\ShowHide\\Webbrel]", "\"Standard\"=\"no\""},
       ":3: the value \"Standard\" counts as 1 (show)"},
      {{adminKey + "\\SampleApp]", "@=\"Other\""},
       ":3: the default value of the application key SampleApp renames"},
      {{kAdminSection, "@=\"" + (folder / "absent").string() + "\""},
       "the admin folder '" + (folder / "absent").string() +
           "' (from file:" + File("machine.reg") + ":3) does not exist"},
  };
  for (const Case& c : cases) {
    WriteRegistry("machine.reg", c.lines);
    const ProgramResult result = Run({"config"});
    EXPECT_EQ(result.exitCode, 1) << c.warning << "\n" << result.out;
    // Exactly one: a problem must not be reported twice or set off a second warning about its
    // consequences.
    EXPECT_EQ(Count(result.out, "warning: "), 1u) << result.out;
    EXPECT_NE(result.out.find(c.warning), std::string::npos)
        << c.warning << "\n"
        << result.out;
  }
}

TEST_F(ConfigTest, ListsOverridesAndShowHideFlagsWithTheirLines) {
  const std::string adminKey =
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings";
  WriteRegistry(
      "machine.reg",
      {adminKey + "\\SampleApp]", "\"Standard\"=\"Company Standard\"",
       adminKey + "\\ShowHide\\Vectorn]", "@=\"0\"", "\"Ignored\"=\"1\"",
       adminKey + "\\ShowHide\\Webbrel]", "\"Press Quality\"=\"1\"",
       "\"Mine\"=\"0\"", "\"press quality\"=\"0\""});
  const ProgramResult result = Run({"config"});
  const std::string at = "file:" + File("machine.reg") + ":";
  for (const std::string& line :
       {at + "3\toverride.SampleApp.Standard=Company Standard\n",
        at + "5\tshow-hide.Vectorn=0\n",
        // Set again in another letter case: the first place, the later data.
        at + "10\tshow-hide.Webbrel.Press Quality=0\n",
        at + "9\tshow-hide.Webbrel.Mine=0\n"}) {
    EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n"
                                                        << result.out;
  }
  // Vectorn's default value "0" covers the whole application, so the flag for a single preset
  // under it is not listed.
  EXPECT_EQ(result.out.find("Ignored"), std::string::npos) << result.out;

  const nlohmann::json json = Json();
  ASSERT_EQ(json["overrides"].size(), 1u);
  EXPECT_EQ(json["overrides"][0]["new_name"], "Company Standard");
  EXPECT_EQ(json["overrides"][0]["origin"]["line"], 3);
  // The three are Vectorn's own flag, "Press Quality" and "Mine". The repeated name adds no fourth
  // entry.
  ASSERT_EQ(json["show_hide"].size(), 3u) << json.dump();
  // A null preset marks a flag that holds for the whole application and not for one preset.
  EXPECT_EQ(json["show_hide"][0]["preset"], nullptr);
  EXPECT_EQ(json["show_hide"][1]["preset"], "Press Quality");
  EXPECT_EQ(json["show_hide"][1]["flag"], 0);
}

TEST_F(ConfigTest, UserFolderAgreesWithTheComponentsInEveryEnvironment) {
  struct Case {
    const char* what;
    // A string sets the variable for the program and nullopt takes it away. Variables not named
    // here keep the value from Confined().
    std::map<std::string, std::optional<std::string>> environment;
  };
  const std::string home = (folder / "home").string();
  const std::vector<Case> cases = {
      {"XDG_CONFIG_HOME", {}},
      {"HOME alone", {{"XDG_CONFIG_HOME", std::nullopt}}},
      {"HOME with trailing slashes",
       {{"XDG_CONFIG_HOME", std::nullopt}, {"HOME", home + "//"}}},
      {"relative XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", "relative/config"}}},
      {"the default user registry file",
       {{"NORVANE_USER_REGISTRY", std::nullopt}}},
  };
  fs::create_directories(folder / "config" / "Norvane");
  // This file serves the last case, which takes NORVANE_USER_REGISTRY away; in the others that
  // variable still points to the test's user.reg. It uses the older REGEDIT4 header and bare LF
  // ends. The stream is a temporary, so the file is closed at the end of the statement, before the
  // first run.
  std::ofstream(folder / "config" / "Norvane" / "pdfsettings.reg",
                std::ios::binary)
      << "REGEDIT4\n"
      << kUserSection << "\n@=\"" << (folder / "chosen").string() << "\"\n";
  for (const Case& c : cases) {
    ProgramSetting setting = Confined();
    for (const auto& [name, value] : c.environment) {
      setting.environment[name] = value;
    }
    const ProgramResult folderResult = RunIn({"folder"}, setting);
    ASSERT_EQ(folderResult.exitCode, 0) << c.what << folderResult.err;
    const ProgramResult config = RunIn({"config", "--json"}, setting);
    const nlohmann::json json = nlohmann::json::parse(config.out);
    // The folder command ends its output with a newline, so one is added to the path from the JSON
    // before the two are compared.
    EXPECT_EQ(json["user_folder"]["path"].get<std::string>() + "\n",
              folderResult.out)
        << c.what;
  }
}

TEST_F(ConfigTest, SetChangesTheUserFolderKeepingTheFilesOtherLines) {
  // The foreign section, the comment line and the comment after a value are there to show that set
  // edits the file and does not write it afresh.
  WriteRegistry("user.reg", {"; kept", "[HKEY_CURRENT_USER\\Software\\Other]",
                             "\"Keep\"=\"this\" ; and this"});
  const std::string chosen = (folder / "chosen folder").string();
  const ProgramResult set = Run({"config", "set", "user-folder", chosen});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  EXPECT_EQ(Run({"folder"}).out, chosen + "\n");
  // The whole file is compared. The missing section goes to the end after one blank line, with CR
  // LF ends, and the earlier lines stay byte for byte.
  EXPECT_EQ(ReadText(folder / "user.reg"),
            "Windows Registry Editor Version 5.00\r\n; kept\r\n"
            "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
            "\"Keep\"=\"this\" ; and this\r\n\r\n" +
                std::string(kUserSection) + "\r\n@=\"" + chosen + "\"\r\n");
  const ProgramResult config = Run({"config"});
  EXPECT_NE(config.out.find("file:" + File("user.reg") +
                            ":7\tuser-folder=" + chosen + "\n"),
            std::string::npos)
      << config.out;

  // Unset brings back the default folder. A second unset finds nothing to remove and exits with 1,
  // which tells it apart from a usage error (64) and a file failure (2).
  ASSERT_EQ(Run({"config", "unset", "user-folder"}).exitCode, 0);
  EXPECT_EQ(Run({"folder"}).out, UserDefault() + "\n");
  const ProgramResult again = Run({"config", "unset", "user-folder"});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.err.find("user-folder is not set"), std::string::npos)
      << again.err;
}

TEST_F(ConfigTest, SetWithMachineWritesTheAdminKeyAndListUsesIt) {
  const fs::path admin = folder / "admin";
  fs::create_directories(admin);
  // One preset file in the admin folder is enough for list to have exactly one entry, to which the
  // override and the flags below apply.
  std::ofstream(admin / "Standard.joboptions", std::ios::binary)
      << "<< >> setkalderparams\n";
  // Each item is set by a run of its own, so the later runs must keep what the earlier ones wrote.
  // The first element spells out its type because the type of the braced range is deduced from it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"admin-folder", admin.string()},
        {"override", "SampleApp", "Standard", "Company Standard"},
        {"show-hide", "Webbrel", "Standard", "1"},
        {"show-hide", "Vectorn", "0"}}) {
    std::vector<std::string> command = {"config", "set", "--machine"};
    command.insert(command.end(), args.begin(), args.end());
    const ProgramResult result = Run(command);
    ASSERT_EQ(result.exitCode, 0) << Shown(command) << result.err;
  }
  const ProgramResult list = Run({"list", "--app", "SampleApp", "--json"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  const nlohmann::json entries = nlohmann::json::parse(list.out);
  ASSERT_EQ(entries.size(), 1u) << list.out;
  // The override changes the name that list shows for SampleApp, while the Webbrel flag was set
  // under the preset's old name "Standard" and still applies to the renamed entry.
  EXPECT_EQ(entries[0]["SettingsName"], "Company Standard");
  EXPECT_EQ(entries[0]["ShowHide"]["Webbrel"], 1);
  // A flag of 0 for the whole application takes the application out of the entry's ShowHide,
  // instead of listing it with 0.
  EXPECT_FALSE(entries[0]["ShowHide"].contains("Vectorn")) << list.out;

  EXPECT_EQ(
      Run({"config", "unset", "--machine", "show-hide", "Webbrel", "Standard"})
          .exitCode,
      0);
  // A missing member would read as null and fail the comparison, so Webbrel must still be listed
  // after the unset, now with 0.
  EXPECT_EQ(nlohmann::json::parse(
                Run({"list", "--json"}).out)[0]["ShowHide"]["Webbrel"],
            0);
}

TEST_F(ConfigTest, TwoChangesAtOnceLoseNeither) {
  // The first is held between its read and its replace while the second
  // starts; the second must wait for the folder's lock.
  const fs::path hold = folder / "hold";
  ProgramSetting held = Confined();
  // With this variable set, the program makes the named file when it reaches the point before its
  // write and waits there until the file is gone. That lets the test decide when the first change
  // is finished.
  held.environment["PDFSETTINGS_TEST_HOLD_BEFORE_WRITE"] = hold.string();
  ProgramResult first;
  // Each run blocks until its program has ended, so the two need threads to overlap. The results
  // are written inside the threads and must not be read before the joins.
  std::thread firstRun([&] {
    first = RunIn({"config", "set", "--machine", "admin-folder",
                   (folder / "admin").string()},
                  held);
  });
  // Waits for the first program to reach its holding point, for at most 1000 times 10 ms, that is
  // 10 seconds.
  for (int i = 0; i < 1000 && !fs::exists(hold); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ProgramResult second;
  std::thread secondRun([&] {
    second = Run({"config", "set", "--machine", "override", "SampleApp",
                  "Standard", "Company Standard"});
  });
  // Gives the second program time to start and come to the lock while the first still holds it.
  // Removing the file then lets the first one write and finish.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  fs::remove(hold);
  firstRun.join();
  secondRun.join();
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(second.exitCode, 0) << second.err;
  const nlohmann::json json = Json();
  // A second run that had read the file too early would write it back without the admin folder,
  // and the origin would be "default". The count of overrides shows the opposite loss.
  EXPECT_EQ(json["admin_folder"]["origin"]["kind"], "file");
  EXPECT_EQ(json["overrides"].size(), 1u);
}

TEST_F(ConfigTest, RefusesAWrongItemAsAUsageError) {
  // The admin folder, overrides and flags need --machine, and the user folder refuses it. A folder
  // must be absolute, a flag for one preset must be 0 or 1, and a flag for a whole application can
  // only be 0. A backslash separates registry keys, so an application name can't hold one. Unset
  // takes no value, but for an override it needs the preset's name.
  const std::vector<std::vector<std::string>> cases = {
      {"set", "admin-folder", "/srv"},
      {"set", "--machine", "user-folder", "/srv"},
      {"set", "user-folder", "relative/folder"},
      {"set", "user-folder"},
      {"set", "--machine", "show-hide", "Webbrel", "Standard", "2"},
      {"set", "--machine", "show-hide", "Vectorn", "1"},
      {"set", "--machine", "override", "Sample\\App", "A", "B"},
      {"set", "override", "SampleApp", "A", "B"},
      {"set", "colour", "red"},
      {"unset", "user-folder", "/srv"},
      {"unset", "--machine", "override", "SampleApp"},
  };
  for (const std::vector<std::string>& args : cases) {
    std::vector<std::string> command = {"config"};
    command.insert(command.end(), args.begin(), args.end());
    const ProgramResult result = Run(command);
    EXPECT_EQ(result.exitCode, 64) << Shown(command) << result.err;
  }
  // The arguments are checked before anything is written, so a refused command leaves no new
  // registry file.
  EXPECT_FALSE(fs::exists(folder / "user.reg"));
  EXPECT_FALSE(fs::exists(folder / "machine.reg"));
  // Nothing to remove makes no file either.
  EXPECT_EQ(Run({"config", "unset", "user-folder"}).exitCode, 1);
  EXPECT_FALSE(fs::exists(folder / "user.reg"));
}

TEST_F(ConfigTest, RefusesToTurnAnotherFileIntoARegistryFile) {
  // The text lacks the registry header line, so set must not add a section to it. The code is 2
  // and not 64 because the arguments are right and the file is what stops the change.
  std::ofstream(folder / "user.reg", std::ios::binary) << "my notes\n";
  const ProgramResult result =
      Run({"config", "set", "user-folder", (folder / "x").string()});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("is not a registry file"), std::string::npos)
      << result.err;
  EXPECT_EQ(ReadText(folder / "user.reg"), "my notes\n");
}

TEST_F(ConfigTest, AChangeTheFileCannotHoldFailsAndLeavesItByteForByte) {
  // These names fit the command's form but cannot stand in a registry file and be read back. One
  // holds "] ;", which looks like the end of a section line with a comment after it, one is 16384
  // characters long, one is not valid UTF-8, and the others hold control characters, two of which
  // would break the line.
  const std::vector<std::vector<std::string>> cases = {
      {"override", "a] ;b", "Standard", "Company Standard"},
      {"override", std::string(16384, 'a'), "Standard", "Company Standard"},
      {"show-hide", "\xff", "0"},
      {"override", "Sample\nApp", "Standard", "Company Standard"},
      {"override", "Sample\rApp", "Standard", "Company Standard"},
      {"override", "Sample\tApp", "Standard", "Company Standard"},
  };
  // With a file present, the failure must leave its bytes alone; with none, it must not create
  // one. The file is written once per round, so a change by one case would also show in the cases
  // after it.
  for (const bool present : {true, false}) {
    fs::remove(folder / "machine.reg");
    if (present) {
      WriteRegistry("machine.reg",
                    {"; kept", kAdminSection, "@=\"/srv/admin\" ; this too"});
    }
    const std::string before = present ? ReadText(folder / "machine.reg") : "";
    for (const std::vector<std::string>& args : cases) {
      std::vector<std::string> command = {"config", "set", "--machine"};
      command.insert(command.end(), args.begin(), args.end());
      const ProgramResult result = Run(command);
      EXPECT_EQ(result.exitCode, 64) << Shown(command) << result.err;
      if (present) {
        EXPECT_EQ(ReadText(folder / "machine.reg"), before) << Shown(command);
      } else {
        EXPECT_FALSE(fs::exists(folder / "machine.reg")) << Shown(command);
      }
    }
  }
}

TEST_F(ConfigTest, AnUnsetOfWhatIsNotSetMakesNoFileNorFolder) {
  ProgramSetting setting = Confined();
  const fs::path deep = folder / "deep";
  // Neither "deep" nor "er" exists. Set would need them for its file, but an unset with nothing to
  // remove must leave without making them.
  setting.environment["NORVANE_USER_REGISTRY"] =
      (deep / "er" / "user.reg").string();
  const ProgramResult result =
      RunIn({"config", "unset", "user-folder"}, setting);
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_FALSE(fs::exists(deep));
}

TEST_F(ConfigTest, ARegistryPathThatIsNoRegularFileIsNeverReplaced) {
  const fs::path path = folder / "user.reg";
  struct Case {
    const char* what;
    std::function<bool()> make;
    std::function<bool()> still;
  };
  // The text in "what" is both the label of the case and the words that the error must contain.
  // "make" puts the object at the registry path and "still" tells whether it is the same kind of
  // object after the run.
  const Case cases[] = {
      {"a character device",
       [&] {
         // A device of the test's own (the numbers of /dev/null), never
         // the system's: making one takes root.
         return geteuid() == 0 &&
                mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
       },
       [&] { return fs::is_character_file(path); }},
      {"a named pipe (FIFO)", [&] { return mkfifo(path.c_str(), 0600) == 0; },
       [&] { return fs::is_fifo(path); }},
      {"a folder", [&] { return fs::create_directory(path); },
       [&] { return fs::is_directory(path); }},
  };
  for (const Case& c : cases) {
    // Clears what the case before left at the path; removing a path that does not exist is no
    // error.
    fs::remove(path);
    // A kind that cannot be made here is passed over. For the device that means whenever the test
    // does not run as root.
    if (!c.make()) continue;
    const ProgramResult set =
        Run({"config", "set", "user-folder", (folder / "x").string()});
    EXPECT_EQ(set.exitCode, 2) << c.what << set.err;
    EXPECT_NE(set.err.find(c.what), std::string::npos) << set.err;
    EXPECT_TRUE(c.still()) << c.what;
    // Nothing is set there, so nothing is removed (and nothing hangs on a
    // named pipe).
    const ProgramResult unset = Run({"config", "unset", "user-folder"});
    EXPECT_EQ(unset.exitCode, 1) << c.what << unset.err;
    EXPECT_TRUE(c.still()) << c.what;
  }
}

TEST_F(ConfigTest, TheRegistryFileKeepsItsOwnerGroupAndMode) {
  WriteRegistry("user.reg", {"; kept"});
  const fs::path path = folder / "user.reg";
  // Giving a file to another owner takes root, so owner and group are set and checked only then.
  // The mode is checked for any user.
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(path.c_str(), 4242, 4343), 0);
  }
  // 0640 is neither the 0644 that a new file gets under the common umask nor the 0600 of a private
  // temporary file, so a replacement that forgot to copy the mode would show.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const ProgramResult result =
      Run({"config", "set", "user-folder", (folder / "x").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The word struct is needed because stat is also the name of the function called on the next
  // line.
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also carries.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(status.st_uid, 4242u);
    EXPECT_EQ(status.st_gid, 4343u);
  }
  EXPECT_NE(ReadText(path).find("; kept"), std::string::npos);
}

TEST_F(ConfigTest, AFailedFlushToDiskLeavesTheRegistryFileAsItWas) {
  const std::string strace = "/usr/bin/strace";
  if (access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "needs strace";
  WriteRegistry("user.reg", {"; kept", kUserSection, "@=\"/srv/before\""});
  const std::string before = ReadText(folder / "user.reg");
  const ProgramSetting setting = UnderPtrace(Confined());
  // strace follows child processes (-f) and makes every fsync call fail with EIO. Its own log goes
  // to /dev/null, so it does not mix with the program's messages, and it exits with the program's
  // exit code, so the 2 expected below is that of pdfsettings.
  const ProgramResult result = RunProgram(
      strace,
      {"-f", "-qq", "-o", "/dev/null", "-e", "inject=fsync:error=EIO", kProgram,
       "config", "set", "user-folder", (folder / "x").string()},
      setting);
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find("it cannot be flushed to disk"), std::string::npos)
      << result.err;
  EXPECT_EQ(ReadText(folder / "user.reg"), before);
  // The new text is first written to a file with this name prefix. After the failure that file
  // must be gone too, or each failed change would leave one behind.
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_FALSE(
        entry.path().filename().string().starts_with(".pdfsettings-new-"))
        << entry.path();
  }
}

TEST_F(ConfigTest, ListFolderAndNewWarnOnceOnStandardError) {
  WriteRegistry("machine.reg", {kAdminSection, "@=\"/broken"});
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"list"},
        {"folder"},
        {"new", "Mine", "--folder", folder.string()}}) {
    const ProgramResult result = Run(command);
    // A broken registry line does not stop these commands: they pass over it, go on with the
    // default folder and exit with 0.
    EXPECT_EQ(result.exitCode, 0) << Shown(command) << result.err;
    EXPECT_EQ(Count(result.err,
                    "pdfsettings: warning: " + File("machine.reg") + ":3: "),
              1u)
        << Shown(command) << result.err;
    // The hint to run config for the details comes once per run. The warnings go to standard error
    // alone, so the output stays fit for a script to read.
    EXPECT_EQ(Count(result.err, "'pdfsettings config'"), 1u) << result.err;
    EXPECT_EQ(result.out.find("warning"), std::string::npos) << result.out;
  }
}

TEST_F(ConfigTest, WithoutHomeTheFailureSaysWhy) {
  struct Case {
    std::optional<std::string> configHome;
    std::vector<std::string> reasons;
  };
  // A relative XDG_CONFIG_HOME is passed over and HOME is tried next. With HOME missing as well,
  // both reasons must be given, since mending either one would do.
  const std::vector<Case> cases = {
      {std::nullopt, {"HOME is not set"}},
      {"relative",
       {"XDG_CONFIG_HOME is not an absolute path ('relative')",
        "HOME is not set"}},
  };
  for (const Case& c : cases) {
    ProgramSetting setting = Confined();
    setting.environment["HOME"] = std::nullopt;
    setting.environment["XDG_CONFIG_HOME"] = c.configHome;
    for (const char* command : {"folder", "list"}) {
      const ProgramResult result = RunIn({command}, setting);
      EXPECT_EQ(result.exitCode, 2) << command;
      const std::size_t component =
          result.err.find("Internal error: SHGetFolderPathW Failed");
      // Fatal, because the position is compared with that of the reasons below.
      ASSERT_NE(component, std::string::npos) << result.err;
      for (const std::string& reason : c.reasons) {
        const std::size_t at = result.err.find(reason);
        EXPECT_NE(at, std::string::npos) << reason << "\n" << result.err;
        // The reasons explain the component's message and so must follow it. A missing reason
        // gives npos, the largest value, which would pass this comparison; the check above it
        // catches that case.
        EXPECT_GT(at, component) << result.err;
      }
    }
  }
  // A folder that the user's registry file names needs no HOME.
  const fs::path named = folder / "named";
  WriteRegistry("user.reg", {kUserSection, "@=\"" + named.string() + "\""});
  ProgramSetting noHome = Confined();
  noHome.environment["HOME"] = std::nullopt;
  noHome.environment["XDG_CONFIG_HOME"] = std::nullopt;
  const ProgramResult namedResult = RunIn({"folder"}, noHome);
  EXPECT_EQ(namedResult.exitCode, 0) << namedResult.err;
  EXPECT_EQ(namedResult.out, named.string() + "\n");
  EXPECT_EQ(namedResult.err.find("HOME"), std::string::npos) << namedResult.err;
  // Without this the folder named in user.reg would be used again, and the part below would not
  // reach XDG_CONFIG_HOME or HOME.
  fs::remove(folder / "user.reg");

  // With HOME, a relative XDG_CONFIG_HOME is only a warning.
  ProgramSetting setting = Confined();
  setting.environment["XDG_CONFIG_HOME"] = "relative";
  const ProgramResult result = RunIn({"folder"}, setting);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The relative value is not joined to anything: the path is the one that applies when
  // XDG_CONFIG_HOME is not set, ".config" under HOME.
  EXPECT_EQ(result.out, (folder / "home" / ".config" / "Norvane" /
                         "Norvane PDF" / "Settings")
                                .string() +
                            "\n");
  EXPECT_NE(result.err.find("XDG_CONFIG_HOME is not an absolute path"),
            std::string::npos)
      << result.err;
}

TEST_F(ConfigTest, FolderFailsWhenTheFolderCannotBeMade) {
  // An ordinary file stands where the parent folder would have to be, so the settings folder
  // cannot be made, not even by root.
  std::ofstream(folder / "a file", std::ios::binary) << "x";
  const fs::path inside = folder / "a file" / "Settings";
  WriteRegistry("user.reg", {kUserSection, "@=\"" + inside.string() + "\""});
  const ProgramResult result = Run({"folder"});
  EXPECT_EQ(result.exitCode, 2);
  // Nothing is printed on failure, so a script that captures the output does not get a path that
  // cannot be used.
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("does not exist and cannot be made: '" +
                            (folder / "a file").string() + "' is not a folder"),
            std::string::npos)
      << result.err;
}

TEST_F(ConfigTest, ListSaysWhichFolderEachEntryCameFrom) {
  const fs::path admin = folder / "admin";
  const fs::path user = folder / "user";
  // "Extra.joboptions" is a folder named like a preset file, with a preset inside. It accounts for
  // the third entry, whose origin must be the user folder above it.
  for (const fs::path& file :
       {admin / "Standard.joboptions", user / "Mine.joboptions",
        user / "Extra.joboptions" / "Inner.joboptions"}) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "<< >> setkalderparams\n";
  }
  WriteRegistry("machine.reg", {kAdminSection, "@=\"" + admin.string() + "\""});
  // The slash at the end is on purpose: the origin must be found although the configured path is
  // spelled differently from the folder's plain path.
  WriteRegistry("user.reg", {kUserSection, "@=\"" + user.string() + "/\""});
  const ProgramResult json = Run({"list", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const nlohmann::json entries = nlohmann::json::parse(json.out);
  ASSERT_EQ(entries.size(), 3u) << json.out;
  EXPECT_EQ(entries[0]["Origin"], "admin");
  EXPECT_EQ(entries[1]["Origin"], "user");
  EXPECT_EQ(entries[2]["Origin"], "user");

  const ProgramResult table = Run({"list"});
  std::istringstream lines(table.out);
  std::string line;
  std::getline(lines, line);
  // The spaces around the word make it match a column of its own and not a part of a path or name.
  EXPECT_NE(line.find(" FROM "), std::string::npos) << line;
  std::getline(lines, line);
  EXPECT_NE(line.find(" admin "), std::string::npos) << line;
  std::getline(lines, line);
  EXPECT_NE(line.find(" user "), std::string::npos) << line;
}

// UTF-8 of one UTF-16 unit of the Basic Multilingual Plane.
std::string Utf8Unit(unsigned unit) {
  std::string bytes;
  // One byte holds 7 bits, two hold 11 and three hold 16. The shifts bind tighter than | and &, so
  // no further brackets are needed.
  if (unit < 0x80) {
    bytes.push_back(static_cast<char>(unit));
  } else if (unit < 0x800) {
    bytes.push_back(static_cast<char>(0xC0 | unit >> 6));
    bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
  } else {
    // U+FEFF becomes EF BB BF: the top 4 bits give EF, the middle 6 bits (3B) give BB and the low
    // 6 bits (3F) give BF.
    bytes.push_back(static_cast<char>(0xE0 | unit >> 12));
    bytes.push_back(static_cast<char>(0x80 | (unit >> 6 & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
  }
  return bytes;
}

// A folder value that begins with a byte-order mark is the folder that the
// component takes of it: the mark U+FEFF dropped, and after U+FFFE the
// bytes of every unit swapped. config names that folder, folder prints it,
// and every list entry has its origin.
TEST_F(ConfigTest, FolderValuesWithAByteOrderMarkAreTheComponentsFolders) {
  const fs::path admin = folder / "admin";
  const fs::path user = folder / "user";
  for (const fs::path& file :
       {admin / "Standard.joboptions", user / "Mine.joboptions"}) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "<< >> setkalderparams\n";
  }
  std::string swapped = Utf8Unit(0xFFFE);
  // Each byte moves to the high half of its unit, as a text read in the wrong byte order would
  // have it: "/" (2F) becomes U+2F00, written E2 BC 80. This holds for an ASCII path, where one
  // byte is one unit. The cast keeps a negative char from spreading its sign bits.
  for (const char byte : user.string()) {
    swapped += Utf8Unit(static_cast<unsigned char>(byte) << 8);
  }
  WriteRegistry("machine.reg", {kAdminSection, "@=\"" + Utf8Unit(0xFEFF) +
                                                   admin.string() + "\""});
  WriteRegistry("user.reg", {kUserSection, "@=\"" + swapped + "\""});

  const nlohmann::json config = Json();
  EXPECT_EQ(config["admin_folder"]["path"], admin.string()) << config;
  EXPECT_EQ(config["user_folder"]["path"], user.string()) << config;
  const ProgramResult folderResult = Run({"folder"});
  EXPECT_EQ(folderResult.out, user.string() + "\n") << folderResult.err;
  // The path on standard output is the usable one, and the mark is mentioned on standard error
  // only.
  EXPECT_NE(folderResult.err.find("byte-order mark"), std::string::npos)
      << folderResult.err;

  const ProgramResult json = Run({"list", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const nlohmann::json entries = nlohmann::json::parse(json.out);
  ASSERT_EQ(entries.size(), 2u) << json.out;
  EXPECT_EQ(entries[0]["Origin"], "admin") << json.out;
  EXPECT_EQ(entries[1]["Origin"], "user") << json.out;

  // A mark alone is an empty folder name to the component, not a value
  // passed over.
  WriteRegistry("user.reg", {kUserSection, "@=\"" + Utf8Unit(0xFEFF) + "\""});
  const nlohmann::json empty = Json();
  // The origin stays "file" with no path. A malformed value is treated differently: it is passed
  // over and the origin becomes "default".
  EXPECT_TRUE(empty["user_folder"]["path"].is_null()) << empty;
  EXPECT_EQ(empty["user_folder"]["origin"]["kind"], "file") << empty;
}

// Arguments quoted in config's messages are shown escaped: no control
// character reaches the terminal.
TEST_F(ConfigTest, ArgumentsInMessagesAreEscaped) {
  // The commands are wrong in different ways, so the escaping is tried in several messages: a
  // relative folder, bad flags, an unknown item and a backslash in an application name. C2 9B is
  // the UTF-8 form of U+009B, a control character that starts a terminal sequence without an ESC.
  const std::vector<std::vector<std::string>> commands = {
      {"config", "set", "user-folder", "rel\x1B[2J"},
      {"config", "set", "--machine", "show-hide", "App", "P", "\x1B[31m"},
      {"config", "set", "--machine", "show-hide", "App", "\xC2\x9B"},
      {"config", "set", "item\x07", "x"},
      {"config", "set", "--machine", "override", "a\\b\x1B]0;t\x07", "N", "M"},
  };
  for (const std::vector<std::string>& command : commands) {
    const ProgramResult result = Run(command);
    EXPECT_EQ(result.exitCode, 64) << result.err;
    for (const char control : {'\x1B', '\x07'}) {
      EXPECT_EQ(result.err.find(control), std::string::npos) << result.err;
    }
    EXPECT_EQ(result.err.find("\xC2\x9B"), std::string::npos) << result.err;
    // Shows that the argument is quoted in escaped form. Without this check, a message that left
    // the argument out would pass too.
    EXPECT_TRUE(result.err.find("\\x") != std::string::npos ||
                result.err.find("\\u{009B}") != std::string::npos)
        << result.err;
  }
}

// A fresh machine, with neither registry file nor settings folder, is the
// normal state: config notes the missing default folders as (none) and
// exits 0, and list, new and folder say nothing about it. A folder that a
// registry file names and that is not there still gets its warning.
TEST_F(ConfigTest, AFreshMachineIsNoWarning) {
  const ProgramResult config = Run({"config"});
  EXPECT_EQ(config.exitCode, 0) << config.out << config.err;
  EXPECT_EQ(config.out.find("warning"), std::string::npos) << config.out;
  EXPECT_NE(config.out.find("\tuser-folder=" + UserDefault() + " (none)\n"),
            std::string::npos)
      << config.out;
  EXPECT_NE(config.out.find("admin-folder="), std::string::npos);
  // The four are the two registry files and the two default folders.
  EXPECT_EQ(Count(config.out, " (none)\n"), 4u) << config.out;
  // The JSON carries the same fact as a boolean. It also shows that running config has not made
  // the folder.
  EXPECT_EQ(Json()["user_folder"]["exists"], false);
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{
           {"list"}, {"new", "Fresh", "--folder", folder.string()}}) {
    const ProgramResult result = Run(command);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "") << command[0];
  }
  // Run after list and new because folder makes the settings folder when it is missing, and the
  // machine would no longer be fresh. The change of "exists" to true below confirms it.
  const ProgramResult made = Run({"folder"});
  EXPECT_EQ(made.exitCode, 0);
  EXPECT_EQ(made.err, "");
  EXPECT_EQ(Json()["user_folder"]["exists"], true);

  // The folder is as absent as the default one was, but now a registry file asks for it, so config
  // warns and exits with 1.
  WriteRegistry("user.reg",
                {kUserSection, "@=\"" + (folder / "gone").string() + "\""});
  const ProgramResult named = Run({"config"});
  EXPECT_EQ(named.exitCode, 1);
  EXPECT_NE(named.out.find("warning: the user folder '" +
                           (folder / "gone").string() + "'"),
            std::string::npos)
      << named.out;
}

}  // namespace
}  // namespace pdfcli_test
