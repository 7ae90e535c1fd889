// The program's own costs, run as a user runs them: each goal is a few
// commands of the built pdfsettings program (and of the tools it is held
// to: cat, git), each a process of its own timed by the processor time it
// takes (user and system), which other work on the machine disturbs far
// less than the wall time. Every repetition runs all commands of the chosen
// goals once, in a shuffled order, so that the commands a goal compares ran
// close together; each figure is the fastest repetition. Commands of a few
// milliseconds are run many times a repetition and counted by the run.
//
// Goals (name: what, goal):
//   scan        show of 25,000 and 100,000 strings that never close (each
//               dropped, its bytes read again as entries): the cost per
//               string beyond show of empty settings grows at most 1.5
//               times (the program's scan is linear)
//   suggest     validate of settings of 100,000 unknown keys costs at most
//               3 times show of them ("did you mean" is cheap)
//   places      validate of an OtherNamespaces array of 12,500 and 100,000
//               failing elements: the cost per element beyond validate of
//               empty settings grows at most 1.5 times, and at 100,000 it
//               costs at most 3 times the same array under Namespace
//   presets     validate of 1,000 presets in one command costs at most 3
//               times cat of them followed by show of one
//   registry    config and list with a user registry of 1,000 and 100,000
//               entries: the cost per entry beyond the same command with
//               none grows at most 1.5 times
//   startup     version costs at most 1.5 times git --version; show, get
//               and validate of a preset at most 1.2 times version
//
// Usage: command_bench [--check] [--repetitions N] [--goal NAME]...
// COMMAND_BENCH_PROGRAM, when set, names another pdfsettings to measure.
// Exit status: 1 when a command fails (or its output is not what the goal
// expects); with --check also when a goal is not met; 0 otherwise, so that
// a short run (CI's) keeps working whatever the machine gives.
//
// Everything runs in a temporary folder of the benchmark's own: HOME, the
// XDG variables and the registry file variables point into it. The host is
// the program's own (the host stand-in of host/, linked into it).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "program_runs.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Root() { return bench::ConfinedFolder("command-bench"); }

std::string InRoot(const std::string& name) { return (Root() / name).string(); }

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file.flush()) {
    std::cerr << "command_bench: cannot write " << path << "\n";
    std::exit(1);
  }
}

// One command a goal times. program: "pdfsettings" for the program under
// test, else a tool found on PATH. runs: how many times one repetition runs
// it (its time is the mean of those runs). before: run untimed before each
// run (to restore a file the command changes).
struct Command {
  std::string name;
  std::string program;
  std::vector<std::string> args;
  int runs = 1;
  std::function<void()> before;
};

// The program under test: the build's, or the one COMMAND_BENCH_PROGRAM
// names (to measure another build with the same goals).
std::string ProgramPath() {
  const char* other = std::getenv("COMMAND_BENCH_PROGRAM");
  return other != nullptr && *other != '\0' ? other : PDFSETTINGS_CLI_PATH;
}

Command Program(std::string name, std::vector<std::string> args, int runs = 1) {
  return {std::move(name), "pdfsettings", std::move(args), runs, {}};
}

// Runs the command once; its processor time in seconds. A run that fails
// ends the benchmark; validate exits 1 for an invalid file, which some
// goals time.
double RunOnce(const Command& command) {
  if (command.before) command.before();
  const bool ours = command.program == "pdfsettings";
  return bench::CpuSecondsOf(
      {ours ? ProgramPath() : command.program, command.args, "/dev/null", 1});
}

// The fastest repetition of each command, in seconds, by name.
class Times {
 public:
  void Add(const std::string& name, double seconds) {
    auto [at, added] = fastest_.emplace(name, seconds);
    if (!added) at->second = std::min(at->second, seconds);
  }
  double operator()(const std::string& name) const { return fastest_.at(name); }

 private:
  std::map<std::string, double> fastest_;
};

struct Tally {
  int met = 0;
  int notMet = 0;
};

