#include "bench_main.h"

#include <cstdio>
#include <exception>

#include "binding/exports.h"
#include "pdfsettings/host.h"

namespace bench {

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
