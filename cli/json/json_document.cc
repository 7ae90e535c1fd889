#include "json/json_document.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "json/json_reading.h"
#include "json/value_json.h"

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
class TreeBuilder : public JsonScalarEvents<TreeBuilder> {
 public:
  explicit TreeBuilder(JsonNode& root) : root_(root) {}

  bool start_object(std::size_t) {
    JsonNode node;
    node.kind = JsonNode::Kind::kObject;
    return Open(std::move(node));
  }
  bool key(Json::string_t& name) {
    OpenContainer& open = open_.back();
    const bool added = open.names.Add(open.node->names, name);
    open.node->names.push_back(std::move(name));
    if (!added) throw GivenTwiceError(Path());
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) {
    JsonNode node;
    node.kind = JsonNode::Kind::kArray;
    return Open(std::move(node));
  }
  bool end_array() { return Close(); }

 private:
  friend class JsonScalarEvents<TreeBuilder>;

  struct OpenContainer {
    JsonNode* node;
    NameIndex names;  // an object's, while it is read
  };

  // The path of the value being read: each open container's last member
  // or element. Made only for a message.
  std::vector<JsonStep> Path() const {
    std::vector<JsonStep> path;
    for (const OpenContainer& open : open_) {
      const JsonNode& node = *open.node;
      if (node.IsObject()) {
        path.push_back(
            {node.names.empty() ? std::string() : node.names.back(), 0, false});
      } else {
        path.push_back(
            {{}, node.values.empty() ? 0 : node.values.size() - 1, true});
      }
    }
    return path;
  }

  // Places node in the innermost container (or as the document) and
  // answers it.
  JsonNode* Place(JsonNode&& node) {
    if (open_.empty()) {
      root_ = std::move(node);
      return &root_;
    }
    JsonNode* parent = open_.back().node;
    parent->values.push_back(std::move(node));
    return &parent->values.back();
  }

  bool Scalar(JsonNode&& node) {
    Place(std::move(node));
    return true;
  }

  bool Open(JsonNode&& node) {
    JsonNode* placed = Place(std::move(node));
    if (open_.size() >= static_cast<std::size_t>(kMaxJsonLevels)) {
      throw TooDeepError(Path());
    }
    open_.push_back({placed, {}});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  JsonNode& root_;
  std::vector<OpenContainer> open_;
};

}  // namespace

const JsonNode* JsonNode::Member(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return &values[i];
  }
  return nullptr;
}

JsonNode ReadJson(std::string_view text) {
  JsonNode root;
  TreeBuilder builder(root);
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  return root;
}

JsonInputError NotJsonError(const nlohmann::detail::exception& error) {
  std::string message = error.what();
  const std::size_t bracket = message.find("] ");
  if (bracket != std::string::npos) message.erase(0, bracket + 2);
  return JsonInputError("is not JSON: " + message);
}

JsonInputError GivenTwiceError(const std::vector<JsonStep>& path) {
  return JsonInputError("at " + JsonPathText(path) +
                        ": the member is given twice; keep one");
}

JsonInputError TooDeepError(const std::vector<JsonStep>& path) {
  return JsonInputError("at " + JsonPathText(path) +
                        ": nests deeper than 256 levels of objects and arrays");
}

double ExactNumber(double value, const std::string& text) {
  // The text again, read exactly: the library's own conversion need not
  // round correctly everywhere.
  double exact = value;
  std::from_chars(text.data(), text.data() + text.size(), exact);
  return exact;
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
  if (text.front() == '[') text.insert(0, ".");
  return text;
}

}  // namespace pdfcli
