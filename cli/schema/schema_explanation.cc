/*
 * Turns a schema text into what can be told about its types, as prose or as JSON.
 * LoadSchemaExplanation reads the text once into a SchemaReference and hands it to the host
 * library a second time to shape the standard defaults. The writers need no host after that, since
 * they work from the copied TypeDescription. kChecks feeds CheckText and WriteTypeJson but not
 * TypeSummary, whose line gives the schema's own constraints even for a type that the component
 * checks itself.
 */
#include "schema/schema_explanation.h"

#include "input/settings_source.h"
#include "json/value_json.h"
#include "pdfsettings/standard_settings.h"
#include "pdfsettings/standard_texts.h"
#include "schema/schema_source.h"

namespace pdfcli {
namespace {

// One row of kChecks. The type name is the lookup key, and the other fields are shown as they
// stand, so none of them takes part in a validation here.
struct ComponentCheck {
  const char* type;
  const char* procedure;
  // Both readers walk all six slots without a null test, so a row with fewer values would need a
  // different loop. The texts go into JSON unquoted and must therefore be valid JSON numbers.
  const char* allowed[6];
  const char* rule;
};

// The checks the component registers for two types of the schema; each
// replaces that type's kind and constraints.
constexpr ComponentCheck kChecks[] = {
    {"CompatibilityLevelParams",
     "CheckCompatibilityLevel",
     {"1.2", "1.3", "1.4", "1.5", "1.6", "1.7"},
     "a number that, rounded to single precision, equals the single-"
     "precision value of one of these (so 1.2000001 passes, 1.25 fails), or "
     "equals one of them exactly"},
    {"ImageDepthParams",
     "CheckImageDepth",
     {"-1", "1", "2", "4", "8", "16"},
     "a number equal to one of these exactly (compared as doubles)"},
};

// Compares by content and points into the constant table, so the result stays valid for the whole
// run. Null means that the schema's own rule stands.
const ComponentCheck* CheckOf(const std::string& typeName) {
  for (const ComponentCheck& check : kChecks) {
    if (typeName == check.type) return &check;
  }
  return nullptr;
}

// Puts the separator before every text but the first: "1.2" and "1.3" give "1.2, 1.3", and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    joined += (i == 0 ? "" : ", ") + texts[i];
  }
  return joined;
}

// Null covers both an empty category and one outside the seven known words; TypeSummary tells the
// two apart.
const char* KindWords(const std::string& category) {
  if (category == "int") return "int (a whole number)";
  if (category == "real") return "real (a finite number)";
  if (category == "string") return "string (a /Name, or true or false)";
  if (category == "bindata") return "bindata (a (string) or a <hex string>)";
  if (category == "array") return "array";
  if (category == "dict") return "dict (a << dictionary >>)";
  if (category == "union") return "union";
  return nullptr;
}

}  // namespace

SchemaExplanation LoadSchemaExplanation(
    Session& session, const std::optional<std::string>& schemaFile) {
  const std::string text = SchemaText(schemaFile);
  const std::string named = SchemaName(schemaFile);
  SchemaExplanation explanation;
  try {
    // The reference is read first, so a malformed schema is reported as such before any defaults
    // are attempted. The error text is a predicate that follows the name, as in "the standard
    // schema is no dictionary of types".
    explanation.schema = SchemaReference::Read(session.host(), text.c_str());
  } catch (const SchemaError& error) {
    throw Failure(named + " " + error.what());
  }
  std::string error;
  explanation.defaults = ContainerRef::Adopt(
      session.host(),
      pdfhost::SettingsFromDefaults(
          text.c_str(), PDFSettingsImpl::StandardDefaultsText, &error));
  // A null result is the failure signal here, and the reason is then taken from error.
  if (!explanation.defaults) {
    throw Failure("cannot shape the standard defaults after " + named + ": " +
                  error);
  }
  return explanation;
}

