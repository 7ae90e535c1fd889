// The settings list at scale: GetListofPDFSettings over folders of 100,
// 1,000 and 10,000 settings files (with a fixed handful of name overrides
// and admin files whose names the user folder repeats), beside the floor of
// a bare readdir and stat of the same folders. Before timing, one list of
// each size must hold exactly the expected names, each once, or the run
// stops (exit status 1). After the run it prints the cost per listed entry
// at each size, how it grows from 100 to 10,000 files (goal: within 1.5
// times) and its ratio to the floor.
//
// Everything runs in a temporary folder of the benchmark's own: HOME, the
// XDG variables and the registry file variables point into it.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "binding/exports.h"
#include "filemgmt/settings_list.h"
#include "pdfsettings/host.h"
#include "pos/pos_dict.h"
#include "pos/pos_unicode_string.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSizes[] = {100, 1000, 10000};
constexpr int kAdminFiles = 8;
constexpr int kOverridePairs = 5;

fs::path Root() {
  static const fs::path root =
      fs::temp_directory_path() /
      ("settings-list-bench-" + std::to_string(getpid()));
  return root;
}

fs::path UserFolder(int files) {
  return Root() / ("user-" + std::to_string(files));
}
fs::path AdminFolder() { return Root() / "admin"; }

std::string SettingsName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "Settings %05d", i);
  return name;
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void WriteRegistry(const fs::path& path,
                   const std::vector<std::string>& lines) {
  std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  WriteFile(path, text);
}

// The folders of every size, the admin folder and the machine's registry
// file with its override pairs. The user registry file is written per size.
void MakeFolders() {
  fs::create_directories(AdminFolder());
  for (int i = 0; i < kAdminFiles; ++i) {
    WriteFile(AdminFolder() / (SettingsName(i) + ".joboptions"), "<< >>\n");
  }
  for (int files : kSizes) {
    fs::create_directories(UserFolder(files));
    for (int i = 0; i < files; ++i) {
      WriteFile(UserFolder(files) / (SettingsName(i) + ".joboptions"),
                "<< >>\n");
    }
  }
  std::vector<std::string> machine = {
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings]",
      "@=\"" + AdminFolder().string() + "\"",
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings\\SampleApp]"};
  for (int i = 0; i < kOverridePairs; ++i) {
    machine.push_back("\"" + SettingsName(i * 7) + "\"=\"Renamed " +
                      std::to_string(i) + "\"");
  }
  WriteRegistry(Root() / "machine.reg", machine);
}

void UseUserFolder(int files) {
  WriteRegistry(Root() / "user.reg",
                {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
                 "@=\"" + UserFolder(files).string() + "\""});
}

// The names a list of the folder of `files` files must give: every user
// file's name once (the admin files repeat the first of them), with the
// overrides' new names in place of the names they match.
std::set<std::string> ExpectedNames(int files) {
  std::set<std::string> names;
  for (int i = 0; i < files; ++i) names.insert(SettingsName(i));
  for (int i = 0; i < kOverridePairs; ++i) {
    if (names.erase(SettingsName(i * 7)) == 1) {
      names.insert("Renamed " + std::to_string(i));
    }
  }
  return names;
}

// The ASCII text of a host Unicode string.
std::string TextOf(const KOB_T_NMT::CPOSObject& object) {
  const KOB_T_NMT::CPOSUnicodeString string(object, false);
  std::string text;
  for (const std::uint8_t* b = string.Get(); b[0] != 0 || b[1] != 0; b += 2) {
    text += static_cast<char>(b[1]);
  }
  return text;
}

// Entries listed at each size, from one list checked before timing.
std::map<int, int>& Listed() {
  static std::map<int, int> listed;
  return listed;
}

// Lists each folder once and checks that the list holds exactly the
// expected names, each once; notes how many it holds. False, with a message,
// when a list is not as it must be.
bool CheckLists() {
  for (int files : kSizes) {
    UseUserFolder(files);
    const KOB_T_NMT::CPOSArray list = GetListofPDFSettings("SampleApp");
    std::multiset<std::string> names;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      const KOB_T_NMT::CPOSDict entry(list.GetAt(i, false), false);
      names.insert(TextOf(entry.Get("SettingsName", false)));
    }
    const std::set<std::string> expected = ExpectedNames(files);
    if (names.size() != expected.size() ||
        !std::equal(names.begin(), names.end(), expected.begin())) {
      std::fprintf(stderr,
                   "the list of the folder of %d files holds %zu entries, "
                   "not the %zu expected names\n",
                   files, names.size(), expected.size());
      return false;
    }
    Listed()[files] = list.Count();
  }
  return true;
}

