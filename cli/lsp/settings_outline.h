// Where things stand in the text of a settings file, for the language
// server: the settings dictionary (the first << of the text) with each
// entry's key and value as byte ranges, nested dictionaries and arrays
// with their members, so that a key path of a validation failure finds its
// range, and the cursor finds the dictionary it is in.
//
// The outline is lenient, as a person's half-typed text needs: a
// dictionary, array or string left open ends with the text, a key without
// a value is kept, and text that is neither a key nor a value is passed
// over; like the reader, it stops at a zero byte. Its token rules are the
// reader's (joboptions/joboptions_tokens.h). It decides nothing of
// validity: the component's reader and the program's scan
// (joboptions/joboptions_scan.h) do that.
//
// Threads: pure. Nothing throws but std::bad_alloc; nesting is cut at
// kMaxValueLevels.
#ifndef PDFSETTINGS_CLI_LSP_SETTINGS_OUTLINE_H
#define PDFSETTINGS_CLI_LSP_SETTINGS_OUTLINE_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/key_path.h"

namespace pdfcli {

struct OutlineEntry;

struct OutlineValue {
  enum Kind { kScalar, kDictionary, kArray };
  Kind kind = kScalar;
  std::size_t start = 0;
  std::size_t end = 0;  // past the last byte; the text's end when open
  bool closed = true;
  std::vector<OutlineEntry> entries;  // a dictionary's
  std::vector<OutlineValue> items;    // an array's
};

struct OutlineEntry {
  std::string key;           // the name's bytes, without the "/"
  std::size_t keyStart = 0;  // at the "/"
  std::size_t keyEnd = 0;
  std::optional<OutlineValue> value;
};

// Where the cursor is, for completion and hover.
struct OutlinePlace {
  // The path of the dictionary the cursor is in (empty: the settings).
  std::vector<KeyStep> dictionary;
  // Set when the cursor is on or right after a key, or in the value place
  // of one: the key's entry.
  const OutlineEntry* entry = nullptr;
  bool onKey = false;    // in the key's name
  bool onValue = false;  // in or at the value place of entry
  // The bytes a completion replaces (the word at the cursor).
  std::size_t replaceStart = 0;
  std::size_t replaceEnd = 0;
  bool inSettings = false;  // inside the settings dictionary at all
  bool inArray = false;     // in an array, not a dictionary
};

class SettingsOutline {
 public:
  explicit SettingsOutline(std::string_view text);

  // The settings dictionary; null when the text has no "<<".
  const OutlineValue* Settings() const {
    return settings_ ? &*settings_ : nullptr;
  }
  // The entry at path (the last entry of that key, as the reader keeps),
  // and the value at path; null when the outline has none.
  const OutlineEntry* EntryAt(const std::vector<KeyStep>& path) const;
  const OutlineValue* ValueAt(const std::vector<KeyStep>& path) const;
  OutlinePlace PlaceOf(std::size_t offset) const;

 private:
  std::string_view text_;
  std::optional<OutlineValue> settings_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_LSP_SETTINGS_OUTLINE_H
