// The command line as every command shares it: help, --version, "--",
// the one refusal of a wrong command line, and output that cannot be
// written.
#include <fstream>
#include <regex>
#include <sstream>
#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli_test.h"

namespace pdfcli_test {
namespace {

// Both help tests loop over these names, so a new command gets its help checked only once it is
// added here. Nothing fails when a name is missing from this list.
const std::vector<std::string> kCommands = {
    "show", "get",    "validate", "set",     "new",
    "diff", "folder", "list",     "version", "help"};

// The --help text is checked piece by piece, then -h and a bare "help" must give the same text to
// the byte, so the pieces need checking only once.
TEST(ProgramTest, HelpListsTheCommandsTheComponentSearchAndTheExitCodes) {
  auto result = Pdfsettings({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  for (const char* part :
       {"Usage: pdfsettings [OPTIONS] [COMMAND]", "--component PATH",
        "--version", "PDFSETTINGS_COMPONENT", "Exit codes:", "0   success",
        "1   a negative answer", "2   an error", "64  a wrong command line",
        "Options are written -x or --name, on every system"}) {
    EXPECT_NE(result.out.find(part), std::string::npos) << part;
  }
  for (const std::string& command : kCommands) {
    // The line break, two blanks and closing blank match the start of a command's own row. For
    // "set" the text sought is "\n  set ", which "PDFSETTINGS_COMPONENT" or a mention inside a
    // sentence does not satisfy.
    EXPECT_NE(result.out.find("\n  " + command + " "), std::string::npos)
        << command;
  }
  EXPECT_EQ(Pdfsettings({"-h"}).out, result.out);
  EXPECT_EQ(Pdfsettings({"help"}).out, result.out);
}

// The text of s with each run of blanks and line ends one space.
std::string OneLine(const std::string& s) {
  return std::regex_replace(s, std::regex("\\s+"), " ");
}

TEST(ProgramTest, HelpNamesTheCommandsOfExitCodeOneAsTheReadmeDoes) {
  std::ifstream readme(std::string(PDFSETTINGS_SOURCE_DIR) + "/README.md");
  std::string row;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("| `1` |", 0) == 0) row = line;
  }
  ASSERT_FALSE(row.empty()) << "the README has no row for exit code 1";
  const std::string help = Pdfsettings({"--help"}).out;
  const std::size_t start = help.find("1   a negative answer");
  const std::size_t end = help.find("\n  2   ", start);
  ASSERT_NE(end, std::string::npos) << help;
  const std::string one = OneLine(help.substr(start, end - start));
  // Each command that the README's row names in `...` (its first word).
  const std::string list = help.substr(help.find("Commands:"));
  const std::regex named("`([a-z]+)[^`]*`");
  int commands = 0;
  for (std::sregex_iterator it(row.begin(), row.end(), named), done; it != done;
       ++it) {
    const std::string command = (*it)[1];
    if (list.find("\n  " + command + " ") == std::string::npos) continue;
    ++commands;
    EXPECT_TRUE(std::regex_search(one, std::regex("\\b" + command + "\\b")))
        << command << " is not named in: " << one;
  }
  EXPECT_GT(commands, 5) << row;
}

TEST(ProgramTest, EveryCommandHasHelpBothWays) {
  for (const std::string& command : kCommands) {
    auto asked = Pdfsettings({"help", command});
    auto flag = Pdfsettings({command, "--help"});
    EXPECT_EQ(asked.exitCode, 0) << command << asked.err;
    EXPECT_EQ(flag.exitCode, 0) << command << flag.err;
    EXPECT_NE(asked.out.find("Usage: pdfsettings " + command),
              std::string::npos)
        << asked.out;
    // Only the "help NAME" form is searched for the usage line; this equality carries that check
    // over to "NAME --help".
    EXPECT_EQ(asked.out, flag.out) << command;
  }
}

TEST(ProgramTest, VersionOfTheProgram) {
  auto result = Pdfsettings({"--version"});
  EXPECT_EQ(result.exitCode, 0);
  // The whole output is compared, so this text has to change together with the program's version
  // number.
  EXPECT_EQ(result.out, "pdfsettings 1.3.0\n");
}

// After "--" everything is an argument, also what looks like an option.
TEST(ProgramTest, DoubleDashEndsTheOptions) {
  // help of a command's action.
  auto action = Pdfsettings({"help", "config", "set"});
  EXPECT_EQ(action.exitCode, 0) << action.err;
  EXPECT_NE(action.out.find("Usage: pdfsettings config set"), std::string::npos)
      << action.out;
  auto bare = Pdfsettings({});
  EXPECT_LE(std::count(bare.err.begin(), bare.err.end(), '\n'), 2);
  auto topic = Pdfsettings({"help", "--", "version"});
  EXPECT_EQ(topic.exitCode, 0) << topic.err;
  EXPECT_NE(topic.out.find("Usage: pdfsettings version"), std::string::npos);
  auto dashed = Pdfsettings({"help", "--", "--json"});
  EXPECT_EQ(dashed.exitCode, 64);
  EXPECT_NE(dashed.err.find("unknown command '--json'"), std::string::npos)
      << dashed.err;
}

// Each argument reaches the program as given, blanks, quotes and
// backslashes included (on Windows through the command line's quoting).
TEST(ProgramTest, ArgumentsArriveAsGiven) {
  for (const std::string arg : {"a b", "a \"b\" c", "back\\", "back\\\\",
                                "\\\"q", "tab\there", "\"", "x\\y\\ z"}) {
    const ProgramResult result = Pdfsettings({"help", arg});
    EXPECT_EQ(result.exitCode, 64) << arg;
    // Messages show a tab escaped, as every control character.
    std::string shown;
    for (const char c : arg)
      shown += c == '\t' ? std::string("\\t") : std::string(1, c);
    EXPECT_NE(result.err.find("unknown command '" + shown + "'."),
              std::string::npos)
        << arg << ": " << result.err;
  }
}

// Options may stand before the command, "--" after the arguments, and a
// "--" before the command ends the options for its arguments.
TEST(ProgramTest, OptionsBeforeTheCommandAndDoubleDashes) {
  const std::string file =
      std::string(PDFSETTINGS_SOURCE_DIR) + "/examples/standard.joboptions";
  const ProgramResult plain = Pdfsettings({"show", "--json", file});
  // This output is the yardstick for the loop below, so the test stops here if the plain run
  // fails.
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{
           {"--json", "show", file},
           {"--component", kComponent, "--json", "show", file},
           {"--json", "--", "show", file},
           {"show", "--json", file, "--"},
           {"show", "--json", "--", file}}) {
    const ProgramResult result = Pdfsettings(args);
    EXPECT_EQ(result.exitCode, 0) << Shown(args) << ": " << result.err;
    EXPECT_EQ(result.out, plain.out) << Shown(args);
  }
  const ProgramResult dashed = Pdfsettings({"--", "get", file, "Binding"});
  EXPECT_EQ(dashed.exitCode, 0) << dashed.err;
  EXPECT_EQ(dashed.out, "/Left\n");
  // After "--" a word that looks like an option is an argument.
  const ProgramResult argument = Pdfsettings({"--", "show", "-x"});
  // Exit code 2 instead of 64 shows that the command line was accepted and "-x" failed later, as
  // the file to show. A file of that name in the working directory would upset this.
  EXPECT_EQ(argument.exitCode, 2) << argument.err;
  EXPECT_NE(argument.err.find("'-x'"), std::string::npos) << argument.err;
  // "--" ends the options but not the check of the command's name.
  const ProgramResult unknown = Pdfsettings({"--", "shw", file});
  EXPECT_EQ(unknown.exitCode, 64);
  EXPECT_NE(unknown.err.find("unknown command 'shw'"), std::string::npos)
      << unknown.err;
}

TEST(ProgramTest, WrongCommandLinesAreRefusedWithSixtyFour) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      // No arguments: a short usage on standard error.
      {{},
       "Usage: pdfsettings [--component PATH] COMMAND [ARGS...]\nRun "
       "'pdfsettings --help' for the commands, or 'pdfsettings help COMMAND' "
       "for one.\n"},
      {{"frobnicate"}, "pdfsettings: unknown command 'frobnicate'"},
      {{"help", "frobnicate"}, "pdfsettings: unknown command 'frobnicate'"},
      {{"--verbose", "version"},
       "pdfsettings: unknown option '--verbose': neither pdfsettings nor "
       "'version' has it. Run 'pdfsettings --help' for the program's options"},
      {{"version", "--json"}, "pdfsettings: unknown option '--json'"},
      {{"version", "extra"},
       "pdfsettings: the argument 'extra' was not expected by 'version'.\n"
       "Run 'pdfsettings version --help' for its usage."},
      {{"help", "version", "extra"},
       "pdfsettings: 'version' has no action 'extra'. Run 'pdfsettings help "
       "version'."},
      // The arguments in the order given, and the actions there are.
      {{"config", "get", "user-folder"},
       "pdfsettings: 'config' has no action 'get'; it takes set or unset, or "
       "nothing."},
      // A FILE that begins with - is taken for options; the message says so.
      {{"show", "-odd.joboptions"},
       "FILE is required: '-odd.joboptions' begins with -, so it is taken "
       "for options; to give it as an argument, write 'pdfsettings show -- "
       "-odd.joboptions'."},
      {{"--component"}, "pdfsettings: --component: 1 required PATH missing"},
  };
  for (const Case& c : cases) {
    auto result = Pdfsettings(c.args);
    EXPECT_EQ(result.exitCode, 64) << Shown(c.args);
    EXPECT_EQ(result.err.find("The following argument"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos)
        << Shown(c.args) << ": " << result.err;
    EXPECT_EQ(result.out, "") << Shown(c.args);
  }
}

// A full disk must not pass for success. POSIX only: Windows has no device
// that is always full.
#if !defined(_WIN32)
TEST(ProgramTest, OutputThatCannotBeWrittenExitsWithTwo) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"version"},
        {"--help"},
        {"--version"},
        {"help", "version"}}) {
    ProgramSetting setting = Clean();
    setting.outputFile = "/dev/full";
    auto result = Pdfsettings(args, setting);
    EXPECT_EQ(result.exitCode, 2) << Shown(args);
    EXPECT_NE(result.err.find("cannot write to standard output: No space "
                              "left on device"),
              std::string::npos)
        << result.err;
  }
}
#endif

}  // namespace
}  // namespace pdfcli_test
