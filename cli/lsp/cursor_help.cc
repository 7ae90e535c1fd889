/*
 * Answers completion and hover requests for a position in a settings text. Both build a fresh
 * outline of the text, ask it for the place at the offset, and look that place up in the schema,
 * its words and the standard defaults. Completion then offers either keys or values, each item
 * carrying the edit that replaces the range the outline gave. Hover describes the entry at the
 * place in Markdown. Nothing is kept between calls, so the text and positions passed in must
 * belong together.
 */
#include "lsp/cursor_help.h"

#include <set>

#include "joboptions/value_text.h"
#include "json/value_json.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

using nlohmann::json;

// The protocol's CompletionItemKind values used here.
constexpr int kPropertyItem = 10;
constexpr int kValueItem = 12;
constexpr int kEnumItem = 20;
constexpr int kSnippetItem = 15;

// The types whose members may stand in the dictionary at path; an empty path means the settings
// themselves. Each type found is expanded by DictionaryTypes, and the linear search drops repeats
// while keeping the order, which decides whose words KeyItems shows.
std::vector<std::string> TypesOf(const SchemaReference& schema,
                                 const std::vector<KeyStep>& path) {
  std::vector<std::string> types;
  const std::vector<std::string> found =
      path.empty() ? std::vector<std::string>{"PDFSettings"}
                   : schema.TypesAt(path);
  for (const std::string& type : found) {
    for (const std::string& each : DictionaryTypes(schema, type)) {
      if (std::find(types.begin(), types.end(), each) == types.end()) {
        types.push_back(each);
      }
    }
  }
  return types;
}

json Documentation(const Words* words) {
  // Gives a JSON null, which Item tests for so that the documentation member is left out
  // altogether.
  if (words == nullptr) return nullptr;
  std::string text = words->description;
  if (!words->unit.empty()) text += "\n\nUnit: " + words->unit + ".";
  return {{"kind", "markdown"}, {"value", text}};
}

// Text goes through WithReplacements because dumping a json value with invalid UTF-8 throws by
// default. The filter text is the inserted text, not the label: a key is labelled without its
// slash but inserted with it, and clients match the filter against what already stands in the
// range.
json Item(const std::string& label, int kind, const std::string& detail,
          const Words* words, const json& range, const std::string& insert) {
  json item = {
      {"label", WithReplacements(label)},
      {"kind", kind},
      {"filterText", WithReplacements(insert)},
      {"textEdit", {{"range", range}, {"newText", WithReplacements(insert)}}}};
  if (!detail.empty()) item["detail"] = WithReplacements(detail);
  const json documentation = Documentation(words);
  if (!documentation.is_null()) item["documentation"] = documentation;
  return item;
}

void KeyItems(const ServerSchema& schema, const SettingsOutline& outline,
              const OutlinePlace& place, const json& range, json& items) {
  const SchemaReference& reference = schema.explanation.schema;
  std::set<std::string> present;
  if (const OutlineValue* dict = outline.ValueAt(place.dictionary)) {
    for (const OutlineEntry& entry : dict->entries) {
      // The entry at the cursor does not count as present, so its own key is still offered while
      // it is being edited. The comparison is by address, so place must come from this same
      // outline.
      if (&entry != place.entry) present.insert(entry.key);
    }
  }
  std::set<std::string> offered;
  for (const std::string& type : TypesOf(reference, place.dictionary)) {
    for (const SchemaMember& member : reference.Describe(type).members) {
      // A member that several types share is offered once, with the words of the first type. The
      // order of the tests matters little to the result, but a key already present never enters
      // offered.
      if (present.count(member.name) || !offered.insert(member.name).second) {
        continue;
      }
      const Words* words = schema.words->Of(type, member.name);
      items.push_back(Item(member.name, kPropertyItem,
                           words != nullptr ? words->label : member.type, words,
                           range, "/" + member.name));
    }
  }
}

