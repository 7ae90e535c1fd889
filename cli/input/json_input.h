// The JSON documents that import, set --merge and apply read: a file, or
// standard input for "-", read whole and parsed (json/json_document.h), or
// read into settings as they are parsed.
//
// Failure: ReadJsonInput throws Failure (exit 2) naming the file and, for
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

// Settings read as the text is read (json/json_settings_reader.h), for
// import: neither the text nor a tree of it is held. A value's refusal is
// kept in the answer.
JsonSettings ReadJsonSettingsInput(const HostApi& host, const std::string& path,
                                   const std::string& what);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_INPUT_JSON_INPUT_H
