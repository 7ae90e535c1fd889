// pdfsettings apply PATCH FILE... [--schema FILE] [--allow-unknown]: one
// JSON merge patch applied to many settings files, each changed only when
// its own result is valid; one line a file; the exit code is the worst.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/write_options.h"
#include "input/json_input.h"
#include "input/settings_source.h"
#include "program/command.h"
#include "schema/schema_source.h"
#include "settings/settings_merge.h"
#include "settings/validation_report.h"
#include "text/shown_text.h"

namespace pdfcli {
namespace {

// Applies one merge patch to a list of settings files, going through them in the order given.
// Configure binds the arguments to the fields, and Run hands over to ApplyToFiles, which checks
// the arguments and reads the patch and schema before it takes up the first file. Each file then
// gets a MergeRequest of its own, and its outcome or caught error becomes one WriteResult. In text
// mode a file's lines are printed as soon as it is done, while --json holds all results back for a
// single array at the end.
class ApplyCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    // Positionals are filled in the order they are added, so PATCH must come before FILE, whose
    // vector takes all the names that remain.
    command
        .add_option("PATCH", patch_,
                    "the JSON merge patch; - for standard input")
        ->required();
    command.add_option("FILE", files_, "the settings files to change")
        ->required();
    command
        .add_option("--schema", schemaFile_,
                    "validate against the schema text in FILE")
        ->type_name("FILE");
    command.add_flag("--force", force_,
                     "change files even when they hold text that the "
                     "component's reader drops (it is lost)");
    command.add_flag("--allow-unknown", allowUnknown_,
                     "accept new keys that the schema does not know");
    // Refused with a message of its own: each FILE is its own output.
    command.add_option("--output", output_)->group("");
    options_.Add(command);
    command.footer(
        "Applies the merge patch to each FILE as 'set FILE --merge PATCH'\n"
        "does, and prints one line a file:\n"
        "  FILE: changed\n"
        "  FILE: unchanged                (the patch changes nothing there)\n"
        "  FILE: not changed, N problems  (its problems follow, indented)\n"
        "  FILE: not changed: REASON      (it could not be read or written)\n"
        "Each file is read, checked and replaced on its own, so the change\n"
        "is not atomic across files: when one is refused, the others are\n"
        "still changed. Exit 0 when every file was changed or unchanged, 1\n"
        "when one was refused as not valid, 2 when one could not be read or\n"
        "written.\n"
        "--dry-run changes no file and prints, for each file, its line\n"
        "('FILE: would be changed') and what would change as 'diff' prints\n"
        "it. --json prints a JSON array of one result a file (the README's\n"
        "write results); --backup keeps each old file as FILE.~N~.");
  }

  // In JSON mode an error that ends the command still gives an array with one entry per FILE.
  // ApplyToFiles prints its own array only as its last step, so the output never holds two.
  int Run(CommandContext& context) override {
    try {
      return ApplyToFiles(context);
    } catch (const std::exception& error) {
      // Before any file was looked at (the patch, the schema): every file's
      // result has the error.
      if (options_.json) {
        std::vector<WriteResult> results;
        for (const std::string& file : files_)
          results.push_back(ErrorResult(file, error.what()));
        context.out << WriteResultsText(results, true);
      }
      // Rethrown with its type unchanged, so the caller still decides on the message and the exit
      // code.
      throw;
    }
  }

