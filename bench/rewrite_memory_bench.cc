// The memory the pdfsettings program holds for one command on a large
// settings file: set (read, validate with one change, write elsewhere with
// --output), validate, show, and import of the file's JSON (show --json),
// for files from 1 MiB to 11 MiB. Each run is a process of its own; its peak
// resident size (getrusage of the child), less that of the same command on
// the small standard file, divided by the settings file's size is the
// factor printed, against the command's goal.
//
// Every file fits the program's limits of 16 MiB for an input and for a
// settings file written: the largest list file is 11 MiB, since set writes
// it back a third larger (one entry a line). The JSON form of a file is two
// to six times its size, so import reads the JSON of a file of the same
// shape made small enough for its JSON to fit, and its factor is of that
// file's size (the line says which).
//
// Two shapes of file:
//   list   the standard settings with one extra array of short strings, one
//          POS object per ten bytes of text (1, 4 and 11 MiB);
//   short  the standard settings with one extra dictionary of short entries
//          as real presets have them, a quarter each of short arrays, names,
//          strings and small dictionaries, about 22 bytes an entry (8 MiB).
//
// Exit status: 1 when a command fails; with --check also when a factor is
// above its goal; 0 otherwise. A build with sanitizers measures nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Command {
  const char* name;
  double goal;  // at most this many times the file's size
};

// The program's limit for an input, a JSON document included.
constexpr std::uintmax_t kMaxInput = std::uintmax_t{16} << 20;

constexpr Command kCommands[] = {
    {"set", 12}, {"validate", 12}, {"show", 8}, {"import", 16}};