// Prints "  LABEL  VALUE (goal at most LIMIT): met" or "NOT MET".
void Verdict(Tally& tally, const std::string& label, double value,
             double limit) {
  const bool met = value <= limit;
  std::printf("  %-58s %7.2f (goal at most %.1f): %s\n", label.c_str(), value,
              limit, met ? "met" : "NOT MET");
  ++(met ? tally.met : tally.notMet);
}

// A goal: what it makes before timing, the commands it times, and its
// verdicts from their times.
struct Goal {
  std::string name;
  std::string title;
  std::function<void()> make;
  std::vector<Command> commands;
  std::function<void(const Times&, Tally&)> judge;
};

// Cost per unit beyond the fixed cost (the same command on nothing), in
// nanoseconds.
double PerUnit(const Times& times, const std::string& name,
               const std::string& fixed, double units) {
  return (times(name) - times(fixed)) / units * 1e9;
}

// Settings of the given entries, one a line.
std::string Settings(const std::string& entries) {
  return "<<\n" + entries + ">> setkalderparams\n";
}

// --- scan: the reader-warning scan is linear ---
Goal ScanGoal() {
  Goal goal;
  goal.name = "scan";
  goal.title =
      "show of strings that never close: cost per string beyond show of "
      "empty settings";
  const int sizes[] = {25000, 100000};
  goal.make = [sizes] {
    for (const int size : sizes) {
      std::string entries;
      for (int i = 0; i < size; ++i) {
        entries += "  /K" + std::to_string(i) + " (never closed\n";
      }
      WriteFile(InRoot("unclosed-" + std::to_string(size) + ".joboptions"),
                Settings(entries + "  /End 1\n"));
    }
  };
  goal.commands.push_back(
      Program("show empty", {"show", InRoot("empty.joboptions")}, 20));
  for (const int size : sizes) {
    goal.commands.push_back(Program(
        "show unclosed " + std::to_string(size),
        {"show", InRoot("unclosed-" + std::to_string(size) + ".joboptions")}));
  }
  goal.judge = [](const Times& times, Tally& tally) {
    const double low =
        PerUnit(times, "show unclosed 25000", "show empty", 25000);
    const double high =
        PerUnit(times, "show unclosed 100000", "show empty", 100000);
    std::printf("  ns per string: %.0f at 25,000, %.0f at 100,000\n", low,
                high);
    Verdict(tally, "growth of the cost per string, 25,000 to 100,000",
            high / low, 1.5);
  };
  return goal;
}

// --- suggest: "did you mean" is cheap ---
Goal SuggestGoal() {
  Goal goal;
  goal.name = "suggest";
  goal.title =
      "validate of settings of 100,000 unknown keys beside show of them";
  goal.make = [] {
    std::string entries;
    for (int i = 0; i < 100000; ++i) {
      // Keys near the schema's in length and letters: each is a candidate
      // for a suggestion.
      entries += "  /ColorImageRes" + std::to_string(i) + " 1\n";
    }
    WriteFile(InRoot("unknown-100000.joboptions"), Settings(entries));
  };
  goal.commands = {Program("show unknown 100000",
                           {"show", InRoot("unknown-100000.joboptions")}),
                   Program("validate unknown 100000",
                           {"validate", InRoot("unknown-100000.joboptions")})};
  goal.judge = [](const Times& times, Tally& tally) {
    Verdict(tally, "validate over show",
            times("validate unknown 100000") / times("show unknown 100000"), 3);
  };
  return goal;
}

// --- places: failure places are mapped back to the file once per array ---
std::string ArrayFile(const std::string& key, int elements) {
  return InRoot(key + "-" + std::to_string(elements) + ".joboptions");
}