void ListSettings(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  UseUserFolder(files);
  for (auto _ : state) {
    const KOB_T_NMT::CPOSArray list = GetListofPDFSettings("SampleApp");
    benchmark::DoNotOptimize(list.Handle());
  }
  state.counters["listed"] = Listed()[files];
}

// The floor: what any listing must do, reading each folder's names and
// looking at each entry.
void ReadFolder(const fs::path& folder, std::size_t& seen) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  std::string path = folder.string() + "/";
  const std::size_t base = path.size();
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    path.resize(base);
    path += entry->d_name;
    struct stat info;
    if (stat(path.c_str(), &info) == 0) ++seen;
  }
  closedir(dir);
}

void ReaddirStatFloor(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  std::size_t seen = 0;
  for (auto _ : state) {
    seen = 0;
    ReadFolder(AdminFolder(), seen);
    ReadFolder(UserFolder(files), seen);
    benchmark::DoNotOptimize(seen);
  }
  if (seen != static_cast<std::size_t>(files + kAdminFiles)) {
    state.SkipWithError("the floor did not see every file");
  }
  state.counters["seen"] = static_cast<double>(seen);
}

BENCHMARK(ListSettings)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(ReaddirStatFloor)->Arg(100)->Arg(1000)->Arg(10000);

// Keeps the time per iteration of each run, for the summary.
class PerFileSummary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      seconds_[run.benchmark_name()] =
          run.GetAdjustedRealTime() /
          benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  void Print(std::ostream& out) const {
    std::map<int, double> perFile;
    out << "\nfiles    list ns/file    floor ns/file    list/floor\n";
    for (int files : kSizes) {
      const std::string arg = "/" + std::to_string(files);
      const auto list = seconds_.find("ListSettings" + arg);
      const auto floor = seconds_.find("ReaddirStatFloor" + arg);
      if (list == seconds_.end() || floor == seconds_.end()) {
        out << files << ": not measured\n";
        continue;
      }
      // Each divided by the files it went through: the entries listed, the
      // files the floor looked at.
      const double listed = Listed().at(files);
      perFile[files] = list->second * 1e9 / listed;
      char line[128];
      std::snprintf(line, sizeof line, "%5d %15.0f %16.0f %13.1f\n", files,
                    perFile[files], floor->second * 1e9 / (files + kAdminFiles),
                    list->second / floor->second);
      out << line;
    }
    if (perFile.count(100) && perFile.count(10000)) {
      const double growth = perFile[10000] / perFile[100];
      out << "cost per file, 10,000 against 100 files: " << growth
          << (growth <= 1.5 ? " (goal 1.5: met)\n" : " (goal 1.5: missed)\n");
    } else {
      out << "cost per file, 10,000 against 100 files: not measured\n";
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  fs::create_directories(Root() / "home");
  setenv("HOME", (Root() / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (Root() / "config").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (Root() / "xdg").c_str(), 1);
  setenv("NORVANE_MACHINE_REGISTRY", (Root() / "machine.reg").c_str(), 1);
  setenv("NORVANE_USER_REGISTRY", (Root() / "user.reg").c_str(), 1);
  MakeFolders();

  int status = 1;
  if (PDFSettingsInitialize(pdfhost::Lookup()) != 1) {
    std::fprintf(stderr, "the component did not initialise\n");
  } else if (CheckLists()) {
    benchmark::Initialize(&argc, argv);
    if (!benchmark::ReportUnrecognizedArguments(argc, argv)) {
      PerFileSummary summary;
      benchmark::RunSpecifiedBenchmarks(&summary);
      summary.Print(std::cout);
      status = 0;
    }
    benchmark::Shutdown();
  }
  PDFSettingsTerminate();
  std::error_code ignored;
  fs::remove_all(Root(), ignored);
  return status;
}
