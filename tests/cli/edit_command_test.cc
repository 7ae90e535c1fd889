// pdfsettings edit FILE with scripted editors: a valid edit is written; an
// invalid value, an entry the reader would drop, an unknown key or an
// editor that fails leave the file byte for byte (exit 1); an unchanged
// text writes nothing; a file changed on disk while the editor is open is
// not overwritten, and the edited copy is kept for the user.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include <string>
#include <vector>

#include "cli/settings_command_test.h"

namespace pdfcli_test {
namespace {

class EditTest : public SettingsCommandTest {
 protected:
  void SetUp() override {
    SettingsCommandTest::SetUp();
    file = Copy("standard.joboptions");
    original = Contents(file);
  }

  // An editor: a shell script that runs body with the copy's path as $1.
  std::string Editor(const std::string& name, const std::string& body) const {
    const fs::path script = folder / name;
    WriteText(script, "#!/bin/sh\n" + body + "\n");
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }

  ProgramResult Edit(const std::string& editor,
                     std::vector<std::string> args = {}) const {
    ProgramSetting setting = Setting();
    setting.environment["EDITOR"] = editor;
    setting.environment["VISUAL"] = std::nullopt;
    setting.environment["TMPDIR"] = (folder / "tmp").string();
    setting.environment["XDG_RUNTIME_DIR"] = (folder / "tmp").string();
    fs::create_directories(folder / "tmp");
    args.insert(args.begin(), "edit");
    if (args.size() == 1) args.push_back(file);
    return Pdfsettings(args, setting);
  }

  std::string Get(const std::string& key) const {
    return Run({"get", file, key}).out;
  }

  std::string file;
  std::string original;
};

TEST_F(EditTest, AValidEditIsWrittenInTheWritersLayout) {
  const ProgramResult result = Edit(
      Editor("editor",
             "sed -i 's|/ColorImageResolution [0-9]*|/ColorImageResolution "
             "300|; s|/Binding /Left|/Binding /Right|' \"$1\""));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Get("ColorImageResolution"), "300\n");
  EXPECT_EQ(Get("Binding"), "/Right\n");
  EXPECT_EQ(Run({"show", file}).out, Contents(file));
  // Nothing of the edit is left in the private folder's place.
  EXPECT_TRUE(fs::is_empty(folder / "tmp"));
}

TEST_F(EditTest, AnEditorGivenWithArgumentsRunsThroughTheShell) {
  const std::string editor =
      Editor("editor",
             "sed -i \"s|/ColorImageResolution [0-9]*|/ColorImageResolution "
             "$1|\" \"$2\"");
  const ProgramResult result = Edit(editor + " 451");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Get("ColorImageResolution"), "451\n");
}

