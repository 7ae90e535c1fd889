/*
 * Creates a temporary folder, redirects environment variables into it and runs child programs,
 * reading their processor time from the kernel. The two functions meet in the process environment:
 * ConfinedFolder changes it and CpuSecondsOf passes environ on, so a child started before the
 * first ConfinedFolder call still sees the user's own values. Failures exit the process, so
 * callers get no error value to check.
 */
#include "program_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <utility>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

const fs::path& ConfinedFolder(const char* prefix) {
  // Initialized once, so the prefix of a later call has no effect.
  static const fs::path root = [prefix] {
    std::string pattern =
        (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX"))
            .string();
    // mkdtemp writes the final name over the X's in pattern, so the path is built from it
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    const fs::path made(pattern);
    for (const auto& [name, value] :
         {std::pair{"HOME", "home"}, std::pair{"XDG_CONFIG_HOME", "config"},
          std::pair{"XDG_CONFIG_DIRS", "xdg"},
          std::pair{"NORVANE_USER_REGISTRY", "user.reg"},
          std::pair{"NORVANE_MACHINE_REGISTRY", "machine.reg"}}) {
      setenv(name, (made / value).c_str(), 1);
    }
    unsetenv("PDFSETTINGS_COMPONENT");
    return made;
  }();
  return root;
}

double CpuSecondsOf(const ProgramRun& run) {
  std::string program = run.program;
  std::vector<std::string> copies = run.args;
  // argv points into program and copies; neither may change until the spawn.
  std::vector<char*> argv{program.data()};
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, run.output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int status = 0;
  struct rusage usage {};
  const bool spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr,
                                    argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The order matters: status means something only once wait4 has returned this child. Death by a
  // signal counts as failure too.
  if (!spawned || wait4(child, &status, 0, &usage) != child ||
      !WIFEXITED(status) || WEXITSTATUS(status) > run.mostExitCode) {
    std::cerr << "benchmark: " << run.program;
    for (const std::string& arg : run.args) std::cerr << " " << arg;
    std::cerr << " failed\n";
    std::exit(1);
  }
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bench
