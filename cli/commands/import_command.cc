// pdfsettings import JSON OUT [--force] [--allow-unknown] [--allow-invalid]
// [--schema FILE]: writes the settings of a JSON document (show --json's
// form) to a new settings file, through the component's Write, when they
// are valid.
#include <optional>
#include <string>

#include "commands/write_options.h"
#include "input/json_input.h"
#include "input/settings_source.h"
#include "json/json_settings_reader.h"
#include "program/command.h"
#include "schema/schema_source.h"
#include "settings/imported_settings_file.h"
#include "settings/settings_check.h"
#include "settings/validation_report.h"

namespace pdfcli {
namespace {

// Turns the JSON into a dictionary, the dictionary into a settings container, checks the container
// and only then writes it. Run hands these steps to RunWrite as a callback; the WriteResult that
// RunWrite passes in carries a refusal or the outcome of the write back to it.
class ImportCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command
        .add_option("JSON", json_,
                    "the settings as JSON, as show --json prints them; - for "
                    "standard input")
        ->required();
    command
        .add_option("OUT", out_,
                    "the settings file to write; - prints the settings on "
                    "standard output")
        ->required();
    command.add_flag("--force", force_, "replace OUT when it exists");
    command.add_flag("--allow-unknown", allowUnknown_,
                     "accept keys that the schema does not know");
    command.add_flag("--allow-invalid", allowInvalid_,
                     "write settings that fail validation (for conversions)");
    command
        .add_option("--schema", schemaFile_,
                    "validate against the schema text in FILE")
        ->type_name("FILE");
    // The options held in WriteOptions are registered here. Its json member is the output flag,
    // whereas json_ in this class is the name of the input document.
    options_.Add(command);
    command.footer(
        "Reads settings in the JSON form of show --json (the README has the\n"
        "table) and writes them to OUT in the component's layout:\n"
#if defined(_WIN32)
        "  pdfsettings show --json a.joboptions > a.json\n"
        "  (change a.json, then)  pdfsettings import a.json b.joboptions\n"
#else
        "  pdfsettings show --json a.joboptions | jq '.Binding = \"Right\"' "
        "\\\n"
        "    | pdfsettings import - b.joboptions\n"
#endif
        "An OUT of - writes no file: the settings are printed on standard\n"
        "output as the component writes them (as 'show' prints a file).\n"
        "Refused, naming the JSON path: text that is not JSON, a member\n"
        "given twice, nesting deeper than 256 levels, null, a string that is\n"
        "no name where a name is needed, a typed object of an unknown type.\n"
        "The settings are validated as set validates them: keys the schema\n"
        "does not know and failures are printed and nothing is written (exit\n"
        "1), unless --allow-unknown and --allow-invalid are given. An\n"
        "existing OUT is not replaced (exit 2) unless --force is given.\n"
        "A new OUT is written beside its name and moved there in one step\n"
        "that replaces nothing; with --force an existing OUT is replaced as\n"
        "set replaces a file, under the folder's lock; settings the same as\n"
        "OUT's already write nothing.\n"
        "--dry-run writes nothing and prints what would change as 'diff'\n"
        "prints it (every key added for a new OUT); --json prints the result\n"
        "as JSON (the README's write results); --backup keeps a replaced OUT\n"
        "as OUT.~N~.");
  }

  int Run(CommandContext& context) override {
    return RunWrite(context, options_, out_, [&](WriteResult& result) {
      return Import(context, result);
    });
  }

