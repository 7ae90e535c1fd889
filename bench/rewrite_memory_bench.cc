// The memory one rewrite holds: the pdfsettings program reads a settings
// file, validates it with one change and writes it elsewhere (set --output),
// for files from 1 MiB to just under the program's 16 MiB limit. Each run is
// a process of its own; its peak resident size (getrusage of the child),
// less that of the same command on the small standard file, divided by the
// file's size is the factor printed, against the goal of at most 20 times
// the file's size.
//
// The large files are the standard settings with one extra array of short
// strings, the shape that costs the most per byte (one POS object per ten
// bytes of text).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kGoal = 20.0;  // at most this many times the file's size

std::string StandardText() {
  std::ifstream in(
      fs::path(PDFSETTINGS_SOURCE_DIR) / "examples" / "standard.joboptions",
      std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The standard settings with /BigList [ (item0000000) ... ] of about size
// bytes in front.
std::string LargeText(const std::string& standard, std::size_t size) {
  const std::size_t open = standard.find("<<") + 2;
  std::string list = "\r\n  /BigList [";
  char item[32];
  for (long i = 0; list.size() + standard.size() + 16 < size; ++i) {
    std::snprintf(item, sizeof item, "(item%07ld) ", i);
    list += item;
  }
  list += "]";
  return standard.substr(0, open) + list + standard.substr(open);
}

// The peak resident size in bytes of one set --output of file; -1 when
// the program does not succeed.
long PeakOfRewrite(const std::string& file, const std::string& output) {
  std::fflush(stdout);  // or the child would print it again
  const pid_t child = fork();
  if (child == 0) {
    if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
    execl(PDFSETTINGS_CLI_PATH, "pdfsettings", "--component",
          PDFSETTINGS_COMPONENT_PATH, "set", file.c_str(),
          "ColorImageResolution=301", "--allow-unknown", "--output",
          output.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  return usage.ru_maxrss * 1024L;
}

}  // namespace

int main() {
  std::printf("build: %s%s\n", PDFSETTINGS_BENCH_BUILD_TYPE,
              PDFSETTINGS_BENCH_SANITIZED ? ", with sanitizers (no memory "
                                            "measurement)"
                                          : "");
  char pattern[] = "/tmp/pdfsettings-rewrite-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path folder = pattern;
  const std::string standard = StandardText();
  const std::string small = (folder / "small.joboptions").string();
  std::ofstream(small, std::ios::binary) << standard;
  const long base = PeakOfRewrite(small, (folder / "out").string());
  std::printf("the standard file (%zu bytes): peak %.1f MiB\n", standard.size(),
              base / 1048576.0);
  int status = base < 0 ? 1 : 0;
  for (const std::size_t mebibytes : {1, 4, 8, 15}) {
    const std::string file = (folder / "large.joboptions").string();
    const std::string text = LargeText(standard, mebibytes << 20);
    std::ofstream(file, std::ios::binary) << text;
    const long peak = PeakOfRewrite(file, (folder / "out").string());
    if (peak < 0 || base < 0) {
      std::printf("%zu MiB: the rewrite failed\n", mebibytes);
      status = 1;
      continue;
    }
    const double factor = static_cast<double>(peak - base) / text.size();
    std::printf(
        "%2zu MiB file (%zu bytes): peak %.1f MiB, %.1f times its size "
        "above the small file's (goal: at most %.0f) %s\n",
        mebibytes, text.size(), peak / 1048576.0, factor, kGoal,
        factor <= kGoal ? "within the goal" : "ABOVE THE GOAL");
  }
  fs::remove_all(folder);
  return status;
}
