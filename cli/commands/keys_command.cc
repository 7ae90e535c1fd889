// pdfsettings keys [--json] [--schema FILE]: the keys a settings file may
// hold, each with its kind, its type and its standard default, from the
// program's reading of the schema.
#include <algorithm>
#include <optional>
#include <string>

#include "component/pos_values.h"
#include "joboptions/value_text.h"
#include "json/value_json.h"
#include "program/command.h"
#include "schema/key_words.h"
#include "schema/schema_explanation.h"

namespace pdfcli {
namespace {

// Loads the schema's explanation once and walks its keys in schema order for either form. The JSON
// form streams objects as it goes, while the table needs a first pass to size the name column.
class KeysCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command.add_flag("--json", json_, "print the keys as JSON");
    command
        .add_option("--schema", schemaFile_,
                    "list the keys of the schema text in FILE (- for "
                    "standard input)")
        ->type_name("FILE");
    command.footer(
        "Prints one key a line, the key first, then its kind (the schema's\n"
        "category), its type and its default in the standard defaults, in\n"
        "the schema's order (required keys first):\n"
        "  ColorImageResolution  int  ImageResolutionType  default 150\n"
        "so that 'pdfsettings keys | awk '{print $1}'' gives the key names.\n"
        "With --json: [{\"key\", \"label\", \"description\", \"unit\", "
        "\"kind\",\n\"type\", \"required\", \"default\"}], the unit null "
        "when the key has\nnone, the default in the JSON form of show --json, "
        "left out when there\nis none. 'pdfsettings explain KEY' tells more "
        "of one key.");
  }

  int Run(CommandContext& context) override {
    Session& session = context.session();
    const HostApi& host = session.host();
    const SchemaExplanation explanation =
        LoadSchemaExplanation(session, schemaFile_);
    // A reference into explanation, which must outlive both loops; the default values looked up
    // below are likewise handles into its defaults.
    const std::vector<SchemaMember>& keys = explanation.schema.Keys();
    if (json_) {
      JsonWriter writer;
      writer.BeginArray();
      for (const SchemaMember& key : keys) {
        writer.BeginObject();
        writer.Key("key");
        writer.String(JsonName(key.name));
        // The words are written into the object that is already open, between key and kind, to
        // give the documented member order. A key without words simply lacks those members.
        if (const Words* words =
                KeyWords::Standard().Of("PDFSettings", key.name)) {
          WriteWordsJson(writer, *words);
        }
        writer.Key("kind");
        writer.String(explanation.schema.Describe(key.type).category);
        writer.Key("type");
        writer.String(key.type);
        writer.Key("required");
        writer.Literal(key.required ? "true" : "false");
        const POSObject value =
            ValueOf(host, explanation.defaults.get(), key.name);
        // A missing default leaves the member out instead of writing null, so a reader tests for
        // its presence.
        if (value != nullptr) {
          writer.Key("default");
          WriteValueJson(writer, host, value);
        }
        writer.End();
      }
      writer.End();
      context.out << writer.Text();
      return kExitOk;
    }
    std::size_t width = 0;
    for (const SchemaMember& key : keys) {
      // Names are measured in the JsonName form, the one printed below. Measuring the raw name
      // could make width smaller than a printed name.
      width = std::max(width, JsonName(key.name).size());
    }
    for (const SchemaMember& key : keys) {
      const std::string name = JsonName(key.name);
      const std::string kind = explanation.schema.Describe(key.type).category;
      const POSObject value =
          ValueOf(host, explanation.defaults.get(), key.name);
      // The width is at least the size of each name, so the unsigned subtraction cannot wrap. With
      // ColorImageResolution (20) as the longest name, Binding (7) gets 20 - 7 + 2 = 15 spaces.
      // Only the name column is aligned; the later fields follow with two spaces between them.
      context.out << name << std::string(width - name.size() + 2, ' ')
                  << (kind.empty() ? "undefined" : kind) << "  " << key.type
                  << (key.required ? "  required" : "") << "  "
                  << (value != nullptr ? "default " + ValueText(host, value)
                                       : std::string("no default"))
                  << "\n";
    }
    return kExitOk;
  }

 private:
  bool json_ = false;
  // Unset means that --schema was not given, and LoadSchemaExplanation receives it in that state.
  std::optional<std::string> schemaFile_;
};

PDFCLI_REGISTER_COMMAND(KeysCommand, "keys",
                        "list the keys a settings file may hold", 160)

}  // namespace
}  // namespace pdfcli
