/*
 * Copies a schema's type dictionary into TypeDescription records and follows key paths through
 * them. Read is the only step that touches the host; it fills types_ and makes sure that
 * PDFSettings is a dictionary type, on which Keys relies. TypesAt walks a path one step at a time,
 * using Expand to replace unions by their alternatives and Describe to look up each type.
 */
#include "schema/schema_reference.h"

#include <algorithm>

#include "component/host_refs.h"
#include "component/pos_values.h"
#include "json/value_json.h"

namespace pdfcli {
namespace {

// Bounds the depth of Expand's recursion, since a schema can name a union among its own
// alternatives.
constexpr int kMaxUnionLevels = 256;
constexpr const char* kSettingsType = "PDFSettings";

// An entry of another kind counts as absent, just like a missing one.
std::optional<double> NumberEntry(const HostApi& host, POSObject description,
                                  const char* name) {
  const POSObject value = ValueOf(host, description, name);
  if (KindOf(host, value) != PosKind::kNumber) return std::nullopt;
  return NumberOf(host, value);
}

// The strings of an array entry, or the one string the entry is.
std::vector<std::string> Names(const HostApi& host, POSObject value,
                               bool* single = nullptr) {
  std::vector<std::string> names;
  if (KindOf(host, value) == PosKind::kString) {
    names.push_back(StringOf(host, value));
    // Set only for the plain string form, so the caller's flag must start as false.
    if (single != nullptr) *single = true;
  } else if (KindOf(host, value) == PosKind::kArray) {
    const int32_t count = CountOf(host, value);
    for (int32_t i = 0; i < count; ++i) {
      const POSObject element = ElementOf(host, value, i);
      if (KindOf(host, element) == PosKind::kString) {
        names.push_back(StringOf(host, element));
      }
    }
  }
  return names;
}

void AddMembers(const HostApi& host, POSObject dict, bool required,
                std::vector<SchemaMember>& members) {
  if (KindOf(host, dict) != PosKind::kDict) return;
  for (const std::string& name : KeysOf(host, dict)) {
    // The first listing of a name wins, which also keeps the names in members unique.
    const bool listed =
        std::any_of(members.begin(), members.end(),
                    [&](const SchemaMember& m) { return m.name == name; });
    // A member listed in both is required.
    if (listed) continue;
    const POSObject type = ValueOf(host, dict, name);
    // A member whose type is no string is still listed, with an empty type that TypesAt treats as
    // leading nowhere.
    members.push_back({name,
                       KindOf(host, type) == PosKind::kString
                           ? StringOf(host, type)
                           : std::string(),
                       required});
  }
}

// A description that is no dictionary yields a record with only its name, the same as a type that
// is not defined.
TypeDescription DescriptionOf(const HostApi& host, const std::string& name,
                              POSObject description) {
  TypeDescription type;
  type.name = name;
  if (KindOf(host, description) != PosKind::kDict) return type;
  const POSObject category = ValueOf(host, description, "category");
  if (KindOf(host, category) == PosKind::kString) {
    type.category = StringOf(host, category);
  }
  type.min = NumberEntry(host, description, "min");
  type.max = NumberEntry(host, description, "max");
  type.minexcl = NumberEntry(host, description, "minexcl");
  const POSObject oneof = ValueOf(host, description, "oneof");
  if (KindOf(host, oneof) == PosKind::kArray) {
    const int32_t count = CountOf(host, oneof);
    for (int32_t i = 0; i < count; ++i) {
      const POSObject element = ElementOf(host, oneof, i);
      if (KindOf(host, element) == PosKind::kNumber) {
        type.oneof.push_back(JsonNumber(NumberOf(host, element)));
        type.numericOneof = true;
      } else if (KindOf(host, element) == PosKind::kString) {
        type.oneof.push_back(StringOf(host, element));
      }
    }
  }
  type.memberTypes =
      Names(host, ValueOf(host, description, "membertype"), &type.eachMember);
  // Required members must be added before optional ones: in the opposite order, a name listed in
  // both would be kept as optional.
  AddMembers(host, ValueOf(host, description, "required"), true, type.members);
  AddMembers(host, ValueOf(host, description, "optional"), false, type.members);
  type.alternatives = Names(host, ValueOf(host, description, "set"));
  return type;
}

}  // namespace

SchemaReference SchemaReference::Read(const HostApi& host,
                                      const char* schemaText) {
  // Keeps the host's objects alive while the loop copies from them; the finished reference holds
  // none of them.
  const ContainerRef schema = ReadSchemaTypes(host, schemaText);
  SchemaReference reference;
  for (const std::string& name : KeysOf(host, schema.get())) {
    reference.types_[name] =
        DescriptionOf(host, name, ValueOf(host, schema.get(), name));
  }
  const auto settings = reference.types_.find(kSettingsType);
  // Asks for the category "dict" as well, which SchemaKeys::Read does not.
  if (settings == reference.types_.end() ||
      settings->second.category != "dict") {
    throw SchemaError("has no dictionary type PDFSettings");
  }
  return reference;
}

const std::vector<SchemaMember>& SchemaReference::Keys() const {
  // Dereferences the lookup without a test, so it may be called only on a reference that came from
  // Read, not on a default-constructed one.
  return types_.find(kSettingsType)->second.members;
}

// The schema's own definition of int or real goes before the built-in meaning, which has no
// constraints. For another undefined name the category stays empty.
TypeDescription SchemaReference::Describe(const std::string& typeName) const {
  const auto found = types_.find(typeName);
  if (found != types_.end()) return found->second;
  TypeDescription type;
  type.name = typeName;
  if (typeName == "int" || typeName == "real") type.category = typeName;
  return type;
}

void SchemaReference::Expand(const std::string& typeName, int level,
                             std::vector<std::string>& types) const {
  const TypeDescription type = Describe(typeName);
  if (type.category != "union") {
    // A type reached through several alternatives is kept once, at its first place.
    if (std::find(types.begin(), types.end(), typeName) == types.end()) {
      types.push_back(typeName);
    }
    return;
  }
  if (level >= kMaxUnionLevels) return;
  for (const std::string& alternative : type.alternatives) {
    Expand(alternative, level + 1, types);
  }
}

// Keeps the set of types possible so far and narrows it at each step. Suppose member M is a union
// of a string type and an array with member types int and real: for the path M, 1 the first step
// gives the union, the second expands it, drops the string type and finds real. An empty path
// gives PDFSettings, and a union at the end of the path is returned unexpanded.
std::vector<std::string> SchemaReference::TypesAt(
    const std::vector<KeyStep>& path) const {
  std::vector<std::string> current = {kSettingsType};
  for (const KeyStep& step : path) {
    std::vector<std::string> candidates;
    for (const std::string& name : current) Expand(name, 0, candidates);
    std::vector<std::string> next;
    for (const std::string& name : candidates) {
      const TypeDescription type = Describe(name);
      std::string found;
      if (step.IsIndex() && type.category == "array") {
        // With one type for every member the index does not matter; otherwise it must fall within
        // the listed positions.
        if (type.eachMember && !type.memberTypes.empty()) {
          found = type.memberTypes.front();
        } else if (static_cast<std::size_t>(step.index) <
                   type.memberTypes.size()) {
          found = type.memberTypes[step.index];
        }
      } else if (!step.IsIndex() && type.category == "dict") {
        for (const SchemaMember& member : type.members) {
          if (member.name == step.member) found = member.type;
        }
      }
      // Nothing found means that this alternative has no such step, so it drops out while the
      // others go on.
      if (!found.empty() &&
          std::find(next.begin(), next.end(), found) == next.end()) {
        next.push_back(found);
      }
    }
    current = std::move(next);
    // Once no type is left, no later step can find one; the empty result says that the schema does
    // not describe this path.
    if (current.empty()) break;
  }
  return current;
}

}  // namespace pdfcli