 private:
  int Import(CommandContext& context, WriteResult& outcome) {
    // The constant for standard input also serves for OUT, where the same name means standard
    // output.
    const bool toStandardOutput = out_ == kStandardInput;
    // Options that make no sense without an output file are refused before any input is read.
    if (toStandardOutput) options_.RefuseForStandardOutput("an OUT of");
    // An existing OUT is refused before the JSON is read, so the user learns of it at once. This
    // test does not settle the matter, as a file may appear later; force_ is therefore also passed
    // to WriteImportedSettings.
    if (!toStandardOutput && !force_ && PathExists(out_)) {
      throw Failure(Shown(out_) +
                    " exists; give --force to replace it, or another OUT.");
    }
    // Both JSON and --schema accept standard input, which can be read through only once, so the
    // pair is checked before either is opened.
    CheckStandardInputOnce({json_, schemaFile_.value_or("")});
    Session& session = context.session();
    // Built as the JSON is read; the refusal of a value waits until the
    // text is read and the schema found, as it would after a whole tree.
    ContainerRef dict;
    JsonSettings read =
        ReadJsonSettingsInput(session.host(), json_, "the JSON settings");
    const std::string schema = SchemaText(schemaFile_);
    try {
      dict = read.Take();
    } catch (const JsonValueError& refusal) {
      // The exception's text continues this sentence after the document's name, so it has to read
      // as a predicate and not as a sentence of its own.
      throw Failure("the JSON settings " + Shown(json_) + " " + refusal.what() +
                    "; nothing was written.");
    }
    const ContainerRef settings =
        session.settings().NewFromDict(dict.get(), schema.c_str());
    // This reference to the dictionary is given up as soon as the container exists; every later
    // step reaches the settings through the container.
    dict = ContainerRef();
    ValidationResult result;
    try {
      // A validation that could not be carried out becomes a Failure naming the document, which
      // keeps it apart from settings that were validated and found wanting.
      result = Check(session, settings.get(), schema);
    } catch (const ProcedureFailure& failure) {
      throw Failure("cannot validate the settings of " + Shown(json_) + ": " +
                    failure.what());
    }
    // Check leaves a list empty when its --allow option is given, so the two options need no
    // second test here: whatever is in either list blocks the write.
    if (!result.failures.empty() || !result.unknownKeys.empty()) {
      // The findings are stored before the --json return, because in that mode nothing is printed
      // here and the outcome is the only way they leave this method.
      outcome.validation = result;
      if (options_.json) return kExitNegative;
      // With an OUT of - standard output is reserved for the settings text, so the report moves to
      // standard error.
      PrintValidation(toStandardOutput ? context.err : context.out,
                      json_ == kStandardInput ? "standard input" : json_,
                      result);
      // Failures take precedence in the closing message. With one failure and two unknown keys it
      // names --allow-invalid; a second run with just that option is then refused for the unknown
      // keys and names --allow-unknown.
      context.err << "pdfsettings: "
                  << (result.failures.empty()
                          ? "the settings hold keys the schema does not know "
                            "(give --allow-unknown to write them all the "
                            "same)"
                          : "the settings are not valid (give "
                            "--allow-invalid to write them all the same)")
                  << "; nothing was written\n";
      return kExitNegative;
    }
    // Standard output is served after the check, so invalid settings are refused there just as
    // they are for a file.
    if (toStandardOutput) {
      PrintSettingsText(context, session, settings);
      return kExitOk;
    }
    WriteImportedSettings(session, settings, out_, force_, schema,
                          options_.mode(), outcome);
    return kExitOk;
  }

  // The failures (unless allowed) and unknown keys (unless allowed).
  ValidationResult Check(Session& session, KOBContainer settings,
                         const std::string& schema) const {
    ValidationResult result;
    // With --allow-invalid the validation is not run at all, so neither its failures nor an error
    // in running it can stop the import.
    if (!allowInvalid_) result.failures = FailuresOfSettings(session, settings);
    if (!allowUnknown_) {
      // Unknown keys are judged against the same schema text that the container was made with, not
      // against a separately chosen one.
      const SchemaKeys keys =
          ReadSchemaKeysOf(session.host(), schema, schemaFile_);
      for (const std::string& key : keys.UnknownIn(
               session.host(), session.settings().GetSettings(settings))) {
        result.AddUnknownKey(key, keys);
      }
      // Set whenever unknown keys are being refused, even if none were found; it records the rule
      // in force, not a finding.
      result.unknownRefused = true;
    }
    return result;
  }

  std::string json_;
  std::string out_;
  bool force_ = false;
  bool allowUnknown_ = false;
  bool allowInvalid_ = false;
  std::optional<std::string> schemaFile_;
  WriteOptions options_;
};

PDFCLI_REGISTER_COMMAND(ImportCommand, "import",
                        "write the settings of a JSON document to a file", 135)

}  // namespace
}  // namespace pdfcli
