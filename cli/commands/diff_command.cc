// pdfsettings diff A B [--json]: the keys whose values differ between two
// settings files, and those that only one of them has; exit 1 when there
// are any.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "input/settings_source.h"
#include "json/json_writer.h"
#include "program/command.h"
#include "settings/difference_report.h"
#include "settings/settings_diff.h"

namespace pdfcli {
namespace {

class DiffCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command
        .add_option("A", a_, "the first settings file; - for standard input")
        ->required();
    command
        .add_option("B", b_, "the second settings file; - for standard input")
        ->required();
    command.add_flag("--json", json_, "print the differences as JSON");
    command.footer(
        "Prints one line a difference, in A's order and then B's:\n"
        "  ~ KEY: A-VALUE -> B-VALUE    the values differ\n"
        "  - KEY: A-VALUE               only A has the key\n"
        "  + KEY: B-VALUE               only B has the key\n"
        "  ~ KEY: length 4 -> 3         the arrays have different lengths\n"
        "KEY is the innermost path that differs, as 'get' takes it:\n"
        "dictionaries are compared member by member (ColorImageDict/QFactor)\n"
        "and arrays index by index (ColorImageDict/HSamples[0]). Values are\n"
        "shown as joboptions text on one line, numbers exactly as held and\n"
        "UTF-16 <FEFF...> strings decoded, marked (decoded); the page-device\n"
        "part after setkalderparams is the entry KalderData.\n"
        "With --json: {\"changed\": {KEY: [A, B]}, \"only_a\": {KEY: A},\n"
        "\"only_b\": {KEY: B}, \"lengths\": {KEY: [A-LENGTH, B-LENGTH]}}, "
        "with\n"
        "the same KEY paths (#XX for a byte outside printable ASCII, a\n"
        "blank, #, /, [ or ]) and values as show --json gives them.\n"
        "Exit 0 when the settings are the same, 1 when they differ.");
  }

  int Run(CommandContext& context) override {
    CheckStandardInputOnce({a_, b_});
    Session& session = context.session();
    const HostApi& host = session.host();
    const std::string schema = SchemaText(std::nullopt);
    const ContainerRef a = OpenSettings(session, a_, schema);
    const ContainerRef b = OpenSettings(session, b_, schema);
    const std::vector<ValueDifference> found =
        SettingsDifferences(host, session.settings().GetSettings(a.get()),
                            session.settings().GetSettings(b.get()));
    if (json_) {
      JsonWriter writer;
      WriteDifferencesJson(writer, host, found);
      context.out << writer.Text();
    } else {
      PrintDifferences(context.out, host, found);
    }
    return found.empty() ? kExitOk : kExitNegative;
  }

 private:
  std::string a_;
  std::string b_;
  bool json_ = false;
};

PDFCLI_REGISTER_COMMAND(DiffCommand, "diff",
                        "show how two settings files differ", 150)

}  // namespace
}  // namespace pdfcli
