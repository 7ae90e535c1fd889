// --dry-run, --json and --backup of the commands that write (set, apply,
// import, new, edit --new, config set|unset): a dry run writes nothing and
// takes no lock, prints what would change and ends as the write would; the
// JSON result has its fields on every outcome (exit 0, 1 and 2); a write
// that changes nothing leaves the file alone; a backup is the old file,
// under the next free number.
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "cli/settings_command_test.h"

namespace pdfcli_test {
namespace {

using WriteResultsTest = SettingsCommandTest;
using nlohmann::json;

// Every file below folder: its bytes and modification time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(
    const fs::path& folder) {
  // The map is keyed by path, so comparing two snapshots with == notices a file that was added,
  // removed, rewritten or only given a new modification time.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> found;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(folder)) {
    // A folder goes in with no bytes and a default time: a new folder shows up as a new key, but a
    // folder's own modification time is left out of the comparison.
    found[entry.path().string()] = {
        entry.is_regular_file() ? Contents(entry.path()) : "",
        entry.is_regular_file() ? fs::last_write_time(entry.path())
                                : fs::file_time_type()};
  }
  return found;
}

// Each case is a real command with --dry-run put at its end. The cases share one folder and rest
// on the state made before the loop, not on each other, which holds only as long as a dry run
// writes nothing.
TEST_F(WriteResultsTest, ADryRunWritesNothingAndPrintsWhatWouldChange) {
  const std::string file = Copy("office-print.joboptions");
  const std::string other = Copy("press-quality.joboptions");
  const std::string patch = Write("patch.json", R"({"Binding": "Right"})");
  // The settings come from the other file, press-quality, so importing them over office-print has
  // something to change: CompatibilityLevel goes from 1.4 to 1.6.
  const std::string settings =
      Write("settings.json", Run({"show", "--json", other}).out);
  // This one is a real write. It stores the value 1 that the later "config set ... 0" case changes
  // and the "config unset" case removes; without it neither would have an old value to print.
  ASSERT_EQ(Run({"config", "set", "--machine", "show-hide", "Webbrel",
                 "Small Screen", "1"})
                .exitCode,
            0);
  // The folder lies inside the one that Snapshot walks, so a file made in it by mistake is seen.
  // It has to stay empty for "fresh" and "new.joboptions" to be free names in the cases that make
  // them.
  const std::string made = (folder / "made").string();
  fs::create_directory(made);
  struct Case {
    std::vector<std::string> args;
    std::string line;  // a line of what it prints
  };
  // The first character of a line tells the kind of change: '~' is a value that goes from old to
  // new, '+' one that is added, '-' one that is removed. Importing to a name that does not exist
  // yet therefore prints '+' lines, while importing over a file with --force prints '~' lines.
  const std::vector<Case> cases = {
      {{"set", file, "Binding=/Right"}, "~ Binding: /Left -> /Right"},
      {{"set", file, "--unset", "Description"}, "- Description: "},
      {{"set", file, "--merge", patch}, "~ Binding: /Left -> /Right"},
      {{"apply", patch, file, other}, "~ Binding: /Left -> /Right"},
      {{"import", "--force", settings, file},
       "~ CompatibilityLevel: 1.4 -> 1.6"},
      {{"import", settings, made + "/new.joboptions"}, "+ Binding: "},
      {{"new", "fresh", "--folder", made}, "+ CompatibilityLevel: 1.4"},
      {{"edit", "--new", "fresh", "--folder", made},
       "+ CompatibilityLevel: 1.4"},
      {{"config", "set", "--machine", "show-hide", "Webbrel", "Small Screen",
        "0"},
       "~ show-hide.Webbrel.Small Screen: 1 -> 0"},
      {{"config", "unset", "--machine", "show-hide", "Webbrel", "Small Screen"},
       "- show-hide.Webbrel.Small Screen: 1"},
      {{"config", "set", "--machine", "admin-folder", made},
       "+ admin-folder: " + made},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so that a command that does write fails its own case and not those
    // after it.
    const auto before = Snapshot(folder);
    std::vector<std::string> args = c.args;
    args.push_back("--dry-run");
    const ProgramResult result = Run(args);
    EXPECT_EQ(result.exitCode, 0) << args[0] << " " << result.err;
    EXPECT_NE(result.out.find(c.line), std::string::npos)
        << args[0] << ": " << result.out;
    // Not a byte, not a modification time, not a lock file or a backup.
    EXPECT_EQ(Snapshot(folder), before) << args[0] << " " << args[1];
  }
}

