#include "edit/edit_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "errors/command_error.h"

namespace pdfcli {

EditFolder EditFolder::Make() {
  const char* base = getenv("TMPDIR");
  std::string pattern = (base != nullptr && base[0] != '\0') ? base : "/tmp";
  pattern += "/pdfsettings-edit-XXXXXX";
  // mkdtemp makes the folder with mode 0700.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw Failure("cannot make a private folder for the edited copy in " +
                  pattern.substr(0, pattern.rfind('/')) + ": " +
                  std::strerror(errno) +
                  ".\nSet TMPDIR to a folder you may "
                  "write.");
  }
  return EditFolder(pattern);
}

EditFolder::~EditFolder() {
  if (path_.empty()) return;
  // The folder is the program's own; remove_all removes links in it
  // without following them.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace pdfcli
