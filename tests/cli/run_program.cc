// RunProgram on POSIX: fork, the streams set up in the child, execv; the
// output goes to temporary files under TMPDIR, read back after the end.
#if !defined(_WIN32)

#include "run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pdfcli_test {
namespace {

// An empty file, or one that cannot be opened, gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A new temporary file under TMPDIR (or /tmp), open for writing; removed
// when this goes.
class CaptureFile {
 public:
  explicit CaptureFile(const char* stream) {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error);
    if (error) {
      ADD_FAILURE() << "no temporary folder for standard " << stream << ": "
                    << error.message();
      return;
    }
    std::string pattern =
        (folder / (std::string("pdfsettings-cli-") + stream + "-XXXXXX"))
            .string();
    // mkstemp replaces the X's in place, so pattern holds the real name afterwards and must be a
    // writable buffer.
    fd_ = mkstemp(pattern.data());
    if (fd_ < 0) {
      ADD_FAILURE() << "cannot make a file for standard " << stream << " ("
                    << pattern << "): " << std::strerror(errno);
      return;
    }
    // Set after mkstemp succeeded, so the destructor never unlinks a name this object did not
    // create.
    path_ = pattern;
  }
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;
  ~CaptureFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty()) unlink(path_.c_str());
  }

  bool made() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Opens the file anew by its path: fd_ shares its offset with the child's copies and stands at
  // the end of what was written.
  std::string Read() const { return path_.empty() ? "" : ReadFile(path_); }

 private:
  int fd_ = -1;
  std::string path_;
};

// In the child: the streams, environment and folder, then the program.
[[noreturn]] void StartChild(const std::string& program,
                             const std::vector<std::string>& args,
                             const ProgramSetting& setting, int outFd,
                             int errFd) {
  if (setting.outputFile.empty()) {
    dup2(outFd, 1);
  } else {
    // No O_CREAT: the file must exist already.
    const int file = open(setting.outputFile.c_str(), O_WRONLY);
    // _exit, not exit: the child must not run this process's exit handlers or flush its copied
    // buffers. 126 stands for a failed set-up, 127 below for a failed execv.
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
  // Comes after the opens above, so relative inputFile and outputFile paths count from this
  // process's folder, while a relative program path counts from workingFolder.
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

}  // namespace

ProgramResult RunProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const ProgramSetting& setting) {
  ProgramResult result;
  // Both files are made before the fork so that the child inherits their descriptors. The child
  // ends in execv or _exit and so runs no destructor; the files are removed once, by this process.
  const CaptureFile out("out");
  const CaptureFile err("err");
  if (!out.made() || !err.made()) return result;
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "cannot start " << program
                  << ": fork: " << std::strerror(errno);
    return result;
  }
  if (child == 0) StartChild(program, args, setting, out.fd(), err.fd());
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != child) {
    ADD_FAILURE() << "cannot wait for " << program
                  << ": waitpid: " << std::strerror(errno);
    return result;
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read after the wait, when the program has ended. Files, unlike pipes, do not fill up and block
  // the writer until someone reads, so waiting before reading cannot deadlock.
  result.out = out.Read();
  result.err = err.Read();
  return result;
}

}  // namespace pdfcli_test

#endif
