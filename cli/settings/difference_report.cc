/*
 * Reports a list of value differences as text lines or as JSON. The text keeps the order of the
 * list, while the JSON groups it by kind. Both forms read the values through the host, so the
 * objects in the list must still be alive.
 */
#include "settings/difference_report.h"

#include <utility>

#include "joboptions/value_text.h"
#include "json/value_json.h"
#include "text/shown_text.h"

namespace pdfcli {

// "~" marks a changed value or length, "-" a value only in a and "+" one only in b. Lengths of 2
// and 3 end the line in "length 2 -> 3".
void PrintDifferences(std::ostream& out, const HostApi& host,
                      const std::vector<ValueDifference>& found) {
  for (const ValueDifference& difference : found) {
    const std::string key = Printable(KeyPathText(difference.path));
    switch (difference.kind) {
      case Difference::kChanged:
        out << "~ " << key << ": " << ValueText(host, difference.a) << " -> "
            << ValueText(host, difference.b) << "\n";
        break;
      case Difference::kOnlyA:
        out << "- " << key << ": " << ValueText(host, difference.a) << "\n";
        break;
      case Difference::kOnlyB:
        out << "+ " << key << ": " << ValueText(host, difference.b) << "\n";
        break;
      case Difference::kLength:
        out << "~ " << key << ": length " << difference.countA << " -> "
            << difference.countB << "\n";
        break;
    }
  }
}

// Written in one pass: each section lists its differences in order.
void WriteDifferencesJson(JsonWriter& writer, const HostApi& host,
                          const std::vector<ValueDifference>& found) {
  // Goes through the list once for each of the four sections, so a section without differences
  // still appears, as an empty object.
  writer.BeginObject();
  for (const auto& [kind, section] :
       {std::pair{Difference::kChanged, "changed"},
        std::pair{Difference::kOnlyA, "only_a"},
        std::pair{Difference::kOnlyB, "only_b"},
        std::pair{Difference::kLength, "lengths"}}) {
    writer.Key(section);
    writer.BeginObject();
    for (const ValueDifference& difference : found) {
      if (difference.kind != kind) continue;
      // The path goes to the writer without Printable, which serves only the text form.
      writer.Key(KeyPathText(difference.path));
      switch (kind) {
        case Difference::kChanged:
          writer.BeginArray();
          WriteValueJson(writer, host, difference.a);
          WriteValueJson(writer, host, difference.b);
          writer.End();
          break;
        case Difference::kOnlyA:
          WriteValueJson(writer, host, difference.a);
          break;
        case Difference::kOnlyB:
          WriteValueJson(writer, host, difference.b);
          break;
        case Difference::kLength:
          // A change is a pair with a's side first, and so are the lengths.
          writer.BeginArray();
          writer.Literal(std::to_string(difference.countA));
          writer.Literal(std::to_string(difference.countB));
          writer.End();
          break;
      }
    }
    writer.End();
  }
  writer.End();
}

// Builds the document by parsing the writer's own text, so both forms share one layout;
// ordered_json keeps the sections and keys in the order written.
nlohmann::ordered_json DifferencesJson(
    const HostApi& host, const std::vector<ValueDifference>& found) {
  JsonWriter writer;
  WriteDifferencesJson(writer, host, found);
  return nlohmann::ordered_json::parse(writer.Text());
}

}  // namespace pdfcli
