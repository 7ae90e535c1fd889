// pdfsettings get FILE KEY: one value of FILE's settings as joboptions text
// on one line; exit 1 when there is none at KEY.
#include <optional>
#include <string>
#include <vector>

#include "component/key_path.h"
#include "component/pos_values.h"
#include "input/settings_source.h"
#include "joboptions/value_text.h"
#include "json/value_json.h"
#include "program/command.h"
#include "text/nearest_word.h"
#include "text/shown_text.h"

namespace pdfcli {
namespace {

// The path with each member that names nothing replaced by the closest key
// of the dictionary that should hold it, when one is close (case ignored)
// and the path then finds a value.
std::optional<std::string> NearestKey(const HostApi& host, POSObject settings,
                                      std::vector<KeyStep> path) {
  // The walk starts at the settings dictionary and at holds the value reached so far. The path is
  // this function's own copy, so mending a step leaves the caller's path as the user typed it.
  POSObject at = settings;
  for (KeyStep& step : path) {
    if (step.IsIndex()) {
      // An index is not mended: one past the end, or one applied to something other than an array,
      // ends the search without a suggestion. The kind is tested first, so the count is asked of
      // arrays alone.
      if (KindOf(host, at) != PosKind::kArray ||
          step.index >= CountOf(host, at))
        return std::nullopt;
      at = ElementOf(host, at, step.index);
      continue;
    }
    if (KindOf(host, at) != PosKind::kDict) return std::nullopt;
    POSObject next = ValueOf(host, at, step.member);
    if (next == nullptr) {
      const std::optional<std::string> near =
          NearestWord(step.member, KeysOf(host, at));
      // One step without a close key drops the whole suggestion, so a half-mended path is not
      // offered.
      if (!near) return std::nullopt;
      // The mended name goes back into the path, so later steps are looked up in the right
      // dictionary. If both names are close enough, ColorImageDct/QFacter becomes ColorImageDict
      // first, and QFacter is then compared with that dictionary's keys.
      step.member = *near;
      next = ValueOf(host, at, step.member);
    }
    at = next;
  }
  return KeyPathText(path);
}

class GetCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command
        .add_option("FILE", file_, "the settings file; - for standard input")
        ->required();
    command.add_option("KEY", key_, "the key, or a path to a nested value")
        ->required();
    command.add_flag("--json", json_,
                     "print the value as JSON, as show --json writes it");
    command.footer(
        "Prints the value at KEY on one line, as joboptions text, numbers\n"
        "exactly as held (1.25 is 1.25, though the writer rounds it) and\n"
        "UTF-16 <FEFF...> strings decoded, marked (decoded); 'show' gives\n"
        "the file's text:\n"
        "  pdfsettings get standard.joboptions ColorImageResolution\n"
        "  pdfsettings get standard.joboptions ColorImageDict/QFactor\n"
        "  pdfsettings get standard.joboptions ColorImageDict/HSamples[0]\n"
        "A path goes into dictionaries with / and into arrays with [i],\n"
        "counted from 0; #HH stands for the byte HH in a name. Exit 1 when\n"
        "the settings hold nothing at KEY. With --json the value is printed\n"
        "in the JSON form of show --json.");
  }

  int Run(CommandContext& context) override {
    const std::vector<KeyStep> path = KeyPathArgument(key_);
    Session& session = context.session();
    const HostApi& host = session.host();
    // Keep this reference in scope until the value is printed, since value is a bare handle
    // reached through it.
    const ContainerRef settings =
        OpenSettings(session, file_, SchemaText(std::nullopt));
    const POSObject value =
        ValueAtPath(host, session.settings().GetSettings(settings.get()), path);
    // A missing value is an answer, not a failure: it returns exit 1 instead of throwing, and the
    // message goes to standard error so that a script capturing standard output gets nothing.
    if (value == nullptr) {
      const std::optional<std::string> near = NearestKey(
          host, session.settings().GetSettings(settings.get()), path);
      context.err << "pdfsettings: " << Shown(file_) << " has no value at "
                  << Printable(key_)
                  << (near ? " (did you mean " + Printable(*near) + "?)" : "")
                  << "\n";
      return kExitNegative;
    }
    if (json_) {
      context.out << ValueJsonText(host, value);
      return kExitOk;
    }
    context.out << ValueText(host, value) << "\n";
    return kExitOk;
  }

 private:
  std::string file_;
  std::string key_;
  bool json_ = false;
};

PDFCLI_REGISTER_COMMAND(GetCommand, "get", "print one value of a settings file",
                        110)

}  // namespace
}  // namespace pdfcli
