#include "sandbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "fuzz_support.h"

namespace fuzzing {
namespace {

// The variables that must point inside the sandbox, and where each points
// for one process, inside its process folder; the registry variables name
// files, which the targets write.
struct ProcessPlace {
  const char* variable;
  const char* path;
  bool folder;
};
constexpr ProcessPlace kProcessPlaces[] = {
    {"HOME", "home", true},
    {"XDG_CONFIG_HOME", "config", true},
    {"XDG_CONFIG_DIRS", "config-dirs", true},
    {"XDG_DATA_HOME", "data", true},
    {"XDG_CACHE_HOME", "cache", true},
    {"TMPDIR", "tmp", true},
    {"NORVANE_USER_REGISTRY", "user.reg", false},
    {"NORVANE_MACHINE_REGISTRY", "machine.reg", false},
};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool Inside(std::string_view path, std::string_view root) {
  // The length test comes first so that the index below stays in range. With root "/a/b", "/a/b/c"
  // passes, "/a/bc" fails on its 'c' and "/a/b" itself is too short.
  return path.size() > root.size() && path.substr(0, root.size()) == root &&
         path[root.size()] == '/' && path.find("/../") == std::string::npos;
}

std::string CheckedSandbox() {
  const char* how = " (run the target through fuzz/unprivileged.sh)";
  if (geteuid() == 0) Fail(std::string("refusing to run as root") + how);
  const std::string root = Environment("PDFSETTINGS_FUZZ_ROOT");
  const std::string work = Environment("PDFSETTINGS_FUZZ_SANDBOX");
  if (root.empty() || root.front() != '/' || !Inside(work, root)) {
    Fail(std::string("no sandbox folder") + how);
  }
  for (const ProcessPlace& place : kProcessPlaces) {
    const char* name = place.variable;
    const std::string value = Environment(name);
    // XDG_CONFIG_DIRS is a list: every entry must be inside.
    std::string_view rest = value;
    do {
      const std::size_t colon = rest.find(':');
      if (!Inside(rest.substr(0, colon), root)) {
        Fail(std::string(name) + " is not inside the sandbox" + how);
      }
      rest = colon == std::string_view::npos ? std::string_view()
                                             : rest.substr(colon + 1);
    } while (!rest.empty());
  }
  struct stat status {};
  if (lstat(work.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != geteuid()) {
    Fail("the sandbox folder is not a folder of this user");
  }
  // A folder per process, for the processes of a campaign that runs several
  // (-fork, -jobs): its work folder, and its own home, XDG folders and
  // registry files, so that no two processes see each other's files.
  const std::string pid = std::to_string(getpid());
  const std::string own = work + "/" + pid;
  if (mkdir(own.c_str(), 0700) != 0) Fail("cannot make the work folder");
  const std::string places = root + "/process-" + pid;
  if (mkdir(places.c_str(), 0700) != 0) Fail("cannot make the process folder");
  for (const ProcessPlace& place : kProcessPlaces) {
    const std::string path = places + "/" + place.path;
    if (place.folder && mkdir(path.c_str(), 0700) != 0) {
      Fail("cannot make " + path);
    }
    if (setenv(place.variable, path.c_str(), 1) != 0) {
      Fail(std::string("cannot set ") + place.variable);
    }
  }
  return own;
}

}  // namespace

const std::string& Sandbox() {
  static const std::string folder = CheckedSandbox();
  return folder;
}

void EmptySandbox() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Sandbox())) {
    std::filesystem::remove_all(entry.path(), error);
    if (error) Fail("cannot empty the sandbox: " + error.message());
  }
}

// The old folder is opened before chdir, so that the destructor can return to it by descriptor.
InSandbox::InSandbox() : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
  if (previous_ < 0 || chdir(Sandbox().c_str()) != 0) {
    Fail("cannot enter the sandbox");
  }
}

InSandbox::~InSandbox() {
  if (fchdir(previous_) != 0) Fail("cannot leave the sandbox");
  close(previous_);
}

}  // namespace fuzzing