TEST_F(WriteResultsTest, ADryRunEndsAsTheWriteWould) {
  const std::string file = Copy("office-print.joboptions");
  // One snapshot serves all the runs below, since none of them may change anything; it is compared
  // once, at the end.
  const auto before = Snapshot(folder);
  // Exit code 1 stands for a value that fails the check, and 2, further down, for a file that
  // cannot be read or made. The failed check is printed on standard output, where the changes go
  // too.
  ProgramResult result =
      Run({"set", file, "ColorImageResolution=-5", "--dry-run"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.out.find("ColorImageResolution: is -5, below the minimum"),
            std::string::npos)
      << result.out;
  result = Run({"set", file, "Binding=/Left", "--dry-run"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");  // so already
  result = Run({"set", (folder / "none.joboptions").string(), "Binding=/Left",
                "--dry-run"});
  EXPECT_EQ(result.exitCode, 2);
  // The name is given without its extension: "office-print" becomes office-print.joboptions, which
  // the copy made above already occupies.
  result =
      Run({"new", "office-print", "--folder", folder.string(), "--dry-run"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("already exists"), std::string::npos);
  EXPECT_EQ(Snapshot(folder), before);
}

// The runs build on each other: the first set really changes Binding to Right, and the two failing
// runs after it write nothing, so apply later finds the file with Right in it.
TEST_F(WriteResultsTest, TheJsonResultHasItsFieldsOnEveryOutcome) {
  const std::string file = Copy("office-print.joboptions");
  ProgramResult result = Run({"set", file, "Binding=/Right", "--json"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  json object = json::parse(result.out);
  EXPECT_EQ(object["file"], file);
  EXPECT_EQ(object["changed"], true);
  EXPECT_EQ(object["written"], true);
  // The pair is the old value, then the new one. Names appear without the slash they have on the
  // command line: /Right is "Right" here.
  EXPECT_EQ(object["diff"]["changed"]["Binding"],
            json::array({"Left", "Right"}));
  // On success "failures" is still there as an empty array, whereas "backup" and "error" are left
  // out altogether, so a reader of the result must test for those two keys.
  EXPECT_EQ(object["failures"], json::array());
  EXPECT_TRUE(object["warnings"].is_array());
  EXPECT_FALSE(object.contains("backup"));
  EXPECT_FALSE(object.contains("error"));

  result = Run({"set", file, "ColorImageResolution=-5", "--json"});
  EXPECT_EQ(result.exitCode, 1);
  object = json::parse(result.out);
  EXPECT_EQ(object["written"], false);
  ASSERT_EQ(object["failures"].size(), 1u) << result.out;
  EXPECT_EQ(object["failures"][0]["FileKey"], "ColorImageResolution");

  // Even when the file cannot be read, standard output holds one whole JSON object, so the parse
  // below works with exit code 2 as well.
  result = Run({"set", (folder / "none.joboptions").string(), "Binding=/Left",
                "--json"});
  EXPECT_EQ(result.exitCode, 2);
  object = json::parse(result.out);
  EXPECT_EQ(object["written"], false);
  EXPECT_NE(object["error"].get<std::string>().find("cannot read"),
            std::string::npos)
      << result.out;

  const std::string other = Copy("press-quality.joboptions");
  const std::string patch = Write("patch.json", R"({"Binding": "Right"})");
  // apply answers with an array that follows the order of the files on the command line. The first
  // file has Right since the first set, so only its "changed" is known to be false here.
  result = Run({"apply", patch, file, other, "--json"});
  object = json::parse(result.out);
  ASSERT_TRUE(object.is_array());
  ASSERT_EQ(object.size(), 2u);
  EXPECT_EQ(object[0]["changed"], false);  // Right already
  EXPECT_EQ(object[1]["file"], other);

  result = Run({"new", "fresh", "--folder", folder.string(), "--json"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  object = json::parse(result.out);
  EXPECT_EQ(object["written"], true);
  // For a new file there is no old side, so its settings are listed under "only_b", the side of
  // the new content, and not as changed pairs.
  EXPECT_TRUE(object["diff"]["only_b"].contains("CompatibilityLevel"));

  // Nothing was stored for this item before, so "old" is null; the unset that follows is the
  // mirror image, with "old" the text "0" and "new" null. Values are JSON strings, not numbers.
  result = Run({"config", "set", "--machine", "show-hide", "Webbrel",
                "Small Screen", "0", "--json"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  object = json::parse(result.out);
  EXPECT_EQ(object["item"], "show-hide.Webbrel.Small Screen");
  EXPECT_TRUE(object["old"].is_null());
  EXPECT_EQ(object["new"], "0");
  EXPECT_EQ(object["registry"], (folder / "machine.reg").string());
  EXPECT_EQ(object["written"], true);
  result = Run({"config", "unset", "--machine", "show-hide", "Webbrel",
                "Small Screen", "--json"});
  object = json::parse(result.out);
  EXPECT_EQ(object["old"], "0");
  EXPECT_TRUE(object["new"].is_null());
}

// The file keeps its bytes and its modification time when the change
// leaves the settings as they were, for every command that rewrites.
TEST_F(WriteResultsTest, AWriteThatChangesNothingLeavesTheFileAlone) {
  const std::string file = Copy("office-print.joboptions");
  // The JSON is made from the very file it is imported into later, so the import has nothing to
  // change.
  const std::string settings =
      Write("settings.json", Run({"show", "--json", file}).out);
  const std::string patch = Write("patch.json", R"({"Binding": "Left"})");
  ASSERT_EQ(Run({"config", "set", "--machine", "show-hide", "Webbrel",
                 "Small Screen", "0"})
                .exitCode,
            0);
  // A day in the past makes a rewrite sure to show. With the present time, a rewrite within one
  // tick of the file system's clock could leave the same time stamp.
  const fs::file_time_type old =
      fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(file, old);
  // The order matters: the times are set after the config set above, which writes machine.reg, and
  // before the snapshot, which has to record the old times.
  fs::last_write_time(folder / "machine.reg", old);
  const auto before = Snapshot(folder);
  const std::vector<std::vector<std::string>> commands = {
      {"set", file, "Binding=/Left", "--json"},
      {"set", file, "--merge", patch, "--json"},
      {"apply", patch, file, "--json"},
      {"import", "--force", "--allow-unknown", settings, file, "--json"},
      {"config", "set", "--machine", "show-hide", "Webbrel", "Small Screen",
       "0", "--json"}};
  for (const std::vector<std::string>& command : commands) {
    const ProgramResult result = Run(command);
    EXPECT_EQ(result.exitCode, 0) << command[0] << result.err;
    json object = json::parse(result.out);
    // apply names a single file here, so the first element of its array is the whole answer; a
    // plain object from the other commands is used as it is.
    if (object.is_array()) object = object[0];
    EXPECT_EQ(object["changed"], false) << command[0];
    EXPECT_EQ(object["written"], false) << command[0];
    EXPECT_EQ(Snapshot(folder), before) << command[0];
  }
}

// Each backup must hold the file as it stood just before that write, so the test keeps the
// contents from before the first set and from between the two.
TEST_F(WriteResultsTest, ABackupKeepsTheOldFileUnderTheNextNumber) {
  const std::string file = Copy("office-print.joboptions");
  const std::string original = Contents(file);
  ProgramResult result =
      Run({"set", file, "Binding=/Right", "--backup", "--json"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(json::parse(result.out)["backup"], file + ".~1~");
  EXPECT_EQ(Contents(file + ".~1~"), original);
  const std::string first = Contents(file);
  // A higher number elsewhere, and names that are no backups of the file.
  WriteText(file + ".~7~", "kept");
  // Neither name may count as a number in use: were .~99x~ read as 99, the next backup would be
  // .~100~.
  WriteText(file + ".~07~", "no backup name");
  WriteText(file + ".~99x~", "no backup name");
  result = Run({"set", file, "Binding=/Left", "--backup", "--json"});
  // The next number is one above the highest, 7 + 1 = 8; the gap from 2 to 6 is not filled.
  EXPECT_EQ(json::parse(result.out)["backup"], file + ".~8~");
  EXPECT_EQ(Contents(file + ".~8~"), first);
  EXPECT_EQ(Contents(file + ".~7~"), "kept");
  // No change: no write and no backup.
  result = Run({"set", file, "Binding=/Left", "--backup", "--json"});
  EXPECT_FALSE(json::parse(result.out).contains("backup"));
  // 9 is the number that a further backup would have taken.
  EXPECT_FALSE(fs::exists(file + ".~9~"));

  ASSERT_EQ(Run({"config", "set", "--machine", "admin-folder", folder.string()})
                .exitCode,
            0);
  // Read while admin-folder is still set, since the backup must hold the value that unset is about
  // to remove. The registry file counts its own backups, starting at 1 whatever numbers the
  // settings file has reached.
  const std::string registry = Contents(folder / "machine.reg");
  result = Run(
      {"config", "unset", "--machine", "admin-folder", "--backup", "--json"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(json::parse(result.out)["backup"],
            (folder / "machine.reg").string() + ".~1~");
  EXPECT_EQ(Contents((folder / "machine.reg").string() + ".~1~"), registry);
}

}  // namespace
}  // namespace pdfcli_test
