// pdfsettings set: a valid change is written and shows in show and get; a
// change that would leave the settings invalid, a value that is not one
// joboptions value or an unknown key is refused with the file left byte for
// byte; how the file is replaced.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/settings_command_test.h"

namespace pdfcli_test {
namespace {

// Runs the set command on a scratch copy of an example settings file and judges it by exit code,
// output and the bytes left on disk. Each test starts from a fresh copy whose bytes are kept in
// original, so a refused change is shown by comparing the file with them, and a written one by
// reading values back through the program's own get command. The expected exit codes sort the
// outcomes: 0 for a written change, 64 for a request that is malformed, 1 for a well-formed change
// that is refused, and 2 for a failed write.
class SetTest : public SettingsCommandTest {
 protected:
  void SetUp() override {
    SettingsCommandTest::SetUp();
    file = Copy("standard.joboptions");
    // Read straight after the copy and before the program runs, so later comparisons are with
    // untouched bytes.
    original = Contents(file);
  }
  // Returns standard output alone and drops the exit code. A failed get prints nothing there, so
  // it shows up as a mismatch; expected values need the closing newline.
  std::string Get(const std::string& key) const {
    return Run({"get", file, key}).out;
  }

  // Path of the scratch copy, kept as a string because it is passed on as a program argument.
  std::string file;
  std::string original;
};

// The common mistakes of a value get the fix, not the parser's words; get
// names the key a misspelt one most likely means.
TEST_F(SetTest, CommonValueMistakesGetTheirFix) {
  struct Case {
    std::string assignment;
    // A fragment to look for in standard error, not the whole message.
    std::string says;
  };
  const std::vector<Case> cases = {
      {"Binding=Right", "did you mean /Right? A name begins with /"},
      {"Optimize=yes", "did you mean true?"},
      {"Optimize=True", "did you mean true?"},
      {"Optimize=OFF", "did you mean false?"},
      {"PDFXRegistryName=http://example.org",
       "put it in parentheses: (http://example.org)"},
  };
  // The cases share one file. That works because each is refused, and the single comparison after
  // the loop covers them together.
  for (const Case& c : cases) {
    const ProgramResult result = Run({"set", file, c.assignment});
    EXPECT_EQ(result.exitCode, 64) << c.assignment;
    EXPECT_NE(result.err.find(c.says), std::string::npos)
        << c.assignment << ": " << result.err;
    // The hint has to replace the parser's general message, not stand beside it.
    EXPECT_EQ(result.err.find("begins no value"), std::string::npos)
        << result.err;
  }
  EXPECT_EQ(Contents(file), original);

  // A leading slash makes the key malformed, hence 64. The misspelt key below is well formed but
  // names nothing in the file, hence 1.
  const ProgramResult slash = Run({"get", file, "/ColorImageResolution"});
  EXPECT_EQ(slash.exitCode, 64);
  EXPECT_NE(slash.err.find("a key is written without the / that joboptions "
                           "puts before it: ColorImageResolution"),
            std::string::npos)
      << slash.err;
  const ProgramResult cased = Run({"get", file, "colorimagedict/qfactor"});
  EXPECT_EQ(cased.exitCode, 1);
  EXPECT_NE(cased.err.find("(did you mean ColorImageDict/QFactor?)"),
            std::string::npos)
      << cased.err;
  // Here the dictionary is spelt correctly and only its member is wrong; the suggestion still
  // gives the full path.
  const ProgramResult inner = Run({"get", file, "ColorImageDict/qfactor"});
  EXPECT_NE(inner.err.find("(did you mean ColorImageDict/QFactor?)"),
            std::string::npos)
      << inner.err;
}

// Changes four keys of different kinds in one run: a number, a name, a string and a whole
// dictionary.
TEST_F(SetTest, AValidChangeIsWrittenAndShows) {
  const ProgramResult result =
      Run({"set", file, "ColorImageResolution=300", "Binding=/Right",
           "PDFXRegistryName=(http://example.org)",
           "ColorImageDict=<< /QFactor 0.5 /HSamples [1 1 1 1] /VSamples [1 1 "
           "1 1] >>"});
  // Stops the test here on failure, since the checks below read what this run wrote.
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(Get("ColorImageResolution"), "300\n");
  EXPECT_EQ(Get("Binding"), "/Right\n");
  EXPECT_EQ(Get("PDFXRegistryName"), "(http://example.org)\n");
  EXPECT_EQ(Get("ColorImageDict"),
            "<< /QFactor 0.5 /HSamples [1 1 1 1] /VSamples [1 1 1 1] >>\n");
  // Written by the component: show gives the file's bytes.
  EXPECT_EQ(Run({"show", file}).out, Contents(file));
  EXPECT_EQ(Run({"validate", file}).exitCode, 0);
  // The other keys and the page-device part are as they were.
  const ProgramResult diff =
      Run({"diff", (kExamples / "standard.joboptions").string(), file});
  // diff exits with 1 when the files differ, so this is the expected result and not an error.
  EXPECT_EQ(diff.exitCode, 1);
  EXPECT_EQ(diff.out.find("KalderData"), std::string::npos) << diff.out;
  // The dictionary was assigned as a whole, but diff goes down to its members: HSamples went from
  // [2 1 1 2] to [1 1 1 1], so just indexes 0 and 3 are listed. The exact match also proves that
  // no other key changed.
  EXPECT_EQ(
      diff.out,
      "~ Binding: /Left -> /Right\n"
      "~ ColorImageResolution: 150 -> 300\n"
      "~ ColorImageDict/QFactor: 0.76 -> 0.5\n"
      "~ ColorImageDict/HSamples[0]: 2 -> 1\n"
      "~ ColorImageDict/HSamples[3]: 2 -> 1\n"
      "~ ColorImageDict/VSamples[0]: 2 -> 1\n"
      "~ ColorImageDict/VSamples[3]: 2 -> 1\n"
      "~ PDFXRegistryName: (http://www.color.org) -> (http://example.org)\n");
}

TEST_F(SetTest, NestedKeysChangeACopyOfTheirTopLevelValue) {
  // The samples start as [2 1 1 2]. HSamples[0]=1 gives [1 1 1 2]. For VSamples, removing index 0
  // closes the gap to [1 1 2], and index 3, now equal to the length, appends to give [1 1 2 3].
  // With the assignment first the result would be [1 1 3]. Each --unset takes just the one
  // argument after it.
  const ProgramResult result = Run(
      {"set", file, "ColorImageDict/QFactor=0.5",
       "ColorImageDict/HSamples[0]=1", "--unset", "ColorImageDict/VSamples[0]",
       "ColorImageDict/VSamples[3]=3",
       "OtherNamespaces[2]/FlattenerPreset/PresetSelector=/HighResolution"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Get("ColorImageDict"),
            "<< /QFactor 0.5 /HSamples [1 1 1 2] /VSamples [1 1 2 3] >>\n");
  // The path goes through an array element and then two dictionary levels, so the whole
  // OtherNamespaces array is rewritten for one inner name.
  EXPECT_EQ(Get("OtherNamespaces[2]/FlattenerPreset/PresetSelector"),
            "/HighResolution\n");
  // The other members of OtherNamespaces[2] are kept.
  EXPECT_EQ(Get("OtherNamespaces[2]/MarksOffset"), "6\n");
}

// Values that parse but break the schema give exit code 1, not the 64 of a malformed argument.
TEST_F(SetTest, AnInvalidChangeIsRefusedAndTheFileKeptByteForByte) {
  const ProgramResult result =
      Run({"set", file, "ColorImageDepth=3", "CompatibilityLevel=1.25"});
  EXPECT_EQ(result.exitCode, 1);
  // Both problems are reported in one run, and not in command-line order: CompatibilityLevel was
  // given second but is listed first. The list goes to standard output, the notice that nothing
  // was written to standard error.
  EXPECT_EQ(result.out, file +
                            ": 2 problems\n"
                            "  CompatibilityLevel: Invalid CompatibilityLevel: "
                            "is 1.25, not one of 1.2, 1.3, 1.4, 1.5, 1.6, 1.7\n"
                            "  ColorImageDepth: Invalid ImageDepth: is 3, not "
                            "one of -1, 1, 2, 4, 8, 16\n");
  EXPECT_NE(result.err.find("nothing was written"), std::string::npos);
  EXPECT_EQ(Contents(file), original);
  // A nested change that breaks its dictionary is refused too.
  const ProgramResult nested =
      Run({"set", file, "--unset", "ColorImageDict/VSamples"});
  EXPECT_EQ(nested.exitCode, 1);
  EXPECT_NE(nested.out.find("  ColorImageDict/VSamples: is missing\n"),
            std::string::npos)
      << nested.out;
  EXPECT_EQ(Contents(file), original);
}

// Removals come first, so a bad value can be removed; a change that leaves
// a file's own failures in place is refused, and those are marked.
TEST_F(SetTest, FailuresTheFileAlreadyHadAreMarked) {
  const std::string invalid = Copy("invalid-settings.joboptions");
  const std::string before = Contents(invalid);
  // The file starts with a bad CompatibilityLevel, ColorImageResolution and ColorImageDepth. The
  // removal takes the depth out of the list, two old failures remain and are marked, and Optimize
  // adds a new one, which makes three.
  const ProgramResult result =
      Run({"set", invalid, "--unset", "ColorImageDepth", "Binding=/Right",
           "Optimize=/Maybe"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(
      result.out,
      invalid +
          ": 3 problems\n"
          "  CompatibilityLevel: Invalid CompatibilityLevel: is 1.25, not "
          "one of 1.2, 1.3, 1.4, 1.5, 1.6, 1.7 (already in the file)\n"
          "  ColorImageResolution: is 5000, above the maximum 2400 "
          "(already in the file)\n"
          "  Optimize: is /Maybe, not true or false\n");
  EXPECT_EQ(Contents(invalid), before);
  // Without removals the file's own failures are found after the refused
  // change, on the settings it left as they were.
  const ProgramResult changeOnly = Run({"set", invalid, "Optimize=/Maybe"});
  EXPECT_EQ(changeOnly.exitCode, 1);
  EXPECT_NE(changeOnly.out.find("  ColorImageDepth: Invalid ImageDepth: is 3, "
                                "not one of -1, 1, 2, 4, 8, 16 (already in the "
                                "file)\n"),
            std::string::npos)
      << changeOnly.out;
  // The newline directly after the message shows that this failure carries no mark, since it came
  // from the change.
  EXPECT_NE(changeOnly.out.find("  Optimize: is /Maybe, not true or false\n"),
            std::string::npos)
      << changeOnly.out;
  EXPECT_EQ(Contents(invalid), before);

  // Repairs each failure in one run, as a change that left one of them would be refused. The
  // misspelt ColourImageResolution goes too: validate would list it as an unknown key, and the
  // exact output expected below has no such line.
  const ProgramResult mended =
      Run({"set", invalid, "--unset", "ColorImageDepth", "--unset",
           "ColourImageResolution", "Binding=/Right", "CompatibilityLevel=1.5",
           "ColorImageResolution=300"});
  EXPECT_EQ(mended.exitCode, 0) << mended.out << mended.err;
  EXPECT_EQ(Run({"validate", invalid}).out, invalid + ": valid\n");
  // The depth was removed and not given a default in the file, so get finds no value.
  EXPECT_EQ(Run({"get", invalid, "ColorImageDepth"}).exitCode, 1);
}

// Covers arguments that are wrong in form, first a single KEY=VALUE and then the argument list as
// a whole.
TEST_F(SetTest, WhatIsNotOneValueOrAKnownKeyIsAUsageError) {
  // Each pair is passed as one argument, spaces included, so "Binding=/Left /Right" reaches the
  // program as one assignment with two values. The key of 256 letters is one over the limit of
  // 255.
  const struct {
    std::string pair;
    std::string message;
  } cases[] = {
      {"ColorImageResolution", "is no KEY=VALUE pair"},
      {"ColorImageResolution=300x",
       "the value for ColorImageResolution is "
       "not one joboptions value"},
      {"ColorImageResolution=", "there is no value"},
      {"PDFXRegistryName=(unclosed", "the value for PDFXRegistryName"},
      {"PDFXRegistryName=<zz>", "'z' is no hex digit"},
      {"ColorImageDict=<< /QFactor 0.5 junk >>",
       "the value for ColorImageDict"},
      {"Binding=/Left /Right", "give exactly one"},
      {"=1", "the key is empty"},
      {"KalderData=(x)", "the key 'KalderData' is KalderData"},
      {"Bad(Key=1", "contains the delimiter '('"},
      {std::string(256, 'K') + "=1", "more than 255"},
      {"ColorImageResolutoin=300",
       "the schema does not know the key "
       "'ColorImageResolutoin'"},
      {"ColorImageDict/HSamples[x]=1", "an array index must be digits"},
  };
  for (const auto& c : cases) {
    const ProgramResult result = Run({"set", file, c.pair});
    EXPECT_EQ(result.exitCode, 64) << c.pair;
    EXPECT_NE(result.err.find(c.message), std::string::npos)
        << c.pair << ": " << result.err;
  }
  // In turn: no change at all, standard input as the file to change, --unset without its key, an
  // unknown option, and --dry-run together with output to standard output.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{
           {"set", file},
           {"set", "-", "Binding=/Left"},
           {"set", file, "--unset"},
           {"set", file, "--no-such-option", "Binding=/Left"},
           {"set", file, "Binding=/Left", "--output", "-", "--dry-run"}}) {
    EXPECT_EQ(Run(args).exitCode, 64) << Shown(args);
  }
  EXPECT_EQ(Contents(file), original);
}

// The same kind of key gives 64 without the option. With it the key is written, and validate still
// calls the file valid but lists the key as unchecked.
TEST_F(SetTest, AllowUnknownWritesAKeyTheSchemaDoesNotKnow) {
  const ProgramResult result =
      Run({"set", file, "--allow-unknown", "SampleAppQuality=/High"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Get("SampleAppQuality"), "/High\n");
  EXPECT_EQ(Run({"validate", file}).out,
            file + ": valid\n  unknown keys (not checked): SampleAppQuality\n");
}

// These keys are well formed but have no place in this file, so the exit code is 1 and not 64.
TEST_F(SetTest, APathThatLeadsNowhereIsRefused) {
  const struct {
    // A list, because a removal needs two arguments and an assignment one.
    std::vector<std::string> change;
    std::string message;
  } cases[] = {
      {{"--unset", "NoSuchKey"}, "there is no NoSuchKey to remove"},
      {{"--unset", "ColorImageDict/HSamples[9]"},
       "there is no ColorImageDict/HSamples[9] to remove"},
      {{"Description/ENU=(x)"},
       "there is no Description to hold "
       "Description/ENU"},
      {{"ColorImageDict/HSamples[6]=1"}, "lies past the end of an array of 4"},
      {{"ColorImageDict/QFactor/X=1"},
       "ColorImageDict/QFactor is no "
       "dictionary"},
  };
  // A missing parent is not created for Description/ENU. HSamples has four elements, so index 6
  // would leave a gap and is refused.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"set", file};
    args.insert(args.end(), c.change.begin(), c.change.end());
    const ProgramResult result = Run(args);
    EXPECT_EQ(result.exitCode, 1) << Shown(args);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  EXPECT_EQ(Contents(file), original);
}

// The names in the scratch folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives no fixed order, so two listings can be compared only once sorted.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(SetTest, OutputDashPrintsTheSettingsAndWritesNoFile) {
  const std::string out = (folder / "out.joboptions").string();
  // Produces the reference bytes by the file route; the file is removed again so that it does not
  // count in the listings below.
  ASSERT_EQ(Run({"set", file, "Binding=/Right", "--output", out}).exitCode, 0);
  const std::string written = Contents(out);
  fs::remove(out);
  // Taken after the run above, so whatever that run leaves in the folder is already in the list.
  const std::vector<std::string> before = Names(folder);
  // In the JSON form a plain string stands for a name, so "Right" here is the same change as
  // Binding=/Right.
  const std::string patch = Write("patch.json", R"({"Binding": "Right"})");
  const std::vector<std::string> withPatch = Names(folder);
  // KEY=VALUE and --merge print what --output FILE writes, byte for byte.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{
           {"set", file, "Binding=/Right", "--output", "-"},
           {"set", file, "--output", "-", "--merge", patch}}) {
    const ProgramResult result = Run(args);
    EXPECT_EQ(result.exitCode, 0) << Shown(args) << result.err;
    EXPECT_EQ(result.out, written) << Shown(args);
    EXPECT_EQ(result.err, "") << Shown(args);
  }
  // A refusal prints no settings; its problems go to standard error.
  const ProgramResult refused =
      Run({"set", file, "ColorImageDepth=3", "--output", "-"});
  // With --output - standard output is reserved for the settings, so the problem list that set
  // otherwise prints there moves to standard error.
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("ColorImageDepth: Invalid ImageDepth"),
            std::string::npos)
      << refused.err;
  // What tells of a file's write does not go with it.
  for (const char* option : {"--dry-run", "--json", "--backup"}) {
    const ProgramResult result =
        Run({"set", file, "Binding=/Right", "--output", "-", option});
    EXPECT_EQ(result.exitCode, 64) << option;
    EXPECT_NE(result.err.find(std::string("leave out ") + option),
              std::string::npos)
        << result.err;
  }
  EXPECT_EQ(Contents(file), original);
  EXPECT_EQ(Names(folder), withPatch);
  // The patch is the one entry added since the first listing, so no run above left a file behind.
  EXPECT_EQ(before.size() + 1, withPatch.size());
}

