// The web editor's page: the files of cli/web/page/ (HTML, style sheet,
// script), embedded into the program at build time by
// cmake/EmbedFiles.cmake, so that the program reads no file and reaches no
// network to serve them.
//
// Threads: the table is made once and only read.
#ifndef PDFSETTINGS_CLI_WEB_PAGE_FILES_H
#define PDFSETTINGS_CLI_WEB_PAGE_FILES_H

#include <string_view>
#include <vector>

namespace pdfcli {

struct PageFile {
  std::string_view name;  // "editor.js"
  std::string_view bytes;
};

const std::vector<PageFile>& PageFiles();

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_PAGE_FILES_H
