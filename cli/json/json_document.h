// A JSON text read into a tree, in one pass and in the text's order, for the
// commands that take JSON in (import, set --merge, apply). Unlike a
// general JSON library's objects, which look a member up among all before
// adding it, an object here is two plain lists (names and values) beside a
// hash set of its names used only while it is read, so that reading n
// members costs O(n).
//
// Refused, with the JSON path of the place (jq's form: ".A.B[2]", "." for
// the document itself): text that is not JSON, a member name given twice in
// one object, and nesting deeper than 256 levels of objects and arrays.
//
// Ownership: a JsonNode owns its children.
// Failure: ReadJson throws JsonInputError; nothing else but bad_alloc.
// Threads: pure functions.
#ifndef PDFSETTINGS_CLI_JSON_JSON_DOCUMENT_H
#define PDFSETTINGS_CLI_JSON_JSON_DOCUMENT_H

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pdfcli {

class JsonInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JsonNode {
  enum class Kind { kNull, kBoolean, kNumber, kString, kArray, kObject };

  Kind kind = Kind::kNull;
  bool boolean = false;
  double number = 0;
  std::string text;                // a string
  std::vector<std::string> names;  // an object's member names, in order
  std::vector<JsonNode> values;    // an object's members, an array's elements

  bool IsObject() const { return kind == Kind::kObject; }
  // The member called name, or null.
  const JsonNode* Member(std::string_view name) const;
};

JsonNode ReadJson(std::string_view text);

// One step of a JSON path: a member name, or an array index.
struct JsonStep {
  std::string name;
  std::size_t index = 0;
  bool isIndex = false;
};

// The path in jq's form: .Name for names that are identifiers, ["name"]
// otherwise, [i] for indexes, "." for the empty path.
std::string JsonPathText(const std::vector<JsonStep>& path);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JSON_JSON_DOCUMENT_H
