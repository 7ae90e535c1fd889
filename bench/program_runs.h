// What the benchmarks that run whole programs share: a temporary folder of
// the benchmark's own with the user's environment pointed into it, and a
// run of a program timed by the processor time it takes (user and system),
// which other work on the machine disturbs far less than the wall time.
//
// Threads: called from main's thread only. Failure: a folder that cannot be
// made, or a run that cannot start or fails, ends the benchmark (exit 1)
// with a line on standard error.
#ifndef PDFSETTINGS_BENCH_PROGRAM_RUNS_H
#define PDFSETTINGS_BENCH_PROGRAM_RUNS_H

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// A new folder below the system's temporary folder, named from prefix
// ("json-bench" makes /tmp/json-bench-XXXXXX), made on the first call and
// answered by every later one. HOME, the XDG variables and the registry
// file variables point into it; PDFSETTINGS_COMPONENT is unset.
const std::filesystem::path& ConfinedFolder(const char* prefix);

struct ProgramRun {
  std::string program;  // a path, or a name looked up on PATH
  std::vector<std::string> args;
  std::string output = "/dev/null";  // standard output; the input and
                                     // standard error are /dev/null
  int mostExitCode = 0;              // a higher exit code fails the run
};

// Runs it to its end; the processor time it took, in seconds.
double CpuSecondsOf(const ProgramRun& run);

}  // namespace bench

#endif  // PDFSETTINGS_BENCH_PROGRAM_RUNS_H
