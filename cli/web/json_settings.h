// Settings values read back from the JSON the web page sends, in the form
// values/value_json.h writes them: numbers as numbers, names (and true and
// false) as strings, arrays as arrays, dictionaries as objects, and
// strings of the file as {"type": TYPE, "text": BYTES} or {"type": TYPE,
// "hex": HEX}. The page's joboptions fields (a value the form has no
// control for) come as {"joboptions": TEXT}, one joboptions value read as
// `set` reads one.
//
// This is the program's reading of that form until a shared reader of the
// JSON form of settings takes its place.
//
// Ownership: the value comes with one reference, in a ContainerRef.
// Failure: JsonValueError says what is wrong and where ("ColorImageDict/
// QFactor: ..."); HostFailure when the host refuses an object.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_WEB_JSON_SETTINGS_H
#define PDFSETTINGS_CLI_WEB_JSON_SETTINGS_H

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "values/host_api.h"
#include "values/host_refs.h"

namespace pdfcli {

class JsonValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// where: the value's key path, for messages.
ContainerRef ValueFromJson(const HostApi& host,
                           const nlohmann::ordered_json& json,
                           const std::string& where);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_JSON_SETTINGS_H
