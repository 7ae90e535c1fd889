/*
 * Builds the host's settings values from JSON nodes. SettingsOfJson walks the top-level object and
 * hands each member to PosOfJson; Value then recurses through arrays and dictionaries, while an
 * object whose "type" is a string goes to TypedValue. One path vector is shared by the whole
 * descent: a container pushes one step, rewrites it for each child and pops it at the end, so a
 * refusal can name its place. A refusal throws and leaves the path as it stood. Each object's
 * names pass through an ObjectKeys of its own before their values are read.
 */
#include "json/json_values.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "component/pos_values.h"
#include "joboptions/joboptions_syntax.h"
#include "joboptions/utf16_hex.h"
#include "json/value_json.h"

namespace pdfcli {
namespace {

constexpr std::string_view kStringType = "JoboptionsString";
constexpr std::string_view kUnicodeStringType = "JoboptionsUnicodeString";

// Being noreturn, it may end a function that answers a value, as in NumberOfTyped and TypedValue.
[[noreturn]] void Refuse(const std::vector<JsonStep>& path,
                         const std::string& what) {
  throw JsonValueError("at " + JsonPathText(path) + ": " + what);
}

// What the joboptions reader gives back for "/" + name: the first byte is
// taken whatever it is, the name then ends at a delimiter or a zero byte.
std::string NameProblemOf(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.size() > kMaxNameBytes) {
    return "is longer than " + std::to_string(kMaxNameBytes) + " bytes";
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\0') return "holds a zero byte";
    if (i > 0 && IsNameDelimiter(name[i])) {
      // JsonName's first character is dropped because the message already ends in #.
      return "holds the delimiter #" + JsonName(name.substr(i, 1)).substr(1) +
             " after its first byte";
    }
  }
  return {};
}

// Decodes the # escapes first and checks the decoded bytes, so an escaped delimiter is refused
// like a bare one. The message shows the text as it was written; what is its subject, "the name"
// or "the key".
std::string NameOf(const std::string& text, const std::vector<JsonStep>& path,
                   const char* what) {
  const std::optional<std::string> name = NameOfJson(text);
  if (!name) {
    Refuse(path, std::string(what) + " '" + text +
                     "' has a # that is not followed by two hex digits; "
                     "write # itself as #23");
  }
  const std::string problem = NameProblemOf(*name);
  if (!problem.empty()) {
    Refuse(path, std::string(what) + " '" + text + "' " + problem +
                     ", so it is no name a settings file can hold");
  }
  return *name;
}

// Whether the reader, reading "(" bytes ")", stops at the last ")": every
// ")" inside is escaped (a backslash before it, and no backslash before
// that), the last is not, and there is no zero byte.
bool StringReadsBack(std::string_view bytes) {
  // Looks back two bytes and no further: in a\) the parenthesis is escaped, after two backslashes
  // it is not, and after three it still counts as unescaped.
  const auto escapedAt = [&](std::size_t at) {
    return at >= 1 && bytes[at - 1] == '\\' &&
           !(at >= 2 && bytes[at - 2] == '\\');
  };
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\0') return false;
    if (bytes[at] == ')' && !escapedAt(at)) return false;
  }
  // The position past the end stands for the closing ")": a final lone backslash would escape it.
  // Empty bytes pass.
  return !escapedAt(bytes.size());
}

std::optional<std::string> BytesOfHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t at = 0; at < hex.size(); at += 2) {
    // Borrows the decoder of # escapes for each pair: "41" becomes "#41" and so the byte A. Empty
    // hex gives empty bytes, which is not a failure.
    const std::optional<std::string> byte =
        NameOfJson("#" + std::string(hex.substr(at, 2)));
    if (!byte || byte->size() != 1) return std::nullopt;
    bytes += *byte;
  }
  return bytes;
}

// The member must exist, since it is used without a test; callers look for it first. When it is no
// string, its name joins the path so that the message points at the member and not at the object
// around it.
const std::string& StringMember(const JsonNode& node, const char* name,
                                std::vector<JsonStep>& path) {
  const JsonNode* member = node.Member(name);
  if (member->kind != JsonNode::Kind::kString) {
    path.push_back({name, 0, false});
    Refuse(path, "must be a string");
  }
  return member->text;
}