TEST_F(SetTest, OutputLeavesTheFileAndWritesAnother) {
  const std::string out = (folder / "out.joboptions").string();
  const ProgramResult result =
      Run({"set", file, "Binding=/Right", "--output", out});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // With --output the named file is just the source; the change lands in the other file.
  EXPECT_EQ(Contents(file), original);
  EXPECT_EQ(Run({"get", out, "Binding"}).out, "/Right\n");

  const std::string nowhere =
      (folder / "no-folder" / "out.joboptions").string();
  const ProgramResult failed =
      Run({"set", file, "Binding=/Right", "--output", nowhere});
  // A target that cannot be written gives 2, apart from the 1 of a refused change.
  EXPECT_EQ(failed.exitCode, 2);
  EXPECT_NE(failed.err.find("cannot write '" + nowhere + "': the folder '"),
            std::string::npos)
      << failed.err;
  // The system's own words after the folder's path.
  EXPECT_NE(failed.err.find("no-folder': "), std::string::npos) << failed.err;
#if !defined(_WIN32)
  EXPECT_NE(failed.err.find("no-folder': " + kNoSuchFile), std::string::npos)
      << failed.err;
#endif
  EXPECT_FALSE(fs::exists(nowhere));
}

// POSIX only: symbolic links and permission bits (Windows has neither as
// the program handles them).
#if !defined(_WIN32)
// The component says only "Error" when a write fails for want of room;
// the program finds the cause by repeating the write. A file size limit
// (ulimit -f, in 1024-byte blocks) stands in for a full disk.
TEST_F(SetTest, AWriteThatFailsSaysWhy) {
  ProgramSetting setting = Setting();
  // The shell takes the first argument after the script as $0, so kProgram is what exec starts and
  // "$@" holds set, the file and the assignment. The limit survives exec, and the exit code is the
  // program's own. If ulimit fails, && keeps the program from running without a limit.
  const ProgramResult result =
      RunProgram("/bin/sh",
                 {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", kProgram, "set",
                  file, "Binding=/Right"},
                 setting);
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find("cannot write the settings file '" + file +
                            "': the file would be larger than the system "
                            "allows (a file size limit) (the component "
                            "reports \"Error\")"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(Contents(file), original);
  // Neither the write nor the check leaves a temporary file behind.
  // (the folder's lock file stays, by design).
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() == ".pdfsettings.lock") continue;
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

TEST_F(SetTest, ASymbolicLinkIsFollowedAndThePermissionBitsKept) {
  const fs::path link = folder / "link.joboptions";
  fs::create_symlink(file, link);
  // A file newly created in its place would usually get other bits, so 0640 shows whether they
  // were carried over.
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(Run({"set", link.string(), "Binding=/Right"}).exitCode, 0);
  // Renaming a new file onto the link's path would turn the link into a regular file and leave the
  // target as it was; this check and the next rule out both.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Get("Binding"), "/Right\n");
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  // No temporary file is left beside it; the folder's lock file stays.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  for (const std::string& name : names) {
    if (name == ".pdfsettings.lock") continue;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the name begins with a dot.
    EXPECT_NE(name.rfind(".", 0), 0u) << name;
  }
}
#endif

TEST_F(SetTest, AnotherSchemaDecidesWhatIsKnownAndValid) {
  // Allows 9 to 100 for the resolution, so 90 passes and 300, which the default schema accepts,
  // does not.
  const std::string schema = Write(
      "small.schema",
      "<Resolution <category int min 9 max 100> PDFSettings <category dict "
      "optional <ColorImageResolution Resolution Binding Resolution>>>");
  const std::string small = Write(
      "small.joboptions", "<< /ColorImageResolution 50 >> setkalderparams\n");
  EXPECT_EQ(Run({"set", small, "--schema", schema, "ColorImageResolution=90"})
                .exitCode,
            0);
  EXPECT_EQ(Run({"set", small, "--schema", schema, "ColorImageResolution=300"})
                .exitCode,
            1);
  // Optimize is known to the default schema but not to this one, so it counts as an unknown key
  // and gives 64, not 1.
  EXPECT_EQ(Run({"set", small, "--schema", schema, "Optimize=true"}).exitCode,
            64);
  // Still the 90 of the first run, so neither refused change reached the file.
  EXPECT_EQ(Run({"get", small, "ColorImageResolution"}).out, "90\n");
}

}  // namespace
}  // namespace pdfcli_test
