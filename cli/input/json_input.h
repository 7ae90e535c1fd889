// The JSON documents that import, set --merge and apply read: a file, or
// standard input for "-", read whole, made UTF-8 (json/json_encoding.h:
// a UTF-8 or UTF-16 byte-order mark is taken) and parsed into a tree
// (json/json_document.h) or into settings. The program's one input limit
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

#include "component/host_api.h"
#include "json/json_document.h"
#include "json/json_settings_reader.h"

namespace pdfcli {

// what: how messages name the document ("the JSON settings", "the merge
// patch").
JsonNode ReadJsonInput(const std::string& path, const std::string& what);

// Settings read as the text is parsed (json/json_settings_reader.h), for
// import: no tree of the document is held, and the text only while it is
// parsed. A value's refusal is kept in the answer.
JsonSettings ReadJsonSettingsInput(const HostApi& host, const std::string& path,
                                   const std::string& what);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_INPUT_JSON_INPUT_H