ContainerRef NumberOfTyped(const HostApi& host, const JsonNode& node,
                           std::vector<JsonStep>& path) {
  for (const std::string& name : node.names) {
    if (name != "type" && name != "value") {
      Refuse(path, "a Number has only the members type and value, not '" +
                       name + "'");
    }
  }
  if (node.Member("value") == nullptr) {
    Refuse(path, "a Number needs its value: Infinity, -Infinity or NaN");
  }
  const std::string& value = StringMember(node, "value", path);
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (value == "Infinity") return NewNumber(host, kInfinity);
  if (value == "-Infinity") return NewNumber(host, -kInfinity);
  if (value == "NaN") {
    return NewNumber(host, std::numeric_limits<double>::quiet_NaN());
  }
  Refuse(path, "a Number's value is Infinity, -Infinity or NaN, not '" + value +
                   "' (finite numbers are written as JSON numbers)");
}

ContainerRef BinDataOfTyped(const HostApi& host, const JsonNode& node,
                            const std::string& type,
                            std::vector<JsonStep>& path) {
  const bool unicode = type == kUnicodeStringType;
  for (const std::string& name : node.names) {
    if (name != "type" && name != "text" && name != "hex" &&
        !(unicode && name == "decoded")) {
      Refuse(path, "a " + type + " has the members type and text (or hex" +
                       (unicode ? ", or decoded" : "") + "), not '" + name +
                       "'");
    }
  }
  const bool hasText = node.Member("text") != nullptr;
  const bool hasHex = node.Member("hex") != nullptr;
  if (hasText && hasHex) Refuse(path, "give text or hex, not both");
  // Unset means that neither text nor hex was given. An empty string in either still counts as
  // given.
  std::optional<std::string> bytes;
  if (hasText) bytes = StringMember(node, "text", path);
  if (hasHex) {
    bytes = BytesOfHex(StringMember(node, "hex", path));
    if (!bytes) {
      path.push_back({"hex", 0, false});
      Refuse(path, "must be hex digits, two a byte");
    }
  }
  // Alone, decoded supplies the bytes; beside text or hex it is only compared with them and must
  // agree exactly.
  if (unicode && node.Member("decoded") != nullptr) {
    const std::string& decoded = StringMember(node, "decoded", path);
    if (!bytes) {
      bytes = Utf16HexOf(decoded);
    } else if (DecodedUtf16Hex(*bytes) != decoded) {
      Refuse(path,
             "its decoded text does not agree with its hex text; change "
             "one of them, or leave decoded out");
    }
  }
  if (!bytes) Refuse(path, "a " + type + " needs its text (or hex)");
  if (type == kStringType && !StringReadsBack(*bytes)) {
    Refuse(path,
           "the text would not read back as one (string): escape every ) "
           "as \\) and give no zero byte or final lone backslash");
  }
  // Tests the bytes, whichever member they came from: hex "3E" is refused just as the text ">" is,
  // because > would end the string early.
  if (unicode && (bytes->find('>') != std::string::npos ||
                  bytes->find('\0') != std::string::npos)) {
    Refuse(path, "the text of a <hex string> may hold no > and no zero byte");
  }
  return NewBinData(host, type, *bytes);
}

// Needs a node for which IsTypedValue holds, since the member "type" is read without a test. tail
// says that the value stands under the top-level tail key, the one place for a value of that type.
ContainerRef TypedValue(const HostApi& host, const JsonNode& node,
                        std::vector<JsonStep>& path, bool tail) {
  const std::string& type = node.Member("type")->text;
  if (type == kNumberType) return NumberOfTyped(host, node, path);
  if (type == kTailKey) {
    if (!tail) {
      Refuse(path,
             "a KalderData value (the text after the settings) stands only "
             "under the top-level member KalderData");
    }
    return BinDataOfTyped(host, node, type, path);
  }
  if (type == kStringType || type == kUnicodeStringType) {
    return BinDataOfTyped(host, node, type, path);
  }
  Refuse(path, "unknown type '" + type +
                   "'; a typed value is a JoboptionsString, "
                   "JoboptionsUnicodeString, KalderData or Number");
}