TEST_F(EditTest, AnEditThatIsNotValidLeavesTheFileByteForByte) {
  struct Case {
    const char* name;
    const char* script;
    const char* says;  // on standard output or error
  };
  const Case cases[] = {
      {"an out-of-range value",
       "sed -i 's|/ColorImageResolution [0-9]*|/ColorImageResolution 5000|' "
       "\"$1\"",
       "ColorImageResolution: is 5000, above the maximum 2400"},
      {"an entry the reader would drop",
       "sed -i 's|/Binding /Left|/Binding /Left junk|' \"$1\"",
       "the reader would drop or misread entries"},
      {"an unknown key", "sed -i 's|/Binding /Left|/Bindng /Left|' \"$1\"",
       "the schema does not know the key 'Bindng'"},
      {"text that holds no settings", "echo nothing > \"$1\"",
       "reader cannot read the text (line 1, column 1: << was expected"},
      {"an editor that exits 1",
       "sed -i 's|/ColorImageResolution [0-9]*|/ColorImageResolution 300|' "
       "\"$1\"; exit 1",
       "exited with status 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = Edit(Editor("editor", c.script));
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE((result.out + result.err).find(c.says), std::string::npos)
        << result.out << result.err;
    EXPECT_NE(result.err.find("left as it was"), std::string::npos)
        << result.err;
    EXPECT_EQ(Contents(file), original);
    EXPECT_TRUE(fs::is_empty(folder / "tmp"));
  }
}

// edit asks the same question as set before it writes: would the reader
// drop or misread something of the text? Each text is a whole settings
// file; set rewrites it in place, edit saves it from the editor.
TEST_F(EditTest, EditAndSetRefuseTheSameTexts) {
  struct Case {
    const char* entries;
    bool refused;
  };
  const Case cases[] = {
      {"/Binding /Left junk", true},  // passed over
      {"/K (open", true},             // never closed: the read fails
      {"/K 300x", true},              // the x stands before >>
      {"/K 1 /K 2", true},            // a key given twice
      {"/K 2147483648", false},       // clamped, but nothing is lost
      {"/K <41zz>", false},           // kept as it stands
      {"/K <0A\f0B>", false},         // a form feed is white space
      {"/K (setkalderparams) /L 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    const std::string text = std::string("<< /ColorImageResolution 150 ") +
                             c.entries + " >> setkalderparams\r\n";
    const fs::path edited = folder / "edited.txt";
    WriteText(edited, text);
    const ProgramResult edit =
        Edit(Editor("editor", "cp '" + edited.string() + "' \"$1\""),
             {file, "--allow-unknown"});
    const std::string target = (folder / "target.joboptions").string();
    WriteText(target, text);
    const ProgramResult set =
        Run({"set", target, "ColorImageResolution=300", "--allow-unknown"});
    EXPECT_EQ(edit.exitCode != 0, c.refused) << edit.out << edit.err;
    EXPECT_EQ(set.exitCode != 0, c.refused) << set.out << set.err;
    WriteText(file, original);
  }
}

TEST_F(EditTest, AllowUnknownKeepsANewKey) {
  const ProgramResult result =
      Edit(Editor("editor",
                  "sed -i 's|/Binding /Left|/Binding /Left "
                  "/MyOwnKey 3|' \"$1\""),
           {file, "--allow-unknown"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Get("MyOwnKey"), "3\n");
}

TEST_F(EditTest, UnchangedTextWritesNothing) {
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  // An editor on Windows may add a byte-order mark; it is no change.
  for (const char* script : {"true", "sed -i '1s|^|\\xef\\xbb\\xbf|' \"$1\""}) {
    SCOPED_TRACE(script);
    const ProgramResult result = Edit(Editor("editor", script));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("no change"), std::string::npos) << result.err;
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // not replaced
  }
}

TEST_F(EditTest, TheCopyIsInAFolderOnlyTheUserMayEnter) {
  const ProgramResult result =
      Edit(Editor("editor", "stat -c %a \"$(dirname \"$1\")\" > " +
                                (folder / "mode").string()));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Contents(folder / "mode"), "700\n");
}

TEST_F(EditTest, AFileChangedWhileTheEditorIsOpenIsNotOverwritten) {
  // Another program rewrites the file in place while the editor is open:
  // the same inode and size, its modification time set back; only the
  // change time tells.
  const std::string other = (folder / "other").string();
  const std::string saved = (folder / "saved").string();
  const ProgramResult result = Edit(Editor(
      "editor",
      "cp -p " + file + " " + saved + " && sed 's|/Binding /Left|/Binding " +
          "/Rght|' " + file + " > " + other + " && cat " + other + " > " +
          file + " && touch -r " + saved + " " + file +
          " && sed -i 's|/ColorImageResolution [0-9]*|/ColorImageResolution "
          "300|' \"$1\""));
  const std::string changed = Contents(file);
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(changed, original);
  EXPECT_NE(changed.find("/Binding /Rght"), std::string::npos);
  EXPECT_NE(result.err.find("changed on disk"), std::string::npos)
      << result.err;
  // The edited copy is kept, and the message names it.
  const std::size_t kept = result.err.find((folder / "tmp").string());
  ASSERT_NE(kept, std::string::npos) << result.err;
  const std::string copy =
      result.err.substr(kept, result.err.find('\'', kept) - kept);
  EXPECT_NE(Contents(copy).find("/ColorImageResolution 300"),
            std::string::npos);
}

TEST_F(EditTest, TheFolderIsNotLockedWhileTheEditorIsOpen) {
  // Another pdfsettings changes a file in the same folder while the person
  // edits: it must not wait for the lock (it would give up after 10 s).
  const std::string other = Copy("small-screen.joboptions");
  const ProgramResult result = Edit(Editor(
      "editor", kProgram + " set " + other + " Binding=/Right; echo $? > " +
                    (folder / "status").string() +
                    "; sed -i 's|/Binding /Left|/Binding /Right|' \"$1\""));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Contents(folder / "status"), "0\n");
  EXPECT_EQ(Run({"get", other, "Binding"}).out, "/Right\n");
  EXPECT_EQ(Get("Binding"), "/Right\n");
}

