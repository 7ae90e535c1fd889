// The JSON commands at scale, run as a user runs them: `show`, `show
// --json`, `import` and `set --merge` of settings of 1,000 to 400,000 keys
// (the largest about 9 MB, its JSON about 15 MB), each command a run of the
// built pdfsettings program, timed by the processor time the program takes.
// After the runs it prints, for each command, the cost per key at each size
// beyond the command's fixed cost (the same command on settings without keys:
// loading the component, starting up), how the cost per key grows from the
// smallest size to the largest (goal: within 1.5 times: no look-up that grows
// with the settings), and show --json's cost per key over show's (goal: at most
// 3). Each figure is the fastest repetition.
//
// Everything runs in a temporary folder of the benchmark's own: HOME, the
// XDG variables and the registry file variables point into it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "program_runs.h"

namespace {

namespace fs = std::filesystem;

// The largest is as large as the JSON input limit (16 MiB) allows: its JSON
// is about 15 MB.
constexpr int kSizes[] = {0, 1000, 10000, 100000, 400000};
const char* const kCommands[] = {"show", "show_json", "import", "merge"};

const fs::path& Root() { return bench::ConfinedFolder("json-bench"); }

fs::path Settings(int keys) {
  return Root() / ("settings-" + std::to_string(keys) + ".joboptions");
}
fs::path Json(int keys) {
  return Root() / ("settings-" + std::to_string(keys) + ".json");
}
fs::path Patch(int keys) {
  return Root() / ("patch-" + std::to_string(keys) + ".json");
}
fs::path Scratch() { return Root() / "scratch.joboptions"; }

// Runs the program with args, standard output to outputFile; the processor
// time it took. A run that fails ends the benchmark.
double RunProgram(const std::vector<std::string>& args,
                  const std::string& outputFile = "/dev/null") {
  return bench::CpuSecondsOf({PDFSETTINGS_CLI_PATH, args, outputFile});
}

// Settings of every kind in turn, their JSON as show --json writes it, and
// a patch that changes every key.
void MakeInputs() {
  static const char* const kKinds[] = {"%d",       "/Name%d",     "(text %d)",
                                       "[1 2 %d]", "<< /A %d >>", "0.%d5"};
  for (const int keys : kSizes) {
    std::ofstream settings(Settings(keys), std::ios::binary);
    std::ofstream patch(Patch(keys), std::ios::binary);
    settings << "<<\n";
    patch << "{";
    for (int i = 0; i < keys; ++i) {
      char key[16];
      char value[64];
      std::snprintf(key, sizeof key, "K%06d", i);
      std::snprintf(value, sizeof value, kKinds[i % 6], i);
      settings << "/" << key << " " << value << "\n";
      patch << (i == 0 ? "" : ",") << "\n\"" << key << "\": \"P\"";
    }
    settings << ">> setkalderparams\n";
    patch << "\n}\n";
    settings.close();
    RunProgram({"show", "--json", Settings(keys).string()},
               Json(keys).string());
  }
}

std::vector<std::string> Arguments(const std::string& command, int keys) {
  if (command == "show") return {"show", Settings(keys).string()};
  if (command == "show_json") {
    return {"show", "--json", Settings(keys).string()};
  }
  if (command == "import") {
    return {"import", "--force", "--allow-unknown", Json(keys).string(),
            Scratch().string()};
  }
  return {"set", Scratch().string(), "--merge", Patch(keys).string(),
          "--allow-unknown"};
}

// Small sizes are run many times in one iteration, so that their few
// milliseconds of work stand out of the start-up's noise.
int RunsPerIteration(int keys) {
  return std::clamp(200000 / std::max(keys, 1), 1, 40);
}

void BM_Command(benchmark::State& state, std::string command) {
  const int keys = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // set --merge changes the file: each run starts from the same one.
    if (command == "merge") {
      fs::copy_file(Settings(keys), Scratch(),
                    fs::copy_options::overwrite_existing);
    }
    state.SetIterationTime(RunProgram(Arguments(command, keys)));
  }
  state.counters["keys"] = keys;
}

// Keeps the time of every repetition, by benchmark name.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) {
        seconds_[run.benchmark_name()].push_back(
            run.GetAdjustedRealTime() /
            benchmark::GetTimeUnitMultiplier(run.time_unit));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The fastest repetition: the one least disturbed by the rest of the
  // machine.
  double Fastest(const std::string& command, int keys) const {
    const std::vector<double>& values = seconds_.at(Name(command, keys));
    return *std::min_element(values.begin(), values.end());
  }

  // Whether every size of command ran (a --benchmark_filter may leave some
  // out).
  bool Ran(const std::string& command) const {
    for (const int keys : kSizes) {
      if (seconds_.count(Name(command, keys)) == 0) return false;
    }
    return true;
  }

 private:
  static std::string Name(const std::string& command, int keys) {
    return command + "/" + std::to_string(keys) +
           "/iterations:" + std::to_string(RunsPerIteration(keys)) +
           "/manual_time";
  }

  std::map<std::string, std::vector<double>> seconds_;
};

// Nanoseconds per key beyond the fixed cost.
double PerKey(const Collector& runs, const std::string& command, int keys) {
  return (runs.Fastest(command, keys) - runs.Fastest(command, 0)) / keys * 1e9;
}

bool PrintSummary(const Collector& runs) {
  bool met = true;
  std::printf(
      "\ncost per key beyond the fixed cost (ns), fastest of the "
      "repetitions\n%-10s %10s",
      "command", "fixed ms");
  for (const int keys : kSizes) {
    if (keys != 0) std::printf(" %10d", keys);
  }
  std::printf(" %8s\n", "growth");
  for (const std::string command : kCommands) {
    if (!runs.Ran(command)) continue;
    std::printf("%-10s %10.1f", command.c_str(),
                runs.Fastest(command, 0) * 1e3);
    double low = 0;
    double high = 0;
    for (const int keys : kSizes) {
      if (keys == 0) continue;
      const double cost = PerKey(runs, command, keys);
      std::printf(" %10.0f", cost);
      low = low == 0 ? cost : std::min(low, cost);
      high = std::max(high, cost);
    }
    const double growth = high / low;
    // show is the measure the JSON commands are held to, not one of them.
    if (command == "show") {
      std::printf(" %8.2f (the baseline)\n", growth);
      continue;
    }
    const bool ok = growth <= 1.5;
    met = met && ok;
    std::printf(" %8.2f %s\n", growth, ok ? "ok (goal 1.5)" : "OVER 1.5");
  }
  if (!runs.Ran("show") || !runs.Ran("show_json")) return met;
  std::printf("\nshow --json over show, per key\n");
  for (const int keys : kSizes) {
    if (keys == 0) continue;
    const double ratio =
        PerKey(runs, "show_json", keys) / PerKey(runs, "show", keys);
    const bool ok = ratio <= 3;
    met = met && ok;
    std::printf("%10d keys %6.2f %s\n", keys, ratio,
                ok ? "ok (goal 3)" : "OVER 3");
  }
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = Root();
  MakeInputs();
  for (const char* command : kCommands) {
    for (const int keys : kSizes) {
      benchmark::RegisterBenchmark(command, BM_Command, std::string(command))
          ->Arg(keys)
          ->Iterations(RunsPerIteration(keys))
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, {repetitions.data(), interleaving.data()});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  const bool met = PrintSummary(collector);
  benchmark::Shutdown();
  fs::remove_all(root);
  return met ? 0 : 1;
}
