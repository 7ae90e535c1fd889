/*
 * Copies one hive's part of a parsed registry file into a key tree. The library parses the whole
 * text first; then each section that belongs to the hive is turned into a chain of keys below
 * root, and its values are set on the last of them.
 */
#include "platform/posix/reg_file_reader.h"

#include <cstddef>
#include <string>
#include <utility>

#include "platform/posix/utf_strings.h"
#include "regfile/document.h"

namespace platform::posix {
namespace {

// Only ASCII letters are folded, which is enough for comparing with the hive names.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

// The key a section names below root, made with its ancestors.
RegistryKey& SectionKey(const regfile::Section& section, RegistryKey& root) {
  RegistryKey* key = &root;
  // Level 0 is the hive's own name, which root stands for. Levels HKEY_CURRENT_USER, A, B lead to
  // B below A, and a section with the hive name alone gives root.
  for (std::size_t i = 1; i < section.levels.size(); ++i) {
    std::u16string name;
    // The library gives only well-formed UTF-8.
    ToUtf16(section.levels[i], name);
    key = &key->SubkeyOrAdd(name, section.levels[i]);
  }
  return *key;
}

}  // namespace

void ReadRegFile(std::string_view bytes, std::string_view hive_name,
                 RegistryKey& root) {
  regfile::Document document = regfile::Document::Parse(bytes);
  for (const regfile::Section& section : document.sections()) {
    if (section.deleted || !EqualNoCase(section.levels.front(), hive_name)) {
      continue;
    }
    // Comes before the values are looked at, so a section without values still makes its key.
    RegistryKey& key = SectionKey(section, root);
    // A section holds indexes into the document's single list of values.
    for (std::size_t index : section.values) {
      const regfile::Value& read = document.values()[index];
      if (read.deleted) continue;
      RegistryValue value;
      ToUtf16(read.name, value.name);
      value.narrow_name = read.name;
      value.type = read.data.type;
      value.wide_data = read.data.data;
      value.narrow_data = read.data.narrow_data;
      key.SetValue(std::move(value));
    }
  }
}

}  // namespace platform::posix
