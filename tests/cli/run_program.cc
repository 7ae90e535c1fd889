#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pdfcli_test {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProgramResult RunProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const ProgramSetting& setting) {
  char outPath[] = "/tmp/pdfsettings-cli-out-XXXXXX";
  char errPath[] = "/tmp/pdfsettings-cli-err-XXXXXX";
  const int outFd = mkstemp(outPath);
  const int errFd = mkstemp(errPath);
  ProgramResult result;
  const pid_t child = fork();
  if (child == 0) {
    if (setting.outputFile.empty()) {
      dup2(outFd, 1);
    } else {
      const int file = open(setting.outputFile.c_str(), O_WRONLY);
      if (file < 0) _exit(126);
      dup2(file, 1);
    }
    dup2(errFd, 2);
    const std::string input =
        setting.inputFile.empty() ? "/dev/null" : setting.inputFile;
    const int inputFd = open(input.c_str(), O_RDONLY);
    if (inputFd < 0) _exit(126);
    dup2(inputFd, 0);
    for (const auto& [name, value] : setting.environment) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    if (!setting.workingFolder.empty() &&
        chdir(setting.workingFolder.c_str()) != 0) {
      _exit(126);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
      argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(outFd);
  close(errFd);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  unlink(outPath);
  unlink(errPath);
  return result;
}

}  // namespace pdfcli_test