Goal PlacesGoal() {
  Goal goal;
  goal.name = "places";
  goal.title =
      "validate of an array of numbers, each a failure, under "
      "OtherNamespaces (whose failures are mapped back to the file's "
      "indexes) and under Namespace";
  goal.make = [] {
    for (const auto& [key, elements] : {std::pair{"OtherNamespaces", 12500},
                                        std::pair{"OtherNamespaces", 100000},
                                        std::pair{"Namespace", 100000}}) {
      std::string array;
      for (int i = 0; i < elements; ++i) array += i == 0 ? "1" : " 1";
      WriteFile(ArrayFile(key, elements),
                Settings("  /" + std::string(key) + " [" + array + "]\n"));
    }
  };
  goal.commands = {
      Program("validate empty", {"validate", InRoot("empty.joboptions")}, 20)};
  for (const auto& [key, elements] :
       {std::pair{"OtherNamespaces", 12500},
        std::pair{"OtherNamespaces", 100000}, std::pair{"Namespace", 100000}}) {
    goal.commands.push_back(
        Program("validate " + std::string(key) + " " + std::to_string(elements),
                {"validate", ArrayFile(key, elements)}));
  }
  goal.judge = [](const Times& times, Tally& tally) {
    const double low = PerUnit(times, "validate OtherNamespaces 12500",
                               "validate empty", 12500);
    const double high = PerUnit(times, "validate OtherNamespaces 100000",
                                "validate empty", 100000);
    std::printf(
        "  ns per element of OtherNamespaces: %.0f at 12,500, %.0f at "
        "100,000\n",
        low, high);
    Verdict(tally, "growth of the cost per element, 12,500 to 100,000",
            high / low, 1.5);
    Verdict(tally, "OtherNamespaces over Namespace, 100,000 elements",
            times("validate OtherNamespaces 100000") /
                times("validate Namespace 100000"),
            3);
  };
  return goal;
}

// --- registry: the registry is read in linear time ---
// The user's registry file, of entries values in the program's section
// (names the component does not use, which it and the program read all the
// same) beside the settings folder's own.
void WriteRegistry(int entries) {
  std::string text =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]\r\n";
  for (int i = 0; i < entries; ++i) {
    text += "\"Value" + std::to_string(i) + "\"=\"text " + std::to_string(i) +
            "\"\r\n";
  }
  WriteFile(InRoot("registry-" + std::to_string(entries) + ".reg"), text);
}

// A command run with the user's registry of the given entries: copied into
// place before each run (the registry file variables name one file).
Command WithRegistry(const std::string& command, int entries) {
  Command run = Program(command + " registry " + std::to_string(entries),
                        {command}, entries <= 1000 ? 20 : 1);
  run.before = [entries] {
    fs::copy_file(InRoot("registry-" + std::to_string(entries) + ".reg"),
                  InRoot("user.reg"), fs::copy_options::overwrite_existing);
  };
  return run;
}

Goal RegistryGoal() {
  Goal goal;
  goal.name = "registry";
  goal.title =
      "config and list with a user registry of 1,000 and 100,000 entries: "
      "cost per entry beyond the same command with none";
  goal.make = [] {
    for (const int entries : {0, 1000, 100000}) WriteRegistry(entries);
  };
  for (const char* command : {"config", "list"}) {
    for (const int entries : {0, 1000, 100000}) {
      goal.commands.push_back(WithRegistry(command, entries));
    }
  }
  goal.judge = [](const Times& times, Tally& tally) {
    for (const std::string command : {"config", "list"}) {
      const std::string none = command + " registry 0";
      const double low = PerUnit(times, command + " registry 1000", none, 1000);
      const double high =
          PerUnit(times, command + " registry 100000", none, 100000);
      std::printf("  %s, ns per entry: %.0f at 1,000, %.0f at 100,000\n",
                  command.c_str(), low, high);
      Verdict(tally,
              command + ": growth of the cost per entry, 1,000 to 100,000",
              high / low, 1.5);
    }
  };
  return goal;
}

// --- startup: a command on a preset is little more than start-up ---
std::string Preset() {
  return std::string(PDFSETTINGS_SOURCE_DIR) +
         "/examples/office-print.joboptions";
}

Goal StartupGoal() {
  Goal goal;
  goal.name = "startup";
  goal.title =
      "version beside git --version, and show, get and validate of "
      "a preset beside version";
  goal.make = [] {};
  goal.commands = {{"git --version", "git", {"--version"}, 40, {}},
                   Program("version", {"version"}, 40),
                   Program("show preset", {"show", Preset()}, 40),
                   Program("get preset", {"get", Preset(), "Binding"}, 40),
                   Program("validate preset", {"validate", Preset()}, 40)};
  goal.judge = [](const Times& times, Tally& tally) {
    Verdict(tally, "version over git --version",
            times("version") / times("git --version"), 1.5);
    for (const char* command : {"show", "get", "validate"}) {
      Verdict(tally, std::string(command) + " of a preset over version",
              times(std::string(command) + " preset") / times("version"), 1.2);
    }
  };
  return goal;
}

