// The rules of reading JSON that every reader of the json room keeps
// (json_document.h's tree and json_settings_reader.h's settings): a name
// given twice in one object, found with a NameIndex; nesting deeper than
// kMaxJsonLevels; the library's syntax errors; numbers read exactly.
//
// Ownership: a NameIndex holds positions into its object's names only.
// Threads: pure functions.
#ifndef PDFSETTINGS_CLI_JSON_JSON_READING_H
#define PDFSETTINGS_CLI_JSON_JSON_READING_H

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "json/json_document.h"

namespace pdfcli {

// The names of one object as it is read, for finding a name given twice:
// an open-addressing table of positions into the object's own list of
// names, with each name's hash, so that a name costs one hash and, on
// average, one comparison.
class NameIndex {
 public:
  // Adds name, which is about to become names[names.size()]; false when
  // names holds it already.
  bool Add(const std::vector<std::string>& names, const std::string& name) {
    if (2 * (names.size() + 1) > slots_.size()) Grow();
    const std::size_t hash = std::hash<std::string>()(name);
    for (std::size_t at = hash & (slots_.size() - 1);;
         at = (at + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[at];
      if (slot.position == 0) {
        slot = {hash, names.size() + 1};
        return true;
      }
      if (slot.hash == hash && names[slot.position - 1] == name) return false;
    }
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    std::size_t position = 0;  // 1 + the name's index; 0: empty
  };

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
    for (const Slot& slot : old) {
      if (slot.position == 0) continue;
      std::size_t at = slot.hash & (slots_.size() - 1);
      while (slots_[at].position != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = slot;
    }
  }

  std::vector<Slot> slots_;
};

// "is not JSON: " and the library's words for a syntax error.
JsonInputError NotJsonError(const nlohmann::detail::exception& error);
// path: to the member given twice.
JsonInputError GivenTwiceError(const std::vector<JsonStep>& path);
// path: to the container that opens one level too deep.
JsonInputError TooDeepError(const std::vector<JsonStep>& path);
// The number text read exactly (value: the library's reading of it).
double ExactNumber(double value, const std::string& text);

// The SAX events of nlohmann-json that are one value each, made into a
// JsonNode and handed to Derived::Scalar(JsonNode&&); binary values (which
// JSON text has none of) are refused, and the library's syntax errors are
// thrown as NotJsonError.
template <typename Derived>
class JsonScalarEvents {
 public:
  using Json = nlohmann::json;

  bool null() { return Hand(JsonNode{}); }
  bool boolean(bool value) {
    JsonNode node;
    node.kind = JsonNode::Kind::kBoolean;
    node.boolean = value;
    return Hand(std::move(node));
  }
  bool number_integer(Json::number_integer_t value) {
    return Number(static_cast<double>(value));
  }
  bool number_unsigned(Json::number_unsigned_t value) {
    return Number(static_cast<double>(value));
  }
  bool number_float(Json::number_float_t value, const Json::string_t& text) {
    return Number(ExactNumber(value, text));
  }
  bool string(Json::string_t& text) {
    JsonNode node;
    node.kind = JsonNode::Kind::kString;
    node.text = std::move(text);
    return Hand(std::move(node));
  }
  bool binary(Json::binary_t&) { return false; }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) {
    throw NotJsonError(error);
  }

 private:
  bool Number(double value) {
    JsonNode node;
    node.kind = JsonNode::Kind::kNumber;
    node.number = value;
    return Hand(std::move(node));
  }
  bool Hand(JsonNode&& node) {
    return static_cast<Derived*>(this)->Scalar(std::move(node));
  }
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JSON_JSON_READING_H