void ValueItems(const HostApi& host, const ServerSchema& schema,
                const OutlinePlace& place, const json& range, json& items) {
  const SchemaReference& reference = schema.explanation.schema;
  std::vector<KeyStep> path = place.dictionary;
  // place.entry must not be null here; Completion checks it before the call.
  path.push_back({place.entry->key});
  const Words* words = schema.words->At(reference, path);
  const std::string detail = words != nullptr ? words->label : std::string();
  // Shared by all calls of add below, so a text reached through two types, or as both a choice and
  // the default, gives one item of the kind added first.
  std::set<std::string> offered;
  const auto add = [&](const std::string& text, int kind) {
    if (offered.insert(text).second) {
      items.push_back(Item(text, kind, detail, words, range, text));
    }
  };
  for (const std::string& name : reference.TypesAt(path)) {
    for (const std::string& each : DictionaryTypes(reference, name)) {
      const TypeDescription type = reference.Describe(each);
      if (type.category == "dict") {
        add("<< >>", kSnippetItem);
      } else if (type.category == "array") {
        add("[ ]", kSnippetItem);
      } else if (type.category == "bindata") {
        add("()", kValueItem);
      } else if (!type.oneof.empty()) {
        for (const std::string& value : type.oneof) {
          // Numbers, booleans and parenthesised strings are inserted as they stand; what remains
          // is a name and needs its slash. "true" stays "true", while "None" becomes "/None".
          const bool bare = type.numericOneof || value == "true" ||
                            value == "false" || value.front() == '(';
          add(bare ? value : "/" + value, kEnumItem);
        }
      }
    }
  }
  // Added last, so a default that is also one of the listed choices keeps its place and kind among
  // them.
  const POSObject fallback =
      ValueAtPath(host, schema.explanation.defaults.get(), path);
  if (fallback != nullptr) add(ValueText(host, fallback), kValueItem);
}

}  // namespace

// Turns a pair of offsets into the text into the protocol's range of line and character positions.
json RangeJson(const TextPositions& positions, std::size_t start,
               std::size_t end) {
  const LspPosition from = positions.PositionOf(start);
  const LspPosition to = positions.PositionOf(end);
  return {{"start", {{"line", from.line}, {"character", from.character}}},
          {"end", {{"line", to.line}, {"character", to.character}}}};
}

json Completion(const HostApi& host, const ServerSchema& schema,
                const std::string& text, const TextPositions& positions,
                std::size_t offset) {
  const SettingsOutline outline(text);
  const OutlinePlace place = outline.PlaceOf(offset);
  // Made an array at once, since a default json value is null; outside the settings or inside an
  // array the client then gets an empty list.
  json items = json::array();
  if (place.inSettings && !place.inArray) {
    const json range =
        RangeJson(positions, place.replaceStart, place.replaceEnd);
    // An entry alone is not enough: with the cursor on its key, or on no entry, keys are offered
    // instead.
    if (place.entry != nullptr && place.onValue) {
      ValueItems(host, schema, place, range, items);
    } else {
      KeyItems(schema, outline, place, range, items);
    }
  }
  // A complete list lets the client narrow it down by itself as typing goes on, without asking
  // again.
  return {{"isIncomplete", false}, {"items", items}};
}

json Hover(const HostApi& host, const ServerSchema& schema,
           const std::string& text, const TextPositions& positions,
           std::size_t offset) {
  const SettingsOutline outline(text);
  const OutlinePlace place = outline.PlaceOf(offset);
  // A null result is the protocol's way to say that there is nothing to show.
  if (place.entry == nullptr) return nullptr;
  const SchemaReference& reference = schema.explanation.schema;
  std::vector<KeyStep> path = place.dictionary;
  path.push_back({place.entry->key});
  // These are the types as the schema names them, not expanded as in TypesOf, so the hover shows
  // one line for each.
  const std::vector<std::string> types = reference.TypesAt(path);
  const std::string name = WithReplacements(place.entry->key);
  std::string markdown;
  if (const Words* words = schema.words->At(reference, path)) {
    markdown += "**" + words->label + "** (`" + name + "`)\n\n" +
                words->description + "\n\n";
    if (!words->unit.empty()) markdown += "- unit: " + words->unit + "\n";
  } else {
    markdown += "`" + name + "`\n\n";
  }
  // An empty list of types also suppresses the default line further down, so an unknown key shows
  // its name, any words found and this note.
  if (types.empty()) {
    markdown += "- not a key of the schema: validation leaves it out\n";
  }
  for (const std::string& type : types) {
    markdown += "- type `" + type +
                "`: " + TypeSummary(reference.Describe(type)) + "\n";
    const std::string check = CheckText(type);
    if (!check.empty()) markdown += "- " + check + "\n";
  }
  if (!types.empty()) {
    const POSObject fallback =
        ValueAtPath(host, schema.explanation.defaults.get(), path);
    markdown += "- default: " +
                (fallback != nullptr
                     ? "`" + WithReplacements(ValueText(host, fallback)) + "`"
                     : std::string("none (the standard defaults do not set "
                                   "it)")) +
                "\n";
  }
  // The range covers the key alone, even when the cursor is on the value.
  return {{"contents", {{"kind", "markdown"}, {"value", markdown}}},
          {"range",
           RangeJson(positions, place.entry->keyStart, place.entry->keyEnd)}};
}

}  // namespace pdfcli
