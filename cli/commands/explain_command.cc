// pdfsettings explain KEY [--json] [--schema FILE]: what the schema says of
// a key or a nested path, with its standard default.
#include <optional>
#include <string>
#include <vector>

#include "component/key_path.h"
#include "joboptions/value_text.h"
#include "json/value_json.h"
#include "program/command.h"
#include "schema/key_words.h"
#include "schema/schema_explanation.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

class ExplainCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command
        .add_option("KEY", key_,
                    "a key, or a path to a nested value as in get "
                    "(ColorImageDict/QFactor, ColorImageDict/HSamples[0])")
        ->required();
    command.add_flag("--json", json_, "print the explanation as JSON");
    command
        .add_option("--schema", schemaFile_,
                    "explain the key in the schema text in FILE (- for "
                    "standard input)")
        ->type_name("FILE");
    command.footer(
        "Prints the key's label, what it does and its unit, then the type\n"
        "the schema gives KEY: its kind, its range with its\n"
        "bounds and whether they are included, its allowed values, a\n"
        "dictionary's members, a union's alternatives, the check the\n"
        "component makes itself where it makes one, and the standard\n"
        "default. With --json: {\"key\", \"label\", \"description\",\n"
        "\"unit\" (null when it has none), \"types\": [{\"type\", "
        "\"category\",\n"
        "\"min\", \"max\", \"minexcl\", \"oneof\", \"membertype\", "
        "\"members\",\n"
        "\"set\", \"check\"}], \"default\"}, those that apply. Exit 1 when "
        "the\n"
        "schema has no such key.");
  }

  int Run(CommandContext& context) override {
    const std::vector<KeyStep> path = KeyPathArgument(key_);
    Session& session = context.session();
    const HostApi& host = session.host();
    const SchemaExplanation explanation =
        LoadSchemaExplanation(session, schemaFile_);
    const std::vector<std::string> types = explanation.schema.TypesAt(path);
    if (types.empty()) {
      context.err << "pdfsettings: the schema has no key "
                  << WithReplacements(key_)
                  << "; 'pdfsettings keys' lists the keys it has\n";
      return kExitNegative;
    }
    const POSObject value = ValueAtPath(host, explanation.defaults.get(), path);
    const Words* words = KeyWords::Standard().At(explanation.schema, path);
    if (json_) {
      JsonWriter writer;
      writer.BeginObject();
      writer.Key("key");
      writer.String(WithReplacements(key_));
      if (words != nullptr) WriteWordsJson(writer, *words);
      writer.Key("types");
      writer.BeginArray();
      for (const std::string& type : types) {
        WriteTypeJson(writer, explanation.schema.Describe(type));
      }
      writer.End();
      if (value != nullptr) {
        writer.Key("default");
        WriteValueJson(writer, host, value);
      }
      writer.End();
      context.out << writer.Text();
      return kExitOk;
    }
    context.out << WithReplacements(key_)
                << (words != nullptr ? ": " + words->label : std::string())
                << "\n";
    if (words != nullptr) {
      context.out << "  " << words->description << "\n";
      if (!words->unit.empty()) {
        context.out << "  unit: " << words->unit << "\n";
      }
    }
    for (const std::string& name : types) {
      Print(context.out, explanation.schema, explanation.schema.Describe(name));
    }
    context.out << "  default: "
                << (value != nullptr ? ValueText(host, value)
                                     : std::string("none (the standard "
                                                   "defaults do not set it)"))
                << "\n";
    return kExitOk;
  }

 private:
  // Goes one level down: members and alternatives get the summary of their type, but what those
  // types contain is not followed, so types that refer to each other cannot make this run without
  // end.
  static void Print(std::ostream& out, const SchemaReference& schema,
                    const TypeDescription& type) {
    out << "  type " << type.name << ": " << TypeSummary(type) << "\n";
    const std::string check = CheckText(type.name);
    if (!check.empty()) out << "    " << check << "\n";
    for (const SchemaMember& member : type.members) {
      out << "    " << (member.required ? "required " : "optional ")
          << JsonName(member.name) << ": " << member.type << ", "
          << TypeSummary(schema.Describe(member.type)) << "\n";
    }
    for (const std::string& alternative : type.alternatives) {
      out << "    alternative " << alternative << ": "
          << TypeSummary(schema.Describe(alternative)) << "\n";
    }
  }

  std::string key_;
  bool json_ = false;
  std::optional<std::string> schemaFile_;
};

PDFCLI_REGISTER_COMMAND(ExplainCommand, "explain",
                        "tell what the schema says of a key", 170)

}  // namespace
}  // namespace pdfcli
