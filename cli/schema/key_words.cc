/*
 * Parses a table of section lines and TAB-separated member lines into words, indexed by dictionary
 * type and member. Looking up a path asks the schema which types may hold its last member, expands
 * unions into their alternatives, and takes the first type that has words. Parsing stops with an
 * exception at the first malformed line, so no half-filled table is returned.
 */
#include "schema/key_words.h"

#include "schema/key_words_file.h"

namespace pdfcli {
namespace {

constexpr const char* kSettingsType = "PDFSettings";

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    // On the last part end is npos; the huge count is cut to the rest of the text. A trailing
    // separator gives an empty last part, which is how a member without a unit still has four
    // fields.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

void AddExpanded(const SchemaReference& schema, const std::string& typeName,
                 int level, std::vector<std::string>& types) {
  const TypeDescription type = schema.Describe(typeName);
  // The level limit ends the recursion for unions that contain each other; at level 16 the union's
  // own name is added instead.
  if (type.category == "union" && level < 16) {
    for (const std::string& alternative : type.alternatives) {
      AddExpanded(schema, alternative, level + 1, types);
    }
    return;
  }
  for (const std::string& known : types) {
    if (known == typeName) return;
  }
  types.push_back(typeName);
}

}  // namespace

std::vector<std::string> DictionaryTypes(const SchemaReference& schema,
                                         const std::string& typeName) {
  std::vector<std::string> types;
  AddExpanded(schema, typeName, 0, types);
  return types;
}

KeyWords KeyWords::Parse(std::string_view table) {
  KeyWords words;
  std::size_t number = 0;
  for (std::string_view line : Split(table, '\n')) {
    // Counted before blank and # lines are skipped, so errors give the table's real line number.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "key words, line " + std::to_string(number);
    if (line.front() == '[') {
      // Also stops a line that is only "[", for which size() - 2 below would wrap round.
      if (line.back() != ']') throw KeyWordsError(where + ": no ] ends it");
      words.sections_.emplace_back();
      for (std::string_view type :
           Split(line.substr(1, line.size() - 2), ' ')) {
        if (!type.empty()) words.sections_.back().types.emplace_back(type);
      }
      continue;
    }
    // A section that names no types, such as "[]", is refused here too, at its first member.
    if (words.sections_.empty() || words.sections_.back().types.empty()) {
      throw KeyWordsError(where + ": a member before the first [section]");
    }
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() != 4 || fields[0].empty() || fields[1].empty() ||
        fields[2].empty()) {
      throw KeyWordsError(where +
                          ": not a member, label, description and unit "
                          "separated by TABs");
    }
    // Stored once however many types share it: a section of two types adds one entry here and two
    // to the index.
    words.words_.push_back({std::string(fields[1]), std::string(fields[2]),
                            std::string(fields[3])});
    Section& section = words.sections_.back();
    section.members.emplace_back(fields[0]);
    for (const std::string& type : section.types) {
      // emplace refuses a pair already present, so a repeat is caught across sections as well as
      // within one.
      if (!words.index_
               .emplace(std::pair{type, std::string(fields[0])},
                        words.words_.size() - 1)
               .second) {
        throw KeyWordsError(where + ": " + std::string(fields[0]) +
                            " has words already in " + type);
      }
    }
  }
  return words;
}

const KeyWords& KeyWords::Standard() {
  static const KeyWords standard = Parse(KeyWordsFiles().front().bytes);
  return standard;
}

const Words* KeyWords::Of(std::string_view dictType,
                          std::string_view member) const {
  const auto found =
      index_.find(std::pair{std::string(dictType), std::string(member)});
  // Points into words_, so it is valid only while this KeyWords lives.
  return found == index_.end() ? nullptr : &words_[found->second];
}

const Words* KeyWords::At(const SchemaReference& schema,
                          const std::vector<KeyStep>& path) const {
  // Trailing indexes are dropped: for a member followed by [2], end goes from 2 to 1 and the
  // array's member is looked up.
  std::size_t end = path.size();
  while (end > 0 && path[end - 1].IsIndex()) --end;
  if (end == 0) return nullptr;
  const std::vector<KeyStep> parent(path.begin(), path.begin() + end - 1);
  // A path of one member lies directly in the settings dictionary, so the schema need not be
  // asked.
  const std::vector<std::string> holders =
      parent.empty() ? std::vector<std::string>{kSettingsType}
                     : schema.TypesAt(parent);
  for (const std::string& holder : holders) {
    for (const std::string& type : DictionaryTypes(schema, holder)) {
      if (const Words* words = Of(type, path[end - 1].member)) return words;
    }
  }
  return nullptr;
}

}  // namespace pdfcli
