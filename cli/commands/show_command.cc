// pdfsettings show FILE [--json]: the settings of FILE as the component
// writes them (GetJobOptionsData's bytes, unchanged), or as JSON.
#include <optional>
#include <string>

#include "commands/write_options.h"
#include "input/settings_source.h"
#include "json/value_json.h"
#include "program/command.h"
#include "settings/reader_warnings.h"
#include "settings/unwritable_value.h"

namespace pdfcli {
namespace {

// Prints one settings file as joboptions text or as JSON, and tells on standard error what the
// reader had to say about it. Run opens the file, prints the warnings and then branches on --json:
// the JSON way prints the dictionary at once, while the text way first looks for a value that
// cannot be written as text.
class ShowCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command
        .add_option("FILE", file_, "the settings file; - for standard input")
        ->required();
    command.add_flag("--json", json_, "print the settings as JSON");
    command.footer(
        "Prints the settings as joboptions text, exactly as the component\n"
        "writes them: one entry a line, nested values indented, the page-\n"
        "device part after setkalderparams kept. With --json, as one JSON\n"
        "object that 'pdfsettings import' reads back: numbers as numbers,\n"
        "names and the words true and false as strings (#XX for a byte\n"
        "outside printable ASCII, a blank or #), arrays as arrays,\n"
        "dictionaries as objects in the file's order, and (...) and <...>\n"
        "strings and the page-device part (KalderData) as {\"type\": TYPE,\n"
        "\"text\": BYTES}, or \"hex\" in place of \"text\" when the bytes are\n"
        "not UTF-8; a <FEFF...> string also has \"decoded\": its text. A\n"
        "number that is not finite is {\"type\": \"Number\", \"value\":\n"
        "\"Infinity\"} (or -Infinity, NaN). The README has the whole table.\n"
        "A number that is not finite cannot be written: show then names it\n"
        "and exits with 2 (show --json shows it).\n"
        "Entries that the component's reader drops or passes over, keys\n"
        "given twice and hex strings holding other bytes than hex digits are\n"
        "named on standard error, with line and column.");
  }

  int Run(CommandContext& context) override {
    Session& session = context.session();
    const HostApi& host = session.host();
    // There is no --schema option here, so the settings are opened with the text that SchemaText
    // gives when no file is named.
    const SettingsWithWarnings opened =
        OpenWithWarnings(session, file_, SchemaText(std::nullopt));
    const ContainerRef& settings = opened.settings;
    // Warnings go to standard error so that standard output holds nothing but the settings and can
    // be piped on. They do not change the exit code, which stays 0.
    PrintReaderWarnings(context.err, file_, opened.warnings);
    if (json_) {
      const POSObject dict = session.settings().GetSettings(settings.get());
      context.out << ValueJsonText(host, dict);
    } else {
      const POSObject dict = session.settings().GetSettings(settings.get());
      // Looked for before anything is printed, so a number such as infinity ends the command with
      // an error and an empty standard output, not with half of the text.
      if (const auto unwritable = FirstUnwritableValue(host, dict)) {
        throw Failure("cannot show " + Shown(file_) + " as joboptions text: " +
                      UnwritableValueWords(*unwritable) +
                      " (show --json shows it).");
      }
      PrintSettingsText(context, session, settings);
    }
    return kExitOk;
  }

 private:
  std::string file_;
  bool json_ = false;
};

PDFCLI_REGISTER_COMMAND(ShowCommand, "show",
                        "print a settings file as the component writes it", 100)

}  // namespace
}  // namespace pdfcli