 private:
  int ApplyToFiles(CommandContext& context) {
    if (output_) {
      throw UsageError(
          "apply changes each FILE itself, so --output is not allowed; use "
          "set FILE --merge PATCH --output OUT for one file");
    }
    // The whole list is checked before the loop, so a bad name late in it stops the command while
    // every file is still untouched.
    for (const std::string& file : files_) {
      if (file == kStandardInput) {
        throw UsageError(
            "apply changes each FILE, so no FILE can be - (standard input)");
      }
    }
    CheckStandardInputOnce({patch_, schemaFile_.value_or("")});
    // Read once and shared by pointer with every request; a patch from standard input could not be
    // read again for the second file.
    const JsonNode patch = ReadJsonInput(patch_, "the merge patch");
    const std::string schema = SchemaText(schemaFile_);
    Session& session = context.session();
    // Declared outside the loop because each request's knownKeys points into it. It stays empty
    // with --allow-unknown, and the requests then carry a null pointer.
    std::optional<SchemaKeys> keys;
    if (!allowUnknown_) {
      keys = ReadSchemaKeysOf(session.host(), schema, schemaFile_);
    }
    // Only ever raised: a refused file followed by one that cannot be read takes it from 0 to 1 to
    // 2, and a later success leaves it at 2.
    int worst = kExitOk;
    std::vector<WriteResult> results;
    for (const std::string& file : files_) {
      MergeRequest request;
      request.file = file;
      // The target is the file itself, so the result replaces what was read.
      request.target = file;
      request.patch = &patch;
      request.patchName = "the merge patch " + Shown(patch_);
      request.schemaText = schema;
      request.knownKeys = keys ? &*keys : nullptr;
      request.force = force_;
      request.mode = options_.mode();
      try {
        const MergeOutcome outcome = MergeIntoFile(session, request);
        results.push_back(outcome.write);
        if (!options_.json) {
          Report(context.out, file, outcome, options_.dryRun);
          if (options_.dryRun) context.out << outcome.write.diffText;
        }
        // A refusal comes back as an ordinary outcome, not as an exception, so it has to raise the
        // exit code here.
        if (outcome.kind == MergeOutcome::Kind::kRefused) {
          worst = std::max<int>(worst, kExitNegative);
        }
      } catch (const CommandError& error) {
        NotChanged(context, results, file, error.what());
        worst = std::max(worst, error.exitCode());
      } catch (const ProcedureFailure& failure) {
        NotChanged(context, results, file, failure.what());
        // Unlike a CommandError, this failure is not asked for an exit code, so it counts as
        // kExitError.
        worst = std::max<int>(worst, kExitError);
      }
    }
    if (options_.json) context.out << WriteResultsText(results, true);
    return worst;
  }

  // Records the error as the file's result in both modes, which keeps one result per file, and
  // prints the line only in text mode.
  void NotChanged(CommandContext& context, std::vector<WriteResult>& results,
                  const std::string& file, const std::string& why) const {
    results.push_back(ErrorResult(file, why));
    if (!options_.json) {
      context.out << Printable(file)
                  << ": not changed: " << PrintableMessage(why) << "\n";
    }
  }

  static void Report(std::ostream& out, const std::string& file,
                     const MergeOutcome& outcome, bool dryRun) {
    switch (outcome.kind) {
      case MergeOutcome::Kind::kWritten:
        out << Printable(file)
            << (dryRun ? ": would be changed\n" : ": changed\n");
        return;
      case MergeOutcome::Kind::kUnchanged:
        out << Printable(file) << ": unchanged\n";
        return;
      case MergeOutcome::Kind::kRefused: {
        // validate's lines, behind a first line of our own.
        std::ostringstream lines;
        PrintValidation(lines, file, outcome.result, &outcome.before);
        const std::string text = lines.str();
        const std::size_t count = outcome.result.failures.size();
        out << Printable(file) << ": not changed, ";
        // A refusal without validation failures comes from keys outside the schema, so "0
        // problems" would mislead.
        if (count == 0) {
          out << "it would hold keys the schema does not know\n";
        } else {
          out << count << (count == 1 ? " problem\n" : " problems\n");
        }
        // Drops the first line of the validation text, which the line above replaces: "a\nb\n" has
        // its first newline at 1, so the copy starts at 2 and gives "b\n".
        out << text.substr(text.find('\n') + 1);
        return;
      }
    }
  }

  std::string patch_;
  std::vector<std::string> files_;
  std::optional<std::string> schemaFile_;
  // Filled only so that ApplyToFiles can refuse it; no request uses its value.
  std::optional<std::string> output_;
  bool allowUnknown_ = false;
  bool force_ = false;
  WriteOptions options_;
};

PDFCLI_REGISTER_COMMAND(ApplyCommand, "apply",
                        "apply one JSON merge patch to many settings files",
                        137)

}  // namespace
}  // namespace pdfcli
