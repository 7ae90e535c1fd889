#include "json/json_settings_reader.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "component/pos_values.h"
#include "json/json_reading.h"
#include "json/value_json.h"

namespace pdfcli {
namespace {

// A typed value has at most this many members (type, text, hex, decoded);
// an object with more is refused by its names alone if it is one.
constexpr std::size_t kTypedMembers = 4;

// nlohmann-json's SAX events, building the settings. Each open container
// is a frame; path_ holds one step per frame, its current member or
// element, so that it is the path of the value being read.
class SettingsBuilder : public JsonScalarEvents<SettingsBuilder> {
 public:
  explicit SettingsBuilder(const HostApi& host) : host_(host) {}

  bool start_object(std::size_t) { return Open(JsonNode::Kind::kObject); }
  bool key(Json::string_t& name) {
    Frame& frame = frames_.back();
    path_.back() = {name, 0, false};
    const bool added = frame.names.Add(frame.form.names, name);
    frame.form.names.push_back(std::move(name));
    if (!added) throw GivenTwiceError(path_);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(JsonNode::Kind::kArray); }
  bool end_array() { return Close(); }

  JsonSettings Result() { return std::move(result_); }

 private:
  friend class JsonScalarEvents<SettingsBuilder>;

  struct Frame {
    // The kind; for an object its names, and its first kTypedMembers
    // members as JSON (a container as an empty one of its kind), and the
    // member "type" when it comes after them.
    JsonNode form;
    std::optional<JsonNode> type;
    NameIndex names;
    ObjectKeys keys;        // an object's, decoded
    std::size_t count = 0;  // an array's elements so far
    ContainerRef value;     // the array or dictionary being built
    std::optional<JsonValueError> refusal;  // the first among the members
  };

  // Makes path_ the place of a new value in the innermost container.
  void Placing() {
    if (frames_.empty()) return;
    Frame& frame = frames_.back();
    if (frame.form.kind == JsonNode::Kind::kArray) {
      path_.back() = {{}, frame.count++, true};
    }
  }

  bool Scalar(JsonNode&& node) {
    Placing();
    if (frames_.empty()) {
      RecordRoot(nullptr);
      return true;
    }
    ContainerRef value;
    std::optional<JsonValueError> refusal;
    try {
      value = PosOfJson(host_, node, path_, false);
    } catch (const JsonValueError& error) {
      refusal = error;
    }
    Complete(std::move(node), std::move(value), std::move(refusal));
    return true;
  }

  bool Open(JsonNode::Kind kind) {
    Placing();
    if (frames_.size() >= static_cast<std::size_t>(kMaxJsonLevels)) {
      throw TooDeepError(path_);
    }
    Frame frame;
    frame.form.kind = kind;
    frame.value =
        kind == JsonNode::Kind::kArray ? NewArray(host_) : NewDict(host_);
    frames_.push_back(std::move(frame));
    path_.push_back({});
    return true;
  }

  bool Close() {
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    path_.pop_back();
    const JsonNode::Kind kind = frame.form.kind;
    if (frames_.empty()) {
      RecordRoot(kind == JsonNode::Kind::kObject ? &frame : nullptr);
      return true;
    }
    ContainerRef value = std::move(frame.value);
    std::optional<JsonValueError> refusal = std::move(frame.refusal);
    if (kind == JsonNode::Kind::kObject && IsTyped(frame)) {
      // A typed value: read from its members, what was built is dropped.
      value = ContainerRef();
      refusal.reset();
      try {
        value = PosOfJson(host_, TypedForm(std::move(frame)), path_, false);
      } catch (const JsonValueError& error) {
        refusal = error;
      }
    } else if (IsTailPath(path_)) {
      try {
        RefuseUntypedTail(path_);
      } catch (const JsonValueError& error) {
        refusal = error;
      }
    }
    JsonNode placeholder;
    placeholder.kind = kind;
    Complete(std::move(placeholder), std::move(value), std::move(refusal));
    return true;
  }

  // Whether the object's member "type" is a string.
  static bool IsTyped(const Frame& frame) {
    if (frame.type) return frame.type->kind == JsonNode::Kind::kString;
    const JsonNode& form = frame.form;
    for (std::size_t i = 0; i < form.values.size(); ++i) {
      if (form.names[i] == "type") {
        return form.values[i].kind == JsonNode::Kind::kString;
      }
    }
    return false;
  }

  // The object as json_values.h reads a typed value: every name, and the
  // members kept (the others are never read: more members than a typed
  // value has are refused by their names).
  static JsonNode TypedForm(Frame&& frame) {
    JsonNode form = std::move(frame.form);
    form.values.resize(form.names.size());
    if (frame.type) {
      for (std::size_t i = kTypedMembers; i < form.names.size(); ++i) {
        if (form.names[i] == "type") form.values[i] = std::move(*frame.type);
      }
    }
    return form;
  }

  // A value of the innermost container is complete: form is its JSON (a
  // container's an empty one of its kind), value what it became, refusal
  // its first refusal.
  void Complete(JsonNode&& form, ContainerRef value,
                std::optional<JsonValueError> refusal) {
    if (frames_.empty()) return;  // the document itself: RecordRoot
    Frame& frame = frames_.back();
    if (frame.form.kind == JsonNode::Kind::kArray) {
      if (refusal) {
        Note(frame, std::move(*refusal));
      } else if (!frame.refusal) {
        Append(host_, frame.value.get(), value.get());
      }
      return;
    }
    const std::string& name = frame.form.names.back();
    if (frame.form.values.size() < kTypedMembers) {
      frame.form.values.push_back(std::move(form));
    } else if (name == "type") {
      frame.type = std::move(form);
    }
    std::string key;
    try {
      key = frame.keys.Take(name, path_);
    } catch (const JsonValueError& error) {
      Note(frame, error);
    }
    if (refusal) Note(frame, std::move(*refusal));
    if (!frame.refusal) Put(host_, frame.value.get(), key, value.get());
  }

  // Keeps the first refusal among a container's members; what is built
  // after it is of no use.
  static void Note(Frame& frame, JsonValueError refusal) {
    if (frame.refusal) return;
    frame.refusal = std::move(refusal);
    frame.value = ContainerRef();
  }

  // The document (object: its frame; null for anything else): settings
  // only when it is an object that is no typed value.
  void RecordRoot(Frame* object) {
    if (object == nullptr || IsTyped(*object)) {
      try {
        RefuseNoSettings();
      } catch (const JsonValueError& error) {
        result_.refusal = error;
      }
      return;
    }
    result_.settings = std::move(object->value);
    result_.refusal = std::move(object->refusal);
  }

  const HostApi& host_;
  std::vector<Frame> frames_;
  std::vector<JsonStep> path_;
  JsonSettings result_;
};

template <typename Input>
JsonSettings ReadSettings(const HostApi& host, Input&& input) {
  SettingsBuilder builder(host);
  nlohmann::json::sax_parse(std::forward<Input>(input), &builder);
  return builder.Result();
}

}  // namespace

ContainerRef JsonSettings::Take() {
  if (refusal) throw *refusal;
  return std::move(settings);
}

JsonSettings ReadJsonSettings(const HostApi& host, std::string_view text) {
  return ReadSettings(host, text);
}

}  // namespace pdfcli
