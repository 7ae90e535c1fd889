/*
 * Turns the schema text into the JSON that describes the page's form. SchemaForm parses the text,
 * has FormReader::Field describe the type PDFSettings, and spreads that type's members over
 * fields, words and groups. Field looks a type name up in the schema and picks a control by its
 * category; Array, Dict and Union call it again for the types they contain, one level deeper each
 * time. The result is a tree in which a named type is written out at each place that uses it.
 */
#include "web/schema_form.h"

#include <map>
#include <string>
#include <vector>

#include "component/host_refs.h"
#include "component/pos_values.h"
#include "schema/key_words.h"
#include "schema/schema_keys.h"
#include "web/key_groups.h"

namespace pdfcli {
namespace {

using Json = nlohmann::ordered_json;

// Counts nested calls of Field, not dictionaries alone: an array position, a list's item and a
// union's alternative take one level each. PDFSettings is level 0, so level 16 is still described
// and level 17 is cut off. Without the limit, a type that contains itself would recurse without
// end.
constexpr int kMaxLevels = 16;

class FormReader {
 public:
  FormReader(const HostApi& host, POSObject schema)
      : host_(host), schema_(schema) {}

  // Sets "control" on every path. Union relies on this, since it reads the key through a const
  // object, where nlohmann's operator[] requires the key to exist.
  Json Field(const std::string& type, int level) const {
    Json field;
    field["type"] = type;
    const POSObject description = ValueOf(host_, schema_, type);
    if (level > kMaxLevels) {
      field["control"] = "joboptions";
      return field;
    }
    // int and real work as type names without an entry in the schema. If the schema does define
    // one of them, its entry is read below like that of another type.
    if (description == nullptr && (type == "int" || type == "real")) {
      field["control"] = "number";
      field["integer"] = type == "int";
      return field;
    }
    if (KindOf(host_, description) != PosKind::kDict) {
      field["control"] = "joboptions";
      return field;
    }
    const std::string category = Text(ValueOf(host_, description, "category"));
    if (category == "int" || category == "real") {
      Number(description, category == "int", field);
    } else if (category == "string") {
      const std::vector<Json> options = Options(description, PosKind::kString);
      // Only these two strings in this order make a checkbox; [false true] becomes a select.
      if (options.size() == 2 && options[0] == "true" &&
          options[1] == "false") {
        field["control"] = "checkbox";
      } else if (!options.empty()) {
        field["control"] = "select";
        field["options"] = options;
      } else {
        field["control"] = "name";
      }
    } else if (category == "bindata") {
      field["control"] = "string";
      field["types"] = Options(description, PosKind::kString);
    } else if (category == "array") {
      Array(description, level, field);
    } else if (category == "dict") {
      Dict(type, description, level, field);
    } else if (category == "union") {
      Union(description, level, field);
    } else {
      field["control"] = "joboptions";
    }
    return field;
  }

  // {"label", "description", "unit"} of a member of the dictionary type,
  // or null.
  static Json WordsJson(const std::string& dictType, const std::string& key) {
    // Looked up under the type that holds the key, so the same key can have different words in two
    // dictionaries.
    const Words* words = KeyWords::Standard().Of(dictType, key);
    if (words == nullptr) return nullptr;
    Json json = {{"label", words->label}, {"description", words->description}};
    if (!words->unit.empty()) json["unit"] = words->unit;
    return json;
  }

 private:
  std::string Text(POSObject value) const {
    return KindOf(host_, value) == PosKind::kString ? StringOf(host_, value)
                                                    : std::string();
  }

  // Collects the entries of oneof that have the wanted kind, in schema order, and skips the
  // others. The result is empty both when there is no such array and when no entry fits; Number
  // and the string case then choose a control without options.
  std::vector<Json> Options(POSObject description, PosKind kind) const {
    std::vector<Json> options;
    const POSObject oneof = ValueOf(host_, description, "oneof");
    if (KindOf(host_, oneof) != PosKind::kArray) return options;
    for (int32_t i = 0; i < CountOf(host_, oneof); ++i) {
      const POSObject option = ElementOf(host_, oneof, i);
      const PosKind optionKind = KindOf(host_, option);
      if (optionKind == PosKind::kNumber && kind == PosKind::kNumber) {
        options.emplace_back(NumberOf(host_, option));
      } else if (optionKind == PosKind::kString && kind == PosKind::kString) {
        options.emplace_back(StringOf(host_, option));
      }
    }
    return options;
  }

  void Number(POSObject description, bool integer, Json& field) const {
    const std::vector<Json> options = Options(description, PosKind::kNumber);
    // A fixed set of numbers wins over bounds: min, max and minexcl are not read when there are
    // options.
    if (!options.empty()) {
      field["control"] = "select";
      field["numeric"] = true;
      field["options"] = options;
      return;
    }
    field["control"] = "number";
    field["integer"] = integer;
    for (const char* bound : {"min", "max", "minexcl"}) {
      const POSObject value = ValueOf(host_, description, bound);
      // A bound that is missing or not a number leaves its key out of the field instead of giving
      // it a default.
      if (KindOf(host_, value) == PosKind::kNumber) {
        field[bound] = NumberOf(host_, value);
      }
    }
  }