// Starts with the words for the kind and appends a phrase for each constraint, so the order of the
// blocks below is the order of the sentence. A real with max 10 and minexcl 0 gives "real (a
// finite number), at most 10 (included), above 0 (not included)".
std::string TypeSummary(const TypeDescription& type) {
  const char* kind = KindWords(type.category);
  if (kind == nullptr) {
    return type.category.empty() ? "not defined by the schema"
                                 : "of the unknown category " + type.category;
  }
  std::string text = kind;
  const auto number = [](double value) { return JsonNumber(value); };
  if (type.category == "int" || type.category == "real") {
    // The optionals are tested for presence, not value, so a bound of 0 is still told. minexcl has
    // its own test below because it can stand beside either of the others.
    if (type.min && type.max) {
      text += ", from " + number(*type.min) + " to " + number(*type.max) +
              " (both included)";
    } else if (type.min) {
      text += ", at least " + number(*type.min) + " (included)";
    } else if (type.max) {
      text += ", at most " + number(*type.max) + " (included)";
    }
    if (type.minexcl) {
      text += ", above " + number(*type.minexcl) + " (not included)";
    }
  }
  // For bindata the oneof entries are type names rather than values, hence the different wording
  // and its singular form.
  if (!type.oneof.empty() && type.category != "array" &&
      type.category != "dict" && type.category != "union") {
    text += type.category != "bindata" ? ", one of "
            : type.oneof.size() == 1   ? ", of the type "
                                       : ", of one of the types ";
    text += Joined(type.oneof);
  }
  if (type.category == "array") {
    // A single membertype covers every position and leaves the length open, while a list fixes
    // both the length and the type at each position.
    if (type.eachMember && !type.memberTypes.empty()) {
      text += ", every member of the type " + type.memberTypes.front();
    } else if (!type.memberTypes.empty()) {
      text += " of exactly " + std::to_string(type.memberTypes.size()) +
              " members: " + Joined(type.memberTypes);
    } else {
      text += " of any members";
    }
  }
  if (type.category == "dict") {
    // The count takes in required and optional members alike.
    text += " of " + std::to_string(type.members.size()) +
            " members; others are not allowed";
  }
  if (type.category == "union") {
    text += ": a value of one of " + Joined(type.alternatives) +
            ", tried in this order";
  }
  return text;
}

// For ImageDepthParams the text ends in "(compared as doubles): -1, 1, 2, 4, 8, 16", the allowed
// values following the rule that speaks of "these".
std::string CheckText(const std::string& typeName) {
  const ComponentCheck* check = CheckOf(typeName);
  if (check == nullptr) return {};
  std::vector<std::string> allowed(std::begin(check->allowed),
                                   std::end(check->allowed));
  return std::string("checked by the component itself (") + check->procedure +
         ", in place of the schema's rule): valid is " + check->rule + ": " +
         Joined(allowed);
}

// Writes one complete object, with its keys in a fixed order. Constraints that are absent are left
// out, but the category is written even when unknown, as null.
void WriteTypeJson(JsonWriter& writer, const TypeDescription& type) {
  writer.BeginObject();
  writer.Key("type");
  writer.String(type.name);
  writer.Key("category");
  if (type.category.empty()) {
    writer.Literal("null");
  } else {
    writer.String(type.category);
  }
  for (const auto& [name, bound] :
       {std::pair{"min", type.min}, std::pair{"max", type.max},
        std::pair{"minexcl", type.minexcl}}) {
    // Skips a bound only when the schema has none; a bound of 0 is written.
    if (!bound) continue;
    writer.Key(name);
    writer.Literal(JsonNumber(*bound));
  }
  if (!type.oneof.empty()) {
    writer.Key("oneof");
    writer.BeginArray();
    for (const std::string& value : type.oneof) {
      // Numbers were already made into JSON text when the schema was read, so they go out
      // unquoted.
      if (type.numericOneof) {
        writer.Literal(value);
      } else {
        writer.String(value);
      }
    }
    writer.End();
  }
  if (!type.memberTypes.empty()) {
    writer.Key("membertype");
    // Keeps the schema's distinction: a plain string means every member, whereas an array means
    // one type a position, even when it holds a single name.
    if (type.eachMember) {
      writer.String(type.memberTypes.front());
    } else {
      writer.BeginArray();
      for (const std::string& member : type.memberTypes) writer.String(member);
      writer.End();
    }
  }
  // Tests the category rather than the list, so a dictionary type without members still shows an
  // empty "members" array.
  if (type.category == "dict") {
    writer.Key("members");
    writer.BeginArray();
    for (const SchemaMember& member : type.members) {
      writer.BeginObject();
      writer.Key("name");
      writer.String(JsonName(member.name));
      writer.Key("type");
      writer.String(member.type);
      writer.Key("required");
      writer.Literal(member.required ? "true" : "false");
      writer.End();
    }
    writer.End();
  }
  if (!type.alternatives.empty()) {
    writer.Key("set");
    writer.BeginArray();
    for (const std::string& alternative : type.alternatives) {
      writer.String(alternative);
    }
    writer.End();
  }
  // The component's check is added beside the schema's constraints, which stay in the object
  // although the check replaces them in validation.
  if (const ComponentCheck* check = CheckOf(type.name)) {
    writer.Key("check");
    writer.BeginObject();
    writer.Key("procedure");
    writer.String(check->procedure);
    writer.Key("allowed");
    writer.BeginArray();
    for (const char* value : check->allowed) writer.Literal(value);
    writer.End();
    writer.Key("rule");
    writer.String(check->rule);
    writer.End();
  }
  writer.End();
}

// Opens no object of its own: the caller must have begun one and must end it. An empty label or
// description is written as an empty string; only an empty unit becomes null.
void WriteWordsJson(JsonWriter& writer, const Words& words) {
  writer.Key("label");
  writer.String(words.label);
  writer.Key("description");
  writer.String(words.description);
  writer.Key("unit");
  if (words.unit.empty()) {
    writer.Literal("null");
  } else {
    writer.String(words.unit);
  }
}

}  // namespace pdfcli
