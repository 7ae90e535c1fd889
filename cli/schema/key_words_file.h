// The table of key words (cli/schema/key_words.txt), embedded into the
// program at build time by cmake/EmbedFiles.cmake, so that the program
// reads no file to tell its keys.
//
// Threads: the table is made once and only read.
#ifndef PDFSETTINGS_CLI_SCHEMA_KEY_WORDS_FILE_H
#define PDFSETTINGS_CLI_SCHEMA_KEY_WORDS_FILE_H

#include <string_view>
#include <vector>

namespace pdfcli {

struct KeyWordsFile {
  std::string_view name;  // "key_words.txt"
  std::string_view bytes;
};

// One file: key_words.txt.
const std::vector<KeyWordsFile>& KeyWordsFiles();

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SCHEMA_KEY_WORDS_FILE_H
