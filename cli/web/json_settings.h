// Settings values in the web page's requests: the program's JSON form of
// settings (json/json_values.h reads it), and, where the page has a
// joboptions field (a value the form has no control for),
// {"joboptions": TEXT}: one joboptions value, read as `set` reads one.
// A plain object is a dictionary whose members may be either.
//
// Ownership: the value comes with one reference, in a ContainerRef.
// Failure: JsonValueError (json/json_values.h) naming the JSON path;
// HostFailure when the host refuses an object.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_WEB_JSON_SETTINGS_H
#define PDFSETTINGS_CLI_WEB_JSON_SETTINGS_H

#include <vector>

#include "component/host_api.h"
#include "component/host_refs.h"
#include "json/json_document.h"

namespace pdfcli {

// path: where node stands, for the messages.
ContainerRef RequestValue(const HostApi& host, const JsonNode& node,
                          std::vector<JsonStep>& path);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_JSON_SETTINGS_H