TEST_F(EditTest, NewMakesAFileFromTheDefaultsAndNeverReplacesOne) {
  const std::string editor =
      Editor("editor",
             "sed -i 's|/ColorImageResolution [0-9]*|/ColorImageResolution "
             "222|' \"$1\"");
  const ProgramResult made =
      Edit(editor, {"--new", "Mine", "--folder", folder.string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string path = (folder / "Mine.joboptions").string();
  EXPECT_EQ(made.out, path + "\n");
  EXPECT_EQ(Run({"get", path, "ColorImageResolution"}).out, "222\n");
  const std::string before = Contents(path);
  const ProgramResult again =
      Edit(editor, {"--new", "Mine", "--folder", folder.string()});
  EXPECT_EQ(again.exitCode, 2);
  EXPECT_NE(again.err.find("already exists"), std::string::npos) << again.err;
  EXPECT_EQ(Contents(path), before);
}

// edit --new takes NAME as new does: a ".joboptions" at its end is taken
// off, and the names that new refuses are refused (exit 2) before an editor
// starts, naming what is wrong.
TEST_F(EditTest, NewNamesFollowTheRulesOfNew) {
  const std::string editor =
      Editor("editor",
             "sed -i 's|/ColorImageResolution [0-9]*|/ColorImageResolution "
             "222|' \"$1\"");
  const ProgramResult mended =
      Edit(editor, {"--new", "x.joboptions", "--folder", folder.string()});
  EXPECT_EQ(mended.exitCode, 0) << mended.err;
  EXPECT_EQ(mended.out, (folder / "x.joboptions").string() + "\n");
  EXPECT_FALSE(fs::exists(folder / "x.joboptions.joboptions"));
  for (const std::string name : {"   ", "a\nb", "a\x1B[2Jb", "a/b", ".."}) {
    const ProgramResult edited =
        Edit(editor, {"--new", name, "--folder", folder.string()});
    const ProgramResult made = Run({"new", name, "--folder", folder.string()});
    EXPECT_EQ(edited.exitCode, 2) << edited.err;
    EXPECT_EQ(edited.err, made.err);
    EXPECT_EQ(edited.err.find('\x1B'), std::string::npos) << edited.err;
  }
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".joboptions") ++files;
  }
  EXPECT_EQ(files, 2u);  // x, and the file the fixture edits
}

TEST_F(EditTest, TheCommandLineIsChecked) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{
           {file, "--new", "X"}, {"-"}, {file, "--folder", "x"}}) {
    const ProgramResult result = Edit("true", args);
    EXPECT_EQ(result.exitCode, 64) << Shown(args) << result.err;
  }
  EXPECT_EQ(Contents(file), original);
}

TEST_F(EditTest, AKilledEditLeavesNoCopyAfterTheNextRun) {
  using namespace std::chrono_literals;
  // The editor tells the program's process id, then waits for it to end.
  const fs::path pid = folder / "pid";
  const std::string waiting =
      Editor("waiting",
             "p=$PPID\n"
             "case $(cat /proc/$p/comm) in sh|dash|bash) "
             "p=$(cut -d' ' -f4 /proc/$p/stat);; esac\n"
             "echo $p > '" +
                 pid.string() + ".new'; mv '" + pid.string() + ".new' '" +
                 pid.string() +
                 "'\n"
                 "while kill -0 $p 2>/dev/null; do sleep 0.05; done");
  const auto killed = [&](int signal) {
    fs::remove(pid);
    std::future<ProgramResult> edit =
        std::async(std::launch::async, [&] { return Edit(waiting); });
    for (int i = 0; i < 1000 && !fs::exists(pid); ++i)
      std::this_thread::sleep_for(10ms);
    std::ifstream in(pid);
    pid_t program = 0;
    in >> program;
    EXPECT_GT(program, 0);
    if (program > 0) kill(program, signal);
    return edit.get();
  };
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    killed(signal);
    EXPECT_TRUE(fs::is_empty(folder / "tmp")) << signal;
  }
  // SIGKILL leaves the copy; the next run removes it once it is a day old.
  killed(SIGKILL);
  ASSERT_FALSE(fs::is_empty(folder / "tmp"));
  for (const auto& entry : fs::directory_iterator(folder / "tmp")) {
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - 25h);
  }
  const ProgramResult next = Edit(Editor("editor", "true"));
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_TRUE(fs::is_empty(folder / "tmp"));
  EXPECT_EQ(Contents(file), original);
}

}  // namespace
}  // namespace pdfcli_test