  void Array(POSObject description, int level, Json& field) const {
    const POSObject members = ValueOf(host_, description, "membertype");
    const PosKind kind = KindOf(host_, members);
    // The kind of membertype decides: [int real] gives an array with two items, one field for each
    // position, while the string int gives a list whose single item field serves all its elements.
    if (kind == PosKind::kArray) {
      field["control"] = "array";
      field["items"] = Json::array();
      for (int32_t i = 0; i < CountOf(host_, members); ++i) {
        field["items"].push_back(
            Field(Text(ElementOf(host_, members, i)), level + 1));
      }
    } else if (kind == PosKind::kString) {
      field["control"] = "list";
      field["item"] = Field(StringOf(host_, members), level + 1);
    } else {
      field["control"] = "joboptions";
    }
  }

  // A union of one alternative is that alternative; a union of
  // dictionaries is one dictionary of all their members (the first
  // alternative's field for a name that several have), with the
  // alternatives in order, so that a value is shown with the members of
  // the first alternative that has all its keys.
  void Union(POSObject description, int level, Json& field) const {
    // For example, alternatives with the members {x, y} and {y, z} give the members x, y, z, with
    // y described as in the first, while "alternatives" keeps {x, y} and {y, z} apart.
    std::vector<std::string> alternatives;
    const POSObject set = ValueOf(host_, description, "set");
    for (int32_t i = 0;
         KindOf(host_, set) == PosKind::kArray && i < CountOf(host_, set);
         ++i) {
      alternatives.push_back(Text(ElementOf(host_, set, i)));
    }
    if (alternatives.size() == 1) {
      // The call replaces the whole field, its type included, so the union's own name is put back
      // afterwards. The words of the members still come from the alternative, because Dict was
      // given that name.
      const std::string type = field["type"];
      field = Field(alternatives.front(), level + 1);
      field["type"] = type;
      return;
    }
    Json members = Json::array();
    Json choices = Json::array();
    for (const std::string& alternative : alternatives) {
      const Json made = Field(alternative, level + 1);
      // One alternative that is not a dictionary, or that the level limit cut off, turns the whole
      // union into joboptions text. The members gathered so far are local and are dropped, so the
      // field never holds half a union.
      if (made["control"] != "dict") {
        field["control"] = "joboptions";
        return;
      }
      for (const Json& member : made["members"]) {
        bool listed = false;
        for (const Json& known : members)
          listed |= known["key"] == member["key"];
        if (!listed) members.push_back(member);
      }
      choices.push_back({{"type", alternative}, {"members", made["members"]}});
    }
    field["control"] = "dict";
    field["members"] = members;
    field["alternatives"] = choices;
  }

  void Dict(const std::string& type, POSObject description, int level,
            Json& field) const {
    field["control"] = "dict";
    field["members"] = Json::array();
    std::map<std::string, bool> listed;
    // The order of the two parts matters: a key that stands in both is met first under "required",
    // is listed once, and keeps the field and the flag from there.
    for (const char* part : {"required", "optional"}) {
      const POSObject members = ValueOf(host_, description, part);
      if (KindOf(host_, members) != PosKind::kDict) continue;
      const bool required = std::string(part) == "required";
      for (const std::string& key : KeysOf(host_, members)) {
        if (listed.count(key) != 0) continue;  // required wins
        listed[key] = required;
        Json member = {
            {"key", key},
            {"required", required},
            {"field", Field(Text(ValueOf(host_, members, key)), level + 1)}};
        const Json words = WordsJson(type, key);
        if (!words.is_null()) member["words"] = words;
        field["members"].push_back(std::move(member));
      }
    }
  }

  // The host is held by reference and the schema as a plain handle, so a reader must not outlive
  // the ContainerRef that SchemaForm keeps for it.
  const HostApi& host_;
  POSObject schema_;
};

}  // namespace

Json SchemaForm(const HostApi& host, const char* schemaText) {
  const char* message = nullptr;
  POSObject made = host.statics.CreateFromText(schemaText, &message);
  if (made == nullptr) {
    throw SchemaError(std::string("cannot be read: ") +
                      (message != nullptr ? message : "no reason given"));
  }
  const ContainerRef schema = ContainerRef::Retain(host, made);
  if (KindOf(host, schema.get()) != PosKind::kDict ||
      KindOf(host, ValueOf(host, schema.get(), "PDFSettings")) !=
          PosKind::kDict) {
    throw SchemaError("has no dictionary type PDFSettings");
  }
  const FormReader reader(host, schema.get());
  const Json settings = reader.Field("PDFSettings", 0);
  std::map<std::string, std::vector<std::string>> byGroup;
  Json form;
  form["fields"] = Json::object();
  form["words"] = Json::object();
  for (const Json& member : settings["members"]) {
    const std::string key = member["key"];
    byGroup[GroupOf(key)].push_back(key);
    form["fields"][key] = member["field"];
    if (member.contains("words")) form["words"][key] = member["words"];
  }
  form["groups"] = Json::array();
  // KeyGroups sets the order of the groups, and the keys within one keep the schema's member
  // order. byGroup itself is sorted by name and serves only for the lookup.
  for (const std::string& group : KeyGroups()) {
    if (byGroup.count(group) == 0) continue;
    form["groups"].push_back({{"name", group}, {"keys", byGroup[group]}});
  }
  return form;
}

}  // namespace pdfcli
