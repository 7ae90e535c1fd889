// pdfsettings diff A B [--json]: the keys whose values differ between two
// settings files, and those that only one of them has; exit 1 when there
// are any.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command.h"
#include "settings_source.h"
#include "values/pos_values.h"
#include "values/utf8.h"
#include "values/value_json.h"
#include "values/value_text.h"

namespace pdfcli {
namespace {

// Also selects the line mark in Print and the section in Json.
enum class Difference { kChanged, kOnlyA, kOnlyB };

// Owns neither value. Both handles are good only while the opened settings they come from are
// held.
struct KeyDifference {
  Difference kind;
  std::string key;
  POSObject a;  // borrowed from A's settings; null for kOnlyB
  POSObject b;  // borrowed from B's settings; null for kOnlyA
};

// In A's key order, then the keys only B has in B's order. Values are
// compared whole (IsEqual), the page-device text as bytes.
std::vector<KeyDifference> Differences(const HostApi& host, POSObject a,
                                       POSObject b) {
  // Two passes, as a walk over A's keys cannot meet a key that only B has. With A holding x=1, y=2
  // and B holding y=3, z=4, the first pass finds x (only A) and y (changed), the second z (only
  // B).
  std::vector<KeyDifference> found;
  for (const std::string& key : KeysOf(host, a)) {
    const POSObject inA = ValueOf(host, a, key);
    const POSObject inB = ValueOf(host, b, key);
    // A null value means that the key is missing, which must be settled before the two values are
    // compared.
    if (inB == nullptr) {
      found.push_back({Difference::kOnlyA, key, inA, nullptr});
    } else if (!EqualValues(host, inA, inB)) {
      found.push_back({Difference::kChanged, key, inA, inB});
    }
  }
  for (const std::string& key : KeysOf(host, b)) {
    // Keys in both files were compared in the first pass, so only those missing from A are added
    // here.
    if (ValueOf(host, a, key) == nullptr) {
      found.push_back(
          {Difference::kOnlyB, key, nullptr, ValueOf(host, b, key)});
    }
  }
  return found;
}

// Opens both files, collects the differences once and prints that one list as lines or as JSON.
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
        "Prints one line a key, in A's order and then B's:\n"
        "  ~ KEY: A-VALUE -> B-VALUE    the values differ\n"
        "  - KEY: A-VALUE               only A has the key\n"
        "  + KEY: B-VALUE               only B has the key\n"
        "Values are compared whole and shown as joboptions text on one line;\n"
        "the page-device part after setkalderparams is the entry KalderData.\n"
        "With --json: {\"changed\": {KEY: [A, B]}, \"only_a\": {KEY: A},\n"
        "\"only_b\": {KEY: B}}, values as show --json gives them.\n"
        "Exit 0 when the settings are the same, 1 when they differ.");
  }

  int Run(CommandContext& context) override {
    // Standard input can be read through only once, so both names are checked together before
    // either file is opened.
    CheckStandardInputOnce({a_, b_});
    Session& session = context.session();
    const HostApi& host = session.host();
    // There is no schema option here; both files are opened with the same standard schema text.
    const std::string schema = SchemaText(std::nullopt);
    // Both references must live to the end of Run: the list below borrows its values from these
    // containers and is printed only after it is complete.
    const ContainerRef a = OpenSettings(session, a_, schema);
    const ContainerRef b = OpenSettings(session, b_, schema);
    const std::vector<KeyDifference> found =
        Differences(host, session.settings().GetSettings(a.get()),
                    session.settings().GetSettings(b.get()));
    if (json_) {
      context.out << Json(host, found);
    } else {
      for (const KeyDifference& difference : found)
        Print(context.out, host, difference);
    }
    // The exit code comes from the list itself, so it is the same for both output forms.
    return found.empty() ? kExitOk : kExitNegative;
  }

 private:
  static void Print(std::ostream& out, const HostApi& host,
                    const KeyDifference& difference) {
    // Only the printed key has its invalid bytes replaced. ValueText gets the key as it stands in
    // the file.
    const std::string key = WithReplacements(difference.key);
    switch (difference.kind) {
      case Difference::kChanged:
        out << "~ " << key << ": "
            << ValueText(host, difference.a, difference.key) << " -> "
            << ValueText(host, difference.b, difference.key) << "\n";
        return;
      case Difference::kOnlyA:
        out << "- " << key << ": "
            << ValueText(host, difference.a, difference.key) << "\n";
        return;
      case Difference::kOnlyB:
        out << "+ " << key << ": "
            << ValueText(host, difference.b, difference.key) << "\n";
        return;
    }
  }

  // Written in one pass: each section lists its differences in order.
  static std::string Json(const HostApi& host,
                          const std::vector<KeyDifference>& found) {
    // Every Begin needs its End, innermost first: the pair's array, then the section, then the
    // whole object.
    JsonWriter writer;
    writer.BeginObject();
    // Goes through the list once for each section, so the sections keep this fixed order and the
    // keys keep the list's order. A section without differences is still written, as an empty
    // object.
    for (const auto& [kind, section] :
         {std::pair{Difference::kChanged, "changed"},
          std::pair{Difference::kOnlyA, "only_a"},
          std::pair{Difference::kOnlyB, "only_b"}}) {
      writer.Key(section);
      writer.BeginObject();
      for (const KeyDifference& difference : found) {
        // In the example of x, y and z above, the changed section takes y alone and leaves x and z
        // to the other two.
        if (difference.kind != kind) continue;
        writer.Key(JsonName(difference.key));
        if (kind == Difference::kChanged) {
          // A's value comes first, then B's; the position in the array is all that tells them
          // apart.
          writer.BeginArray();
          WriteValueJson(writer, host, difference.a);
          WriteValueJson(writer, host, difference.b);
          writer.End();
        } else {
          WriteValueJson(
              writer, host,
              kind == Difference::kOnlyA ? difference.a : difference.b);
        }
      }
      writer.End();
    }
    writer.End();
    return writer.Text();
  }

  std::string a_;
  std::string b_;
  bool json_ = false;
};

PDFCLI_REGISTER_COMMAND(DiffCommand, "diff",
                        "show how two settings files differ", 150)

}  // namespace
}  // namespace pdfcli