// --- presets: validate of many presets pays the schema once ---
std::vector<std::string> PresetCopies() {
  std::vector<std::string> files;
  for (int i = 0; i < 1000; ++i) {
    files.push_back(
        InRoot("presets/preset-" + std::to_string(i) + ".joboptions"));
  }
  return files;
}

Goal PresetsGoal() {
  Goal goal;
  goal.name = "presets";
  goal.title =
      "validate of 1,000 presets in one command beside cat of them and show "
      "of one";
  goal.make = [] {
    fs::create_directories(Root() / "presets");
    for (const std::string& file : PresetCopies()) {
      fs::copy_file(Preset(), file, fs::copy_options::overwrite_existing);
    }
  };
  std::vector<std::string> validate = {"validate"};
  const std::vector<std::string> files = PresetCopies();
  validate.insert(validate.end(), files.begin(), files.end());
  goal.commands = {Program("validate 1000 presets", validate),
                   {"cat 1000 presets", "cat", files, 1, {}},
                   Program("show one preset", {"show", files.front()}, 20)};
  goal.judge = [](const Times& times, Tally& tally) {
    Verdict(tally, "validate of 1,000 over cat of them and show of one",
            times("validate 1000 presets") /
                (times("cat 1000 presets") + times("show one preset")),
            3);
  };
  return goal;
}

std::vector<Goal> Goals() {
  return {ScanGoal(),    SuggestGoal(),  PlacesGoal(),
          PresetsGoal(), RegistryGoal(), StartupGoal()};
}

void Usage() {
  std::printf(
      "usage: command_bench [--check] [--repetitions N] [--goal NAME]...\n"
      "  --check          exit 1 when a goal is not met\n"
      "  --repetitions N  repetitions of every command (default 5)\n"
      "  --goal NAME      run this goal only (repeatable); goals:");
  for (const Goal& goal : Goals()) std::printf(" %s", goal.name.c_str());
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  int repetitions = 5;
  std::vector<std::string> chosen;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (arg == "--repetitions" && i + 1 < argc) {
      repetitions = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--goal" && i + 1 < argc) {
      chosen.push_back(argv[++i]);
    } else {
      Usage();
      return arg == "--help" ? 0 : 64;
    }
  }
  const fs::path root = Root();
  std::vector<Goal> goals;
  for (Goal& goal : Goals()) {
    if (chosen.empty() ||
        std::find(chosen.begin(), chosen.end(), goal.name) != chosen.end()) {
      goals.push_back(std::move(goal));
    }
  }
  // Settings without entries: the fixed cost of a command, for every goal.
  WriteFile(InRoot("empty.joboptions"), Settings(""));
  std::vector<const Command*> commands;
  for (const Goal& goal : goals) {
    goal.make();
    for (const Command& command : goal.commands) commands.push_back(&command);
  }
  Times times;
  std::mt19937 shuffle(30);
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    std::shuffle(commands.begin(), commands.end(), shuffle);
    for (const Command* command : commands) {
      double seconds = 0;
      for (int run = 0; run < command->runs; ++run) {
        seconds += RunOnce(*command);
      }
      times.Add(command->name, seconds / command->runs);
    }
  }
  Tally tally;
  for (const Goal& goal : goals) {
    std::printf("\n%s: %s\n", goal.name.c_str(), goal.title.c_str());
    for (const Command& command : goal.commands) {
      std::printf("  %-40s %10.2f ms\n", command.name.c_str(),
                  times(command.name) * 1e3);
    }
    goal.judge(times, tally);
  }
  std::printf("\ngoals: %d met, %d not met (fastest of %d repetitions)\n",
              tally.met, tally.notMet, repetitions);
  fs::remove_all(root);
  return check && tally.notMet > 0 ? 1 : 0;
}