ContainerRef Value(const HostApi& host, const JsonNode& node,
                   std::vector<JsonStep>& path, bool inPatch, bool tail) {
  // Comes before the switch, so that a null or a number under the tail key gets this refusal and
  // not its own.
  if (tail && !IsTypedValue(node)) RefuseUntypedTail(path);
  switch (node.kind) {
    case JsonNode::Kind::kNull:
      // In a patch, null members of a dictionary are skipped below, so a null gets here as an
      // array element or as the value the caller passed.
      Refuse(path, inPatch ? "null removes a member only in an object that "
                             "is merged into a dictionary; it is no value"
                           : "null is no settings value; leave the member out");
    case JsonNode::Kind::kBoolean:
      // JSON true and the JSON string "true" become the same string value.
      return NewString(host, node.boolean ? "true" : "false");
    case JsonNode::Kind::kNumber:
      return NewNumber(host, node.number);
    case JsonNode::Kind::kString:
      return NewString(host, NameOf(node.text, path, "the name"));
    case JsonNode::Kind::kArray: {
      ContainerRef array = NewArray(host);
      // One step serves all elements, its index rewritten for each: the null in {"A": [1, [null]]}
      // is refused at .A[1][0].
      path.push_back({{}, 0, true});
      for (std::size_t i = 0; i < node.values.size(); ++i) {
        path.back().index = i;
        const ContainerRef element =
            Value(host, node.values[i], path, inPatch, false);
        Append(host, array.get(), element.get());
      }
      path.pop_back();
      return array;
    }
    case JsonNode::Kind::kObject:
      break;
  }
  if (IsTypedValue(node)) return TypedValue(host, node, path, tail);
  ContainerRef dict = NewDict(host);
  ObjectKeys keys;
  path.push_back({{}, 0, false});
  for (std::size_t i = 0; i < node.names.size(); ++i) {
    path.back().name = node.names[i];
    // The key is taken before a null is skipped, so {"A": null, "#41": null} in a patch is still
    // refused as one key given twice.
    const std::string key = keys.Take(node.names[i], path);
    if (inPatch && node.values[i].kind == JsonNode::Kind::kNull) continue;
    const ContainerRef value =
        Value(host, node.values[i], path, inPatch, false);
    Put(host, dict.get(), key, value.get());
  }
  path.pop_back();
  return dict;
}

}  // namespace

// An object such as {"type": 3} is not typed: it stays an ordinary dictionary with a key named
// type.
bool IsTypedValue(const JsonNode& node) {
  if (!node.IsObject()) return false;
  const JsonNode* type = node.Member("type");
  return type != nullptr && type->kind == JsonNode::Kind::kString;
}

std::string KeyOfJson(const std::string& name,
                      const std::vector<JsonStep>& path) {
  return NameOf(name, path, "the key");
}

// Compares the name as the JSON writes it, not the decoded key, and holds only for a member of the
// document's own object.
bool IsTailPath(const std::vector<JsonStep>& path) {
  return path.size() == 1 && !path[0].isIndex && path[0].name == kTailKey;
}

void RefuseUntypedTail(const std::vector<JsonStep>& path) {
  Refuse(path,
         "KalderData, the text after the settings, must be "
         "{\"type\": \"KalderData\", \"text\": ...}");
}

void RefuseNoSettings() {
  Refuse({}, "settings are one JSON object of keys and values");
}

std::string ObjectKeys::Take(const std::string& name,
                             const std::vector<JsonStep>& path) {
  std::string key = KeyOfJson(name, path);
  // Maps each decoded key to the name it was written as. emplace leaves an earlier entry alone and
  // answers it, so "#41" after "A" finds "A" for the message. The same spelling given twice is
  // already refused while the JSON is read.
  const auto [earlier, taken] = names_.emplace(key, name);
  if (!taken) {
    // Both members lie in the same object, so the earlier one's path differs in its last step
    // only. The path must therefore end in the member's own step.
    std::vector<JsonStep> first = path;
    first.back().name = earlier->second;
    Refuse(path, "the member names '" + earlier->second + "' (at " +
                     JsonPathText(first) + ") and '" + name +
                     "' stand for the same key /" + JsonName(key) +
                     "; give it once");
  }
  return key;
}

// path must already lead to node, because it also decides whether this is the tail value; with an
// empty path it is not.
ContainerRef PosOfJson(const HostApi& host, const JsonNode& node,
                       std::vector<JsonStep>& path, bool inPatch) {
  return Value(host, node, path, inPatch, IsTailPath(path));
}

ContainerRef SettingsOfJson(const HostApi& host, const JsonNode& node) {
  std::vector<JsonStep> path;
  if (!node.IsObject() || IsTypedValue(node)) RefuseNoSettings();
  ContainerRef dict = NewDict(host);
  ObjectKeys keys;
  path.push_back({{}, 0, false});
  for (std::size_t i = 0; i < node.names.size(); ++i) {
    path.back().name = node.names[i];
    const std::string key = keys.Take(node.names[i], path);
    // Goes through PosOfJson, not Value's own loop over members, which passes tail as false and
    // would refuse the tail value. Nulls are refused here, as this is no patch.
    const ContainerRef value = PosOfJson(host, node.values[i], path, false);
    Put(host, dict.get(), key, value.get());
  }
  return dict;
}

}  // namespace pdfcli
