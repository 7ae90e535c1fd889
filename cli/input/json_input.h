// The JSON documents that import, set --merge and apply read: a file, or
// standard input for "-", read whole, made UTF-8 (json/json_encoding.h:
// a UTF-8 or UTF-16 byte-order mark is taken) and parsed
// (json/json_document.h). The program's one input limit
// (kMaxSettingsFileSize, files/size_limit.h) holds here too: a larger file
// is refused before it is read, standard input as soon as it has given
// more.
//
// Failure: ReadJsonInput throws Failure (exit 2) naming the file (and the
// limit, for a document above it) and, for
// text that is not JSON or not acceptable, the JSON path and what to do.
// Threads: main thread only (standard input is read once).
#ifndef PDFSETTINGS_CLI_INPUT_JSON_INPUT_H
#define PDFSETTINGS_CLI_INPUT_JSON_INPUT_H

#include <string>

#include "json/json_document.h"

namespace pdfcli {

// what: how messages name the document ("the JSON settings", "the merge
// patch").
JsonNode ReadJsonInput(const std::string& path, const std::string& what);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_INPUT_JSON_INPUT_H
