// What the benchmark programs share around their runs: the command-line
// defaults (10 repetitions, random interleaving, 0.2 s each, which flags on
// the command line override) and a main that initialises the component with
// the host stand-in's lookup, runs the program and terminates the component
// again, whatever the run does.
//
// Threads: called from main only.
#ifndef PDFSETTINGS_BENCH_BENCH_MAIN_H
#define PDFSETTINGS_BENCH_BENCH_MAIN_H

#include <vector>

namespace bench {

// The first lines of every benchmark's output: the build type (and whether
// sanitizers make it no speed measurement) and what the host is.
void PrintBuildAndHost();

// Whether flag (for example "--check") is among the arguments; removes it
// from argc and argv, so that Google Benchmark does not see it.
bool TakeFlag(int& argc, char** argv, const char* flag);

// argv with the defaults put before the caller's own flags. The texts are
// static; the vector holds pointers into them and into argv.
std::vector<char*> ArgumentsWithDefaults(int argc, char** argv);

// run(argc, argv) between PDFSettingsInitialize and PDFSettingsTerminate;
// its status, or 1 when the component does not start or run throws.
int RunWithComponent(int argc, char** argv, int (*run)(int, char**));

}  // namespace bench

#endif  // PDFSETTINGS_BENCH_BENCH_MAIN_H
