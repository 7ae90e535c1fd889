// pdfsettings set FILE KEY=VALUE... [--unset KEY]... [--output OUT]
// [--schema FILE] [--allow-unknown]: changes settings and writes them only
// when the result is valid and FILE has not changed on disk since it was
// read; otherwise prints the failures and writes nothing (exit 1).
// --dry-run, --json and --backup as commands/write_options.h says.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/write_options.h"
#include "component/key_path.h"
#include "component/pos_values.h"
#include "input/json_input.h"
#include "input/settings_source.h"
#include "joboptions/joboptions_syntax.h"
#include "joboptions/value_lexer.h"
#include "program/command.h"
#include "schema/schema_source.h"
#include "settings/reader_warnings.h"
#include "settings/settings_check.h"
#include "settings/settings_edit.h"
#include "settings/settings_merge.h"
#include "settings/settings_rewrite.h"
#include "settings/validation_report.h"
#include "settings/value_hint.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

// Changes entries of a settings file, from KEY=VALUE pairs and removals or from a JSON merge
// patch, and lets the result out only when it validates. Run hands Change to the shared write
// routine; Change rejects bad arguments first, then reads schema and values, and builds a callback
// that edits the opened settings and answers whether they may be written. The callback serves both
// targets, a file and standard output, and leaves the editing and validating to Apply. A merge
// patch branches off early into RunMerge, which reports refusals in the same way.
struct Assignment {
  std::string key;  // as given
  std::vector<KeyStep> path;
  std::string valueText;
};

// Splits a key into steps and checks each member name; index steps carry no name and are skipped.
// The flag picks the rule: KeyProblem for a new value, told whether the member stands at the top,
// NameProblem for a removal. An empty problem text means the name is accepted, and the first bad
// one throws.
std::vector<KeyStep> CheckedPath(const std::string& key, bool setting) {
  std::vector<KeyStep> path = KeyPathArgument(key);
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i].IsIndex()) continue;
    // A removal may take out the stored page-device text (KalderData); a
    // new value may not stand there.
    const std::string problem = setting ? KeyProblem(path[i].member, i == 0)
                                        : NameProblem(path[i].member);
    if (problem.empty()) continue;
    // A key of one step is itself the bad member, so it is named once. For a path such as
    // ColorImageDict/QFactor the message gives the whole key and then the member at fault.
    if (path.size() == 1) {
      throw UsageError("the key '" + WithReplacements(key) + "' " + problem);
    }
    throw UsageError("the key '" + WithReplacements(key) + "': its member '" +
                     WithReplacements(path[i].member) + "' " + problem);
  }
  return path;
}

Assignment ParseAssignment(const std::string& pair) {
  // Splits at the first equals sign, so a value may hold more of them: PDFXRegistryName=(a=b)
  // gives the key PDFXRegistryName and the text (a=b). With nothing after the sign the text is
  // empty, and it is judged only when ReadAssigned parses it.
  const std::size_t equals = pair.find('=');
  if (equals == std::string::npos) {
    throw UsageError("'" + WithReplacements(pair) +
                     "' is no KEY=VALUE pair; write it as, for example, "
                     "ColorImageResolution=300");
  }
  Assignment assignment;
  assignment.key = pair.substr(0, equals);
  assignment.path = CheckedPath(assignment.key, true);
  assignment.valueText = pair.substr(equals + 1);
  return assignment;
}

class SetCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command.add_option("FILE", file_, "the settings file to change")
        ->required();
    command.add_option("KEY=VALUE", pairs_,
                       "a new value, in joboptions syntax, for a key or path");
    // Without the limit to one argument, a vector option in CLI11 takes the plain words after it
    // as well: in --unset Description Binding=/Right the pair would be read as a second key to
    // remove.
    command
        .add_option("--unset", unsets_,
                    "remove KEY (a key or path); may be given again")
        ->type_name("KEY")
        ->allow_extra_args(false);
    command
        .add_option("--output", output_,
                    "write the changed settings to OUT instead of FILE; - "
                    "prints them on standard output")
        ->type_name("OUT");
    command
        .add_option("--schema", schemaFile_,
                    "validate against the schema text in FILE "
                    "(- for standard input)")
        ->type_name("FILE");
    command.add_flag("--allow-unknown", allowUnknown_,
                     "accept new keys that the schema does not know");
    command
        .add_option("--merge", merge_,
                    "apply the JSON merge patch in PATCH (- for standard "
                    "input) instead of KEY=VALUE and --unset")
        ->type_name("PATCH");
    command.add_flag("--force", force_,
                     "write even when FILE holds text that the component's "
                     "reader drops (it is lost)");
    options_.Add(command);
    command.footer(
        "Examples:\n"
        "  pdfsettings set my.joboptions ColorImageResolution=300 "
        "Binding=/Right\n"
        "  pdfsettings set my.joboptions "
        "'PDFXRegistryName=(http://example.org)'\n"
        "  pdfsettings set my.joboptions ColorImageDict/QFactor=0.5\n"
        "  pdfsettings set my.joboptions --unset Description\n"
        "Each VALUE is one joboptions value: a number, a /Name, true or "
        "false,\n"
        "a (string), a <hex string>, an [array] or a << /Key value >>\n"
        "dictionary; quote it for the shell. A KEY may be a path as in 'get'.\n"
        "A KEY the schema does not know is refused (it may be a typo) unless\n"
        "--allow-unknown is given. All changes are made at once, the removals\n"
        "first. The result must be valid: otherwise its problems are printed\n"
        "as 'validate' prints them (those the file already had are marked),\n"
        "nothing is written, and the exit code is 1. Nothing is written\n"
        "either when FILE changed on disk after it was read (exit 2), or\n"
        "when FILE holds text that the component's reader drops or passes\n"
        "over (an unclosed string, junk between entries, a key given twice),\n"
        "which the rewrite would lose (exit 2; --force writes all the same).\n"
        "\n"
        "With --merge PATCH the changes come from a JSON merge patch (RFC\n"
        "7396) in the form of show --json: a member replaces its key, null\n"
        "removes it, an object merges into a dictionary; arrays and typed\n"
        "values ({\"type\": ...}) replace whole:\n"
#if defined(_WIN32)
        "  pdfsettings set my.joboptions --merge patch.json\n"
        "  where patch.json holds {\"Binding\": \"Right\", \"Description\": "
        "null}\n"
#else
        "  pdfsettings set my.joboptions --merge - <<< "
        "'{\"Binding\": \"Right\", \"Description\": null}'\n"
#endif
        "\n"
        "set holds the folder's lock (.pdfsettings.lock) from before it reads\n"
        "until the file is replaced; a second pdfsettings changing a file in\n"
#if defined(_WIN32)
        "that folder waits at most 10 seconds, then gives up (exit 2). A\n"
        "file another program holds open without letting it be replaced\n"
        "is reported as such (exit 2). Files above 16 MiB are no settings\n"
        "files and are refused (exit 2).\n"
#else
        "that folder waits at most 10 seconds, then gives up (exit 2). In a\n"
        "sticky folder others may write (/tmp), another user's symbolic\n"
        "link is not followed. Files above 16 MiB are no settings files and\n"
        "are refused (exit 2).\n"
#endif
        "\n"
        "The whole file is rewritten in the component's layout: comments are\n"
        "not kept, and numbers take the writer's form (1.5 becomes 1.50000).\n"
        "The file is replaced in one step, so a failed write leaves it as it\n"
        "was. Changes that leave the settings as they were write nothing.\n"
        "--output - writes no file: the changed settings are printed on\n"
        "standard output, and a refusal's problems on standard error.\n"
        "\n"
        "--dry-run does all of this but the write, takes no lock, and prints\n"
        "what would change as 'diff' prints it (exit 0: it would be written\n"
        "or is so already; 1: it would be refused). --json prints the result\n"
        "as one JSON object (the README's write results); --backup keeps the\n"
        "old file as FILE.~N~ just before it is replaced.");
  }

  int Run(CommandContext& context) override {
    return RunWrite(
        context, options_, output_ ? *output_ : file_,
        [&](WriteResult& result) { return Change(context, result); });
  }

 private:
  // Carries out one request and returns the exit code: 1 when the result was refused, otherwise 0.
  // Wrong usage and failed reads leave as exceptions. FILE may not be standard input, so on the
  // KEY=VALUE path only --schema can ask for that stream.
  int Change(CommandContext& context, WriteResult& outcome) {
    if (file_ == kStandardInput) {
      throw UsageError(
          "set changes FILE, so FILE cannot be - (standard input); name the "
          "file");
    }
    if (ToStandardOutput()) options_.RefuseForStandardOutput("--output");
    if (merge_) return RunMerge(context, outcome);
    if (pairs_.empty() && unsets_.empty()) {
      throw UsageError("nothing to change: give KEY=VALUE or --unset KEY");
    }
    std::vector<Assignment> assignments;
    for (const std::string& pair : pairs_) {
      assignments.push_back(ParseAssignment(pair));
    }
    std::vector<std::vector<KeyStep>> removals;
    for (const std::string& key : unsets_) {
      removals.push_back(CheckedPath(key, false));
    }

    const std::string schema = SchemaText(schemaFile_);
    Session& session = context.session();
    const HostApi& host = session.host();
    // Runs before the values are read, so an unknown key is reported ahead of a bad value. Only
    // the assignments are passed: --unset may name a key the schema does not know.
    if (!allowUnknown_) RefuseUnknownKeys(host, schema, assignments);
    // values[i] belongs to assignments[i]; Apply pairs them by index, so both must keep the same
    // length and order.
    std::vector<ContainerRef> values;
    for (const Assignment& assignment : assignments) {
      values.push_back(ReadAssigned(host, assignment));
    }

    bool refused = false;
    // Returns true when the settings may be written or printed, false when they are refused. It
    // moves the values out, so it can run only once: a second run would find the vector empty
    // while Apply still indexes it by assignment. The refused flag carries the verdict to the exit
    // code.
    const auto change = [&](const ContainerRef& settings) {
      RefuseLosingRewrite(file_, force_);
      // The failures the file had are only told beside new ones. A
      // SetSettings that fails leaves the settings as they were, so they
      // are asked for afterwards, and the settings validated once, unless
      // removals change the settings first.
      std::optional<std::vector<SettingsFailure>> before;
      if (!removals.empty()) before = Failures(session, settings);
      const ValidationResult result = Apply(
          session, settings, assignments, std::move(values), removals, schema);
      if (result.failures.empty()) return true;
      refused = true;
      outcome.validation = result;
      if (options_.json) return false;
      if (!before) before = Failures(session, settings);
      PrintValidation(ReportStream(context), file_, result, &*before);
      context.err << "pdfsettings: the changed settings would not be "
                     "valid; nothing was written\n";
      return false;
    };
    if (ToStandardOutput()) {
      const ContainerRef settings = OpenSettings(session, file_, schema);
      if (change(settings)) PrintSettingsText(context, session, settings);
    } else {
      RewriteSettings(session, file_, output_ ? *output_ : file_, schema,
                      change, options_.mode(), &outcome);
    }
    return refused ? kExitNegative : kExitOk;
  }

  // --output -: the changed settings go to standard output, not to a file.
  bool ToStandardOutput() const {
    return output_ && *output_ == kStandardInput;
  }

  // Where the problems of a refused change are printed: standard output,
  // unless that is where the settings go.
  std::ostream& ReportStream(CommandContext& context) const {
    return ToStandardOutput() ? context.err : context.out;
  }

  // The changes of a merge patch, made and written as settings_merge.h
  // says.
  int RunMerge(CommandContext& context, WriteResult& result) const {
    if (!pairs_.empty() || !unsets_.empty()) {
      throw UsageError(
          "--merge takes every change from PATCH; give KEY=VALUE and --unset "
          "without it");
    }
    // PATCH and the schema may each be a dash, but standard input can be read only once. FILE
    // needs no place in this list, as Change has already refused a dash for it.
    CheckStandardInputOnce({*merge_, schemaFile_.value_or("")});
    const JsonNode patch = ReadJsonInput(*merge_, "the merge patch");
    MergeRequest request;
    request.file = file_;
    request.target = output_ ? *output_ : file_;
    request.patch = &patch;
    request.patchName = "the merge patch " + Shown(*merge_);
    request.schemaText = SchemaText(schemaFile_);
    Session& session = context.session();
    std::optional<SchemaKeys> keys;
    if (!allowUnknown_)
      keys = ReadSchemaKeys(session.host(), request.schemaText);
    // The request holds bare pointers to keys and patch, both locals of this method, so they must
    // live until the merge is done. With --allow-unknown there is no key list and the pointer is
    // null.
    request.knownKeys = keys ? &*keys : nullptr;
    request.force = force_;
    request.mode = options_.mode();
    MergeOutcome outcome;
    if (ToStandardOutput()) {
      const ContainerRef settings =
          OpenSettings(session, file_, request.schemaText);
      if (MergeIntoSettings(session, request, settings, outcome)) {
        PrintSettingsText(context, session, settings);
      }
    } else {
      outcome = MergeIntoFile(session, request);
    }
    // Copied before the refusal is looked at, so the caller's result is filled for accepted and
    // refused merges alike.
    result = outcome.write;
    if (outcome.kind != MergeOutcome::Kind::kRefused) return kExitOk;
    if (options_.json) return kExitNegative;
    PrintValidation(ReportStream(context), file_, outcome.result,
                    &outcome.before);
    // A merge can be refused for unknown keys as well as for invalid values; the hint at
    // --allow-unknown is added only when there are such keys. On the KEY=VALUE path they throw in
    // RefuseUnknownKeys, before FILE is opened.
    context.err << "pdfsettings: the changed settings would not be valid"
                << (outcome.result.unknownKeys.empty()
                        ? ""
                        : " or hold keys the schema does not know (give "
                          "--allow-unknown to write them all the same)")
                << "; nothing was written\n";
    return kExitNegative;
  }

  SchemaKeys ReadSchemaKeys(const HostApi& host,
                            const std::string& schema) const {
    return ReadSchemaKeysOf(host, schema, schemaFile_);
  }

  // Reads the schema's keys once and tests only the first step of each path:
  // ColorImageDict/QFactor is looked up as ColorImageDict, and QFactor is not tested here. The
  // first unknown key throws, with a near match when one is found.
  void RefuseUnknownKeys(const HostApi& host, const std::string& schema,
                         const std::vector<Assignment>& assignments) const {
    const SchemaKeys keys = ReadSchemaKeys(host, schema);
    for (const Assignment& assignment : assignments) {
      const std::string& top = assignment.path.front().member;
      if (!keys.Knows(top)) {
        const std::optional<std::string> near = keys.Nearest(top);
        throw UsageError("the schema does not know the key '" +
                         WithReplacements(top) + "'" +
                         (near ? " (did you mean " + *near + "?)" : "") +
                         "; check its spelling, or give --allow-unknown to "
                         "write it all the same");
      }
    }
  }

  // Turns one value text into a component value. A syntax error becomes a usage error that names
  // the key; a hint from ValueHint, when there is one, takes the place of the parser's message.
  static ContainerRef ReadAssigned(const HostApi& host,
                                   const Assignment& assignment) {
    try {
      return ReadValue(host, assignment.valueText);
    } catch (const ValueSyntaxError& error) {
      const std::string hint = ValueHint(assignment.valueText);
      throw UsageError(
          "the value for " + WithReplacements(assignment.key) +
          " is not one joboptions value" +
          (hint.empty() ? ": " + std::string(error.what()) : ": " + hint));
    }
  }

  // Gives the failures of the settings as they stand at the call, so the moment of the call
  // decides what is reported. A validation that cannot be carried out becomes a Failure naming
  // FILE.
  std::vector<SettingsFailure> Failures(Session& session,
                                        const ContainerRef& settings) const {
    try {
      return FailuresOfSettings(session, settings.get());
    } catch (const ProcedureFailure& failure) {
      throw Failure("cannot validate " + Shown(file_) + ": " + failure.what());
    }
  }

  // The removals on the object's own dictionary, then one SetSettings of
  // the new values (or a validation when there are none); the failures of
  // the result.
  ValidationResult Apply(Session& session, const ContainerRef& settings,
                         const std::vector<Assignment>& assignments,
                         std::vector<ContainerRef> values,
                         const std::vector<std::vector<KeyStep>>& removals,
                         const std::string& schema) {
    const HostApi& host = session.host();
    SettingsCalls& calls = session.settings();
    // The removals below act on this dictionary directly, so they change the opened settings at
    // once, even when the result is refused later.
    const POSObject own = calls.GetSettings(settings.get());
    NewValues changes(host);
    try {
      for (const std::vector<KeyStep>& path : removals) {
        RemoveFromSettings(host, own, path);
      }
      for (std::size_t i = 0; i < assignments.size(); ++i) {
        changes.Set(own, assignments[i].path, std::move(values[i]));
      }
    } catch (const PathNotFound& error) {
      // A path that is not there exits with the code of a refusal, not that of an error. The
      // exception also skips the write, so removals already made stay in memory.
      throw CommandError(kExitNegative, Shown(file_) + ": " + error.what() +
                                            "; nothing was written");
    }
    ValidationResult result;
    try {
      // Change demands at least one pair or removal, so having no new values here means that only
      // removals were asked for. They are already made in own, which can be validated and
      // described as it stands.
      if (changes.empty()) {
        result.failures = FailuresOfSettings(session, settings.get());
        result.shown = ShownFailures(session, schema, own, result.failures);
      } else {
        const ContainerRef dict = changes.Dictionary();
        const ContainerRef failures =
            calls.SetSettings(settings.get(), dict.get());
        result.failures = FailuresOf(host, failures.get());
        // The words look at the values that failed: the settings as they
        // would have become.
        if (!result.failures.empty()) {
          // After a failed call own still holds the old values. If it has 300 and the refused new
          // value is 5, wording built from own would speak of 300; the merged copy has the 5.
          const ContainerRef changed = Merged(host, own, dict.get());
          result.shown =
              ShownFailures(session, schema, changed.get(), result.failures);
        }
      }
    } catch (const ProcedureFailure& failure) {
      throw Failure("cannot validate the changed settings of " + Shown(file_) +
                    ": " + failure.what());
    }
    return result;
  }

  // Lays the changes over a copy and leaves own as it is. It works on top-level keys: each entry
  // of changes is put in whole under its key, and keys found only in own keep their values.
  static ContainerRef Merged(const HostApi& host, POSObject own,
                             POSObject changes) {
    ContainerRef merged = CloneOf(host, own);
    for (const std::string& key : KeysOf(host, changes)) {
      Put(host, merged.get(), key, ValueOf(host, changes, key));
    }
    return merged;
  }

  std::string file_;
  std::vector<std::string> pairs_;
  std::vector<std::string> unsets_;
  // Absent means that FILE is its own target; a dash means standard output.
  std::optional<std::string> output_;
  std::optional<std::string> schemaFile_;
  // When given, it replaces pairs_ and unsets_, which must then be empty.
  std::optional<std::string> merge_;
  bool allowUnknown_ = false;
  bool force_ = false;
  WriteOptions options_;
};

PDFCLI_REGISTER_COMMAND(SetCommand, "set",
                        "change settings, writing them only when valid", 130)

}  // namespace
}  // namespace pdfcli
