// The program's one JSON form of settings values, written here and read by
// json_values.h; `show --json`, `get --json`, `diff --json` write it and
// `import`, `set --merge` and `apply` read it.
//
//   POS value                     JSON
//   number (finite)               a number: the shortest text that reads back
//                                 as the same double (150, 0.76, 1e+300;
//                                 -0.0 for negative zero)
//   number (not finite)           {"type": "Number", "value": "Infinity"},
//                                 "-Infinity" or "NaN"
//   string (a name, true, false)  a string of its bytes, where each byte
//                                 outside printable ASCII, the blank and "#"
//                                 are written #XX (two upper-case hex digits),
//                                 as the validator writes failure keys
//   bindata                       {"type": TYPE, "text": BYTES}, or "hex":
//                                 two upper-case digits a byte in place of
//                                 "text" when the bytes are not UTF-8; a
//                                 JoboptionsUnicodeString whose bytes are
//                                 UTF-16 hex (utf16_hex.h) also has
//                                 "decoded": its text
//   Unicode string                {"type": "UnicodeString", "text": TEXT}
//   array                         an array
//   dictionary                    an object, members in the dictionary's
//                                 order, names written as strings are;
//                                 a member named type, which would make
//                                 the object a typed value, is written
//                                 "#74ype" (JsonMemberName)
//
// Every JSON text written is valid UTF-8, and nothing is lost: two keys
// that differ in any byte give two names.
//
// Speed: one pass in the dictionaries' order, no look-ups, so a value of n
// entries costs O(n).
// Failure: a value nesting deeper than 256 levels throws std::runtime_error.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_JSON_VALUE_JSON_H
#define PDFSETTINGS_CLI_JSON_VALUE_JSON_H

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "component/host_api.h"
#include "json/json_writer.h"

namespace pdfcli {

inline constexpr int kMaxJsonLevels = 256;
// The type of the typed value of a number that is not finite.
inline constexpr std::string_view kNumberType = "Number";

void WriteValueJson(JsonWriter& writer, const HostApi& host, POSObject value);

// The JSON text of value, with a final line end.
std::string ValueJsonText(const HostApi& host, POSObject value);

// A name's bytes as a JSON string's text (the #XX escapes).
std::string JsonName(std::string_view bytes);
// A dictionary key as the name of its object member: JsonName, except that
// the key "type" is written "#74ype", so that the reader never takes the
// dictionary for a typed value (IsTypedValue, json_values.h).
std::string JsonMemberName(std::string_view key);
// The bytes of a name written so; nothing when a "#" is not followed by two
// hex digits.
std::optional<std::string> NameOfJson(std::string_view text);

// The JSON number of a finite value.
std::string JsonNumber(double value);

// The text of a document built with nlohmann-json, indented by two spaces,
// with any invalid UTF-8 left in it replaced rather than refused.
std::string JsonText(const nlohmann::ordered_json& json);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JSON_VALUE_JSON_H