std::string StandardText() {
  std::ifstream in(
      fs::path(PDFSETTINGS_SOURCE_DIR) / "examples" / "standard.joboptions",
      std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The standard settings with `entry` in front of its first key.
std::string WithEntry(const std::string& standard, const std::string& entry) {
  const std::size_t open = standard.find("<<") + 2;
  return standard.substr(0, open) + entry + standard.substr(open);
}

// /BigList [ (item0000000) ... ] of about size bytes in all.
std::string ListText(const std::string& standard, std::size_t size) {
  std::string list = "\r\n  /BigList [";
  char item[32];
  for (long i = 0; list.size() + standard.size() + 16 < size; ++i) {
    std::snprintf(item, sizeof item, "(item%07ld) ", i);
    list += item;
  }
  list += "]";
  return WithEntry(standard, list);
}

// /BigDict << ... >> of short entries, about size bytes in all.
std::string ShortEntriesText(const std::string& standard, std::size_t size) {
  std::string dict = "\r\n  /BigDict <<";
  char entry[64];
  for (long i = 0; dict.size() + standard.size() + 64 < size; ++i) {
    switch (i % 4) {
      case 0:
        std::snprintf(entry, sizeof entry, "/a%07ld [%ld 2] ", i, i % 97);
        break;
      case 1:
        std::snprintf(entry, sizeof entry, "/n%07ld /Name%ld ", i, i % 89);
        break;
      case 2:
        std::snprintf(entry, sizeof entry, "/s%07ld (text%ld) ", i, i % 83);
        break;
      default:
        std::snprintf(entry, sizeof entry, "/d%07ld <</K %ld>> ", i, i % 79);
        break;
    }
    dict += entry;
  }
  dict += ">>";
  return WithEntry(standard, dict);
}

// The peak resident size in bytes of one run of the program with args,
// its standard output into out (or /dev/null); -1 when it does not
// succeed. The child is spawned without a copy of this process's memory
// (posix_spawn shares it until the exec), so that its peak is its own.
// A build of the program to measure: its executable and its component.
struct Program {
  std::string cli;
  std::string component;
};

long PeakOf(const Program& program, const std::vector<std::string>& args,
            const std::string& out) {
  std::vector<std::string> all = {"pdfsettings", "--component",
                                  program.component};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                   out.empty() ? "/dev/null" : out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.cli.c_str(), &actions,
                                  nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  return usage.ru_maxrss * 1024L;
}

// The peak of `command` on the settings file `file`, whose JSON form is
// `json`, writing into `folder`.
long PeakOfCommand(const Program& program, const std::string& command,
                   const fs::path& file, const fs::path& json,
                   const fs::path& folder) {
  const fs::path output = folder / "out.joboptions";
  fs::remove(output);
  if (command == "set") {
    return PeakOf(program,
                  {"set", file.string(), "ColorImageResolution=301",
                   "--allow-unknown", "--output", output.string()},
                  "");
  }
  if (command == "import") {
    return PeakOf(
        program,
        {"import", json.string(), output, "--force", "--allow-unknown"}, "");
  }
  return PeakOf(program, {command, file.string()}, "");
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  const Program ours{PDFSETTINGS_CLI_PATH, PDFSETTINGS_COMPONENT_PATH};
  std::optional<Program> beside;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--beside") == 0 && i + 2 < argc) {
      beside = Program{argv[i + 1], argv[i + 2]};
      i += 2;
    } else {
      std::printf(
          "usage: rewrite_memory_bench [--check] [--beside PROGRAM "
          "COMPONENT]\n"
          "  --check   exit 1 when a command's peak is above its goal\n"
          "  --beside  measure that build of the program (another branch's)\n"
          "            too, each run beside this build's, on the same files;\n"
          "            the verdicts are this build's\n");
      return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
    }
  }
  std::printf("build: %s%s\n", PDFSETTINGS_BENCH_BUILD_TYPE,
              PDFSETTINGS_BENCH_SANITIZED ? ", with sanitizers (no memory "
                                            "measurement)"
                                          : "");
  char pattern[] = "/tmp/pdfsettings-rewrite-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path folder = pattern;
  const std::string standard = StandardText();

  // Each file is made when its turn comes.
  struct Subject {
    std::string name;
    std::string (*make)(const std::string& standard, std::size_t size);
    std::size_t size;
  };
  const std::vector<Subject> subjects = {
      {"small", nullptr, 0},
      {"list 1 MiB", ListText, 1 << 20},
      {"list 4 MiB", ListText, 4 << 20},
      {"list 11 MiB", ListText, 11 << 20},
      {"short 8 MiB", ShortEntriesText, 8 << 20}};

  int status = 0;
  int above = 0;
  std::vector<long> bases;
  std::vector<long> besideBases;
  for (std::size_t s = 0; s < subjects.size(); ++s) {
    const Subject& subject = subjects[s];
    const fs::path file = folder / "large.joboptions";
    const fs::path json = folder / "large.json";
    const std::size_t size = [&] {
      const std::string text = subject.make != nullptr
                                   ? subject.make(standard, subject.size)
                                   : standard;
      std::ofstream(file, std::ios::binary) << text;
      return text.size();
    }();
    if (PeakOf(ours, {"show", "--json", file.string()}, json.string()) < 0) {
      std::printf("%s: show --json failed\n", subject.name.c_str());
      status = 1;
      continue;
    }
    std::printf("%s file (%zu bytes, JSON %ju bytes):\n", subject.name.c_str(),
                size, static_cast<std::uintmax_t>(fs::file_size(json)));
    // The file whose JSON import reads: this one, or one of the same shape
    // whose JSON fits the input limit.
    const fs::path importFile = folder / "import.joboptions";
    const fs::path importJson = folder / "import.json";
    std::size_t importSize = size;
    if (fs::file_size(json) > kMaxInput) {
      const double scale = 0.95 * kMaxInput / fs::file_size(json);
      const std::string text = subject.make(
          standard, static_cast<std::size_t>(scale * subject.size));
      std::ofstream(importFile, std::ios::binary) << text;
      importSize = text.size();
    } else {
      fs::copy_file(file, importFile, fs::copy_options::overwrite_existing);
    }
    if (PeakOf(ours, {"show", "--json", importFile.string()},
               importJson.string()) < 0) {
      std::printf("%s: show --json failed\n", subject.name.c_str());
      status = 1;
      continue;
    }
    for (std::size_t c = 0; c < std::size(kCommands); ++c) {
      const Command& command = kCommands[c];
      const bool importing = std::strcmp(command.name, "import") == 0;
      const long peak =
          PeakOfCommand(ours, command.name, file, importJson, folder);
      const long besidePeak = beside ? PeakOfCommand(*beside, command.name,
                                                     file, importJson, folder)
                                     : -1;
      const std::size_t measured = importing ? importSize : size;
      if (s == 0) {
        bases.push_back(peak);
        besideBases.push_back(besidePeak);
      }
      if (peak < 0 || bases[c] < 0) {
        std::printf("  %-8s failed\n", command.name);
        status = 1;
        continue;
      }
      if (s == 0) {
        std::printf("  %-8s peak %.1f MiB (the base of the factors)",
                    command.name, peak / 1048576.0);
        if (beside) std::printf(", beside: %.1f MiB", besidePeak / 1048576.0);
        std::printf("\n");
        continue;
      }
      const double factor = static_cast<double>(peak - bases[c]) / measured;
      const bool met = factor <= command.goal;
      if (!met) ++above;
      std::printf(
          "  %-8s peak %6.1f MiB, %5.1f times the file's size above the "
          "small file's (goal: at most %.0f) %s\n",
          command.name, peak / 1048576.0, factor, command.goal,
          PDFSETTINGS_BENCH_SANITIZED ? "not measured"
          : met                       ? "met"
                                      : "NOT MET");
      if (beside) {
        if (besidePeak < 0 || besideBases[c] < 0) {
          std::printf("           beside: failed\n");
        } else {
          std::printf(
              "           beside: peak %6.1f MiB, %5.1f times\n",
              besidePeak / 1048576.0,
              static_cast<double>(besidePeak - besideBases[c]) / measured);
        }
      }
      if (importing && measured != size) {
        std::printf("           (of a %zu-byte file of the same shape)\n",
                    measured);
      }
    }
  }
  fs::remove_all(folder);
  if (PDFSETTINGS_BENCH_SANITIZED) return status;
  std::printf("goals: %d above\n", above);
  return status != 0 ? status : (check && above > 0 ? 1 : 0);
}
