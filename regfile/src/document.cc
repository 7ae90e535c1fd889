/*
 * Turns bytes into lines and back, and answers lookups by key. The sections and values are derived
 * from the lines by ReadLines. Code that changes lines_ must call Rebuild before the next lookup,
 * as sections refer to values by index and both carry line numbers.
 */
#include "regfile/document.h"

#include <utility>

#include "key_names.h"
#include "line_reader.h"
#include "lines.h"

namespace regfile {

Document Document::Parse(std::string_view bytes,
                         std::vector<Problem>* problems) {
  Document document;
  document.lines_ = SplitLines(bytes, document.encoding_);
  LinesRead read = ReadLines(document.lines_, problems);
  document.format_ = read.format;
  document.sections_ = std::move(read.sections);
  document.values_ = std::move(read.values);
  return document;
}

std::string Document::Serialise() const { return JoinLines(lines_, encoding_); }

// Numbers the lines first, as ReadLines copies the numbers into sections and values.
void Document::Rebuild() {
  for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i].number = i + 1;
  LinesRead read = ReadLines(lines_, nullptr);
  format_ = read.format;
  sections_ = std::move(read.sections);
  values_ = std::move(read.values);
}

bool Document::HasKey(std::string_view key) const {
  std::vector<std::string_view> levels = KeyLevels(key);
  for (const Section& section : sections_) {
    if (!section.deleted && NamesAtOrBelow(section, levels)) return true;
  }
  return false;
}

const Value* Document::FindValue(std::string_view key,
                                 std::string_view name) const {
  std::vector<std::string_view> levels = KeyLevels(key);
  const Value* found = nullptr;
  for (const Section& section : sections_) {
    if (section.deleted || !Names(section, levels)) continue;
    for (std::size_t index : section.values) {
      const Value& value = values_[index];
      if (!value.deleted && EqualNoCase(value.name, name)) {
        if (found == nullptr || value.line > found->line) found = &value;
      }
    }
  }
  return found;
}

}  // namespace regfile
