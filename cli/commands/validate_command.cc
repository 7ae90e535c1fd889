// pdfsettings validate [--schema FILE] [--json] FILE...: validates each file
// against the standard schema or the given one; exit 0 when all are valid,
// 1 when any is invalid, 2 when any could not be read or validated.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "input/settings_source.h"
#include "json/value_json.h"
#include "program/command.h"
#include "schema/schema_source.h"
#include "settings/reader_warnings.h"
#include "settings/settings_check.h"
#include "settings/validation_report.h"

namespace pdfcli {
namespace {

// Validates a list of settings files against one schema and reports on each, as text while it goes
// or as one JSON array at the end. Run reads the schema text and its keys once, then opens and
// checks the files in turn. A failure inside the loop belongs to its file and does not stop the
// others, and the exit code keeps the worst outcome so far. A schema that cannot be read at all
// ends the run before any file is opened.
class ValidateCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command
        .add_option("--schema", schemaFile_,
                    "validate against the schema text in FILE "
                    "(- for standard input)")
        ->type_name("FILE");
    command.add_flag("--json", json_, "print the results as a JSON array");
    command
        .add_option("FILE", files_, "the settings files; - for standard input")
        ->required();
    command.footer(
        "Validates each file against the standard schema, or the one given\n"
        "with --schema, and prints for each\n"
        "  FILE: valid\n"
        "or\n"
        "  FILE: N problems\n"
        "    KEY: MESSAGE                   (one line a problem)\n"
        "and, when the file has keys the schema does not know (validation\n"
        "ignores them), a line naming them. Then a warning line for each\n"
        "entry the component's reader drops (a string never closed, a name\n"
        "too long), text it passes over, a key given twice, and a hex string\n"
        "holding other bytes than hex digits, with line and column, and for\n"
        "a file that holds no settings at all (these do not make it invalid):\n"
        "the first 20 of a file, then how many more (--json has them all).\n"
        "Each problem says what the value is and what is allowed; a KEY's\n"
        "array positions count in the file.\n"
        "With --json, an array of {\"file\", \"valid\", \"failures\":\n"
        "[{\"Key\", \"ErrorMsg\", \"FileKey\", \"Message\"}, ...] (the\n"
        "component's key and message, and the program's), \"unknown_keys\":\n"
        "[...], \"warnings\":\n"
        "[{\"line\", \"column\", \"message\"}, ...]}, with \"error\" in place "
        "of\n"
        "the failures for a file that could not be read or validated.\n"
        "Exit 0 when all are valid, 1 when any is invalid, 2 when any could\n"
        "not be read or validated (2 wins over 1).");
  }

  int Run(CommandContext& context) override {
    std::vector<std::string> inputs = files_;
    if (schemaFile_) inputs.push_back(*schemaFile_);
    // Standard input may be named only once, be it for the schema or for a file. This stands
    // outside the try below, so such a misuse is thrown even with --json and no array is printed.
    CheckStandardInputOnce(inputs);
    std::string schema;
    try {
      schema = SchemaText(schemaFile_);
    } catch (const CommandError& error) {
      // Without --json the error simply goes on to the caller. With it the output must still be an
      // array, so the error is written out here and its exit code returned.
      if (!json_) throw;
      // Every file gets its entry: none could be validated.
      nlohmann::ordered_json results = nlohmann::ordered_json::array();
      for (const std::string& file : files_) {
        results.push_back(ValidationErrorJson(file, error.what()));
      }
      context.out << JsonText(results) << "\n";
      context.err << "pdfsettings: " << error.what() << "\n";
      return error.exitCode();
    }
    Session& session = context.session();
    std::optional<SchemaKeys> keys;
    std::string schemaProblem;
    try {
      // A schema whose keys cannot be read does not end the command: keys stays empty, the reason
      // is kept, and each file that can be opened reports it in the loop below.
      keys = SchemaKeys::Read(session.host(), schema.c_str());
    } catch (const SchemaError& error) {
      schemaProblem = error.what();
    }
    int exitCode = kExitOk;
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    for (const std::string& file : files_) {
      try {
        const SettingsWithWarnings opened =
            OpenWithWarnings(session, file, schema);
        const ContainerRef& settings = opened.settings;
        ValidationResult result;
        try {
          result = CheckSettings(session, settings.get(),
                                 keys ? &*keys : nullptr, schema);
        } catch (const ProcedureFailure& failure) {
          // Without keys the schema's own problem is told in place of the procedure's message, as
          // it says more about what to mend.
          throw Failure("cannot validate " + Shown(file) + ": " +
                        (keys ? std::string(failure.what())
                              : SchemaName() + " " + schemaProblem));
        }
        result.warnings = opened.warnings;
        // Tested only after the file was opened, so a file that cannot be read reports its own
        // trouble instead. Without keys no file counts as validated, even when CheckSettings
        // returned a result.
        if (!keys) {
          throw Failure("cannot validate " + Shown(file) + ": " + SchemaName() +
                        " " + schemaProblem);
        }
        if (!result.failures.empty()) {
          // The larger code wins: an invalid file, an unreadable one and another invalid one give
          // 1, 2 and 2 in turn.
          exitCode = std::max<int>(exitCode, kExitNegative);
        }
        if (json_) {
          results.push_back(ValidationJson(file, result));
        } else {
          PrintValidation(context.out, file, result);
        }
      } catch (const std::exception& error) {
        // One file that cannot be read or validated does not stop the rest.
        context.err << "pdfsettings: " << error.what() << "\n";
        exitCode = kExitError;
        // Each file adds its entry either here or after its check, so the array follows the order
        // of the command line.
        if (json_) results.push_back(ValidationErrorJson(file, error.what()));
      }
    }
    if (json_) context.out << JsonText(results) << "\n";
    return exitCode;
  }

 private:
  std::string SchemaName() const { return pdfcli::SchemaName(schemaFile_); }

  std::optional<std::string> schemaFile_;
  bool json_ = false;
  std::vector<std::string> files_;
};

PDFCLI_REGISTER_COMMAND(ValidateCommand, "validate",
                        "check settings files against the schema", 120)

}  // namespace
}  // namespace pdfcli
