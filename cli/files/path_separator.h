// The separator of the paths the program makes and prints: '\' on Windows,
// '/' elsewhere, as the system itself writes paths; and the one rule by
// which a folder and a name are joined.
//
// Threads: pure functions.
#ifndef PDFSETTINGS_CLI_FILES_PATH_SEPARATOR_H
#define PDFSETTINGS_CLI_FILES_PATH_SEPARATOR_H

#include <string>

namespace pdfcli {

#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The folder with one separator at its end, unless it ends in one already
// (the component joins the folders it lists so).
inline std::string WithSeparator(std::string folder) {
  if (folder.empty() || folder.back() != kPathSeparator) {
    folder.push_back(kPathSeparator);
  }
  return folder;
}

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_PATH_SEPARATOR_H
