/*
 * Prepares a benchmark program's command line and runs the program between the start and the end
 * of the component; private flags have to be taken out with TakeFlag before ArgumentsWithDefaults
 * copies the pointers that argv holds.
 */
#include "bench_main.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "binding/exports.h"
#include "pdfsettings/host.h"

namespace bench {

void PrintBuildAndHost() {
  std::printf("build: %s%s\n", PDFSETTINGS_BENCH_BUILD_TYPE,
              PDFSETTINGS_BENCH_SANITIZED ? ", with sanitizers (not a speed "
                                            "measurement)"
                                          : "");
  std::printf(
      "host: the stand-in of host/, which keeps books of every object, "
      "reference and memory block on each call\n");
}

bool TakeFlag(int& argc, char** argv, const char* flag) {
  bool found = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], flag) == 0) {
      found = true;
    } else {
      // Kept arguments move down over removed ones: with "--check" at 1 and "x" at 2, "x" lands at
      // 1 and argc becomes 2. Repeats of the flag go too.
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return found;
}

std::vector<char*> ArgumentsWithDefaults(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=10";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  static char minTime[] = "--benchmark_min_time=0.2";
  std::vector<char*> arguments = {argv[0], repetitions, interleaving, minTime};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  return arguments;
}

int RunWithComponent(int argc, char** argv, int (*run)(int, char**)) {
  if (PDFSettingsInitialize(pdfhost::Lookup()) != 1) {
    std::fprintf(stderr, "the component did not initialise\n");
    return 1;
  }
  // Stays 1 when run throws a std::exception, so the caller sees a failure.
  int status = 1;
  try {
    status = run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
  }
  PDFSettingsTerminate();
  return status;
}

}  // namespace bench
