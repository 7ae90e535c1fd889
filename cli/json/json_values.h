// JSON read back into settings values: the mapping of value_json.h the
// other way, for import, set --merge and apply.
//
// A JSON number becomes a number; a string a name (its #XX escapes undone),
// and so do the JSON words true and false; an array an array; an object a
// dictionary, unless its member "type" is a string: then it is a typed
// value, read whole:
//   {"type": "JoboptionsString" | "JoboptionsUnicodeString" | "KalderData",
//    "text": BYTES} or "hex": DIGITS in place of "text"; a
//    JoboptionsUnicodeString may give "decoded": TEXT in place of both (the
//    hex form of TEXT is then made), or beside them, where it must agree
//    with them;
//   {"type": "Number", "value": "Infinity" | "-Infinity" | "NaN"}.
//
// Only what a settings file can hold back is taken, each refusal naming the
// JSON path: null (except that a merge patch's null member is left out of a
// new dictionary), a name that would not read back as itself (empty, longer
// than 255 bytes, a zero byte, a delimiter after its first byte, a "#" not
// followed by two hex digits), a typed object of another type or with other
// members, string bytes that would end the string early (an unescaped ")"
// in a JoboptionsString, a ">" in a JoboptionsUnicodeString, a zero byte),
// KalderData anywhere but as the top-level member of that name, and two
// member names of one object that stand for the same key (ObjectKeys).
//
// Ownership: a ContainerRef with one reference.
// Failure: JsonValueError (its message begins with the path); HostFailure
// when the host refuses an object.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_JSON_JSON_VALUES_H
#define PDFSETTINGS_CLI_JSON_JSON_VALUES_H

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "component/host_api.h"
#include "component/host_refs.h"
#include "json/json_document.h"

namespace pdfcli {

class JsonValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An object whose member "type" is a string.
bool IsTypedValue(const JsonNode& node);

// The value of node, which stands at path (for the messages); inPatch: null
// members of plain objects are left out rather than refused.
ContainerRef PosOfJson(const HostApi& host, const JsonNode& node,
                       std::vector<JsonStep>& path, bool inPatch);

// A whole settings dictionary: node must be an object.
ContainerRef SettingsOfJson(const HostApi& host, const JsonNode& node);

// Whether path is that of the top-level member KalderData (the text after
// the settings), which only a KalderData typed value may fill.
bool IsTailPath(const std::vector<JsonStep>& path);
// The refusal of anything else there.
[[noreturn]] void RefuseUntypedTail(const std::vector<JsonStep>& path);
// The refusal of a document that is no object of keys and values.
[[noreturn]] void RefuseNoSettings();

// The bytes of a member name as a settings key; throws JsonValueError
// naming path when it is no key that reads back.
std::string KeyOfJson(const std::string& name,
                      const std::vector<JsonStep>& path);

// The keys of one object's members, each name decoded by KeyOfJson: a
// member whose name decodes to the key of an earlier one ("type" beside
// "#74ype", "A" beside "#41") is refused, naming both, since one would
// silently replace the other. One object per JSON object read.
class ObjectKeys {
 public:
  // The key of the member `name`, which stands at path.
  std::string Take(const std::string& name, const std::vector<JsonStep>& path);

 private:
  std::unordered_map<std::string, std::string> names_;  // key -> name
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JSON_JSON_VALUES_H
