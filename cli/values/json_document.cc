/*
 * Builds a JsonNode tree while the library parses the text, with no library document in between.
 * Each SAX event becomes a node placed in the innermost open container. A stack of open containers
 * runs in step with a stack of path steps, so that a refusal can name its place. Refusals are
 * thrown from inside the event handlers and pass out through the parser, and the partly built tree
 * is dropped with them.
 */
#include "values/json_document.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "values/value_json.h"

namespace pdfcli {
namespace {

bool IsIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// nlohmann-json's SAX events, building the tree. Every open container is a
// node inside its parent's list; only the innermost list grows, so the
// pointers to the outer ones stay valid.
class TreeBuilder {
 public:
  using Json = nlohmann::json;

  explicit TreeBuilder(JsonNode& root) : root_(root) {}

  bool null() { return Add(JsonNode{}); }
  bool boolean(bool value) {
    JsonNode node;
    node.kind = JsonNode::Kind::kBoolean;
    node.boolean = value;
    return Add(std::move(node));
  }
  bool number_integer(Json::number_integer_t value) {
    return Number(static_cast<double>(value));
  }
  bool number_unsigned(Json::number_unsigned_t value) {
    return Number(static_cast<double>(value));
  }
  bool number_float(Json::number_float_t value, const Json::string_t& text) {
    // The text again, read exactly: the library's own conversion need not
    // round correctly everywhere.
    double exact = value;
    // from_chars leaves exact as it was when it fails, so the library's value then stands.
    std::from_chars(text.data(), text.data() + text.size(), exact);
    return Number(exact);
  }
  bool string(Json::string_t& text) {
    JsonNode node;
    node.kind = JsonNode::Kind::kString;
    node.text = std::move(text);
    return Add(std::move(node));
  }
  bool binary(Json::binary_t&) { return false; }
  bool start_object(std::size_t) {
    JsonNode node;
    node.kind = JsonNode::Kind::kObject;
    return Open(std::move(node));
  }
  bool key(Json::string_t& name) {
    OpenContainer& open = open_.back();
    // On a duplicate the path still holds the member before, so it is set first: {"A": 1, "A": 2}
    // is refused at .A. The set and the path take copies, and only then is the name moved into the
    // node.
    if (!open.names.insert(name).second) {
      path_.back().name = name;
      throw JsonInputError("at " + JsonPathText(path_) +
                           ": the member is given twice; keep one");
    }
    path_.back().name = name;
    open.node->names.push_back(std::move(name));
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) {
    JsonNode node;
    node.kind = JsonNode::Kind::kArray;
    return Open(std::move(node));
  }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) {
    std::string message = error.what();
    // what() begins with a tag such as [json.exception.parse_error.101], which is cut off here.
    const std::size_t bracket = message.find("] ");
    if (bracket != std::string::npos) message.erase(0, bracket + 2);
    throw JsonInputError("is not JSON: " + message);
  }

 private:
  struct OpenContainer {
    JsonNode* node;
    std::unordered_set<std::string> names;  // an object's, while it is read
  };

  bool Number(double value) {
    JsonNode node;
    node.kind = JsonNode::Kind::kNumber;
    node.number = value;
    return Add(std::move(node));
  }

  // Places node in the innermost container (or as the document) and
  // answers it.
  JsonNode* Place(JsonNode&& node) {
    if (open_.empty()) {
      root_ = std::move(node);
      return &root_;
    }
    JsonNode* parent = open_.back().node;
    if (!parent->IsObject()) {
      // The size before the push is the new element's index; in an object, key() has already set
      // the step's name.
      path_.back().index = parent->values.size();
    }
    parent->values.push_back(std::move(node));
    return &parent->values.back();
  }

  bool Add(JsonNode&& node) {
    Place(std::move(node));
    return true;
  }

  bool Open(JsonNode&& node) {
    const bool object = node.IsObject();
    JsonNode* placed = Place(std::move(node));
    // open_ counts the containers around this one, so with 256 open the next is refused, while
    // path_ still names that next one's place.
    if (open_.size() >= static_cast<std::size_t>(kMaxJsonLevels)) {
      throw JsonInputError("at " + JsonPathText(path_) +
                           ": nests deeper than 256 levels of objects and "
                           "arrays");
    }
    open_.push_back({placed, {}});
    // The new step stands for the container's children; its name or index is filled in as each one
    // arrives.
    path_.push_back({{}, 0, !object});
    return true;
  }

  bool Close() {
    open_.pop_back();
    path_.pop_back();
    return true;
  }

  JsonNode& root_;
  std::vector<OpenContainer> open_;
  std::vector<JsonStep> path_;
};

}  // namespace

// A linear search in which names[i] belongs to values[i]. An array has no names, so it answers
// null. The pointer holds only while values is unchanged.
const JsonNode* JsonNode::Member(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return &values[i];
  }
  return nullptr;
}

JsonNode ReadJson(std::string_view text) {
  JsonNode root;
  TreeBuilder builder(root);
  // The result needs no check: a syntax error throws in parse_error, and the handlers that JSON
  // text can reach otherwise answer true.
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  return root;
}

std::string JsonPathText(const std::vector<JsonStep>& path) {
  if (path.empty()) return ".";
  std::string text;
  for (const JsonStep& step : path) {
    if (step.isIndex) {
      text += "[" + std::to_string(step.index) + "]";
    } else if (IsIdentifier(step.name)) {
      text += "." + step.name;
    } else {
      text += "[" +
              nlohmann::json(step.name).dump(
                  -1, ' ', false, nlohmann::json::error_handler_t::replace) +
              "]";
    }
  }
  // A path that begins with a bracket still needs the leading dot: index 0 at the top gives .[0].
  if (text.front() == '[') text.insert(0, ".");
  return text;
}

}  // namespace pdfcli
