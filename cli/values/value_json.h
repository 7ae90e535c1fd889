// A POS value as JSON (nlohmann's ordered_json): numbers as numbers (whole
// numbers that fit 64 bits as integers, others as reals, values that are not
// finite as null), strings as strings, Unicode strings as strings of their
// text, arrays as arrays, dictionaries as objects in their iteration order,
// and bindata as {"type": TYPE, "text": BYTES}, or {"type": TYPE, "hex":
// HEX} (two upper-case digits a byte) when the bytes are not valid UTF-8.
// The words true and false stay strings: settings hold them as strings.
//
// Every text that is not valid UTF-8 (a name, a string, a key, a type
// name) is written with U+FFFD for each bad sequence, so the result always
// dumps; two keys that differ only in bad bytes then meet in one member,
// the later value winning.
//
// Failure: a value nesting deeper than 256 levels throws std::runtime_error.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_VALUES_VALUE_JSON_H
#define PDFSETTINGS_CLI_VALUES_VALUE_JSON_H

#include <nlohmann/json.hpp>
#include <string>

#include "values/host_api.h"

namespace pdfcli {

nlohmann::ordered_json ValueJson(const HostApi& host, POSObject value);

// The text of a JSON document, indented by two spaces, with any invalid
// UTF-8 left in it replaced rather than refused.
std::string JsonText(const nlohmann::ordered_json& json);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_VALUES_VALUE_JSON_H
