#include "atom_table.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "accounting.h"
#include "object_model.h"

namespace pdfhost::internal {
namespace {

struct AtomEntry {
  std::string text;
  std::int32_t refs = 0;  // counted references
  std::int32_t held = 0;  // held references
  bool permanent = false;
};

struct Table {
  // Keys view the entries' own texts, which never move.
  std::unordered_map<std::string_view, AtomEntry*> byText;
  std::unordered_set<AtomEntry*> live;
};

Table& table() {
  static Table& t = *new Table;
  return t;
}

AtomEntry* Entry(KOBStringAtom atom) {
  return reinterpret_cast<AtomEntry*>(atom);
}

KOBStringAtom Handle(AtomEntry* entry) {
  return reinterpret_cast<KOBStringAtom>(entry);
}

AtomEntry* LiveEntry(KOBStringAtom atom) {
  AtomEntry* entry = Entry(atom);
  return table().live.count(entry) != 0 ? entry : nullptr;
}

AtomEntry* Intern(const char* text) {
  Table& t = table();
  auto found = t.byText.find(text);
  if (found != t.byText.end()) return found->second;
  auto* entry = new AtomEntry{text};
  t.byText.emplace(entry->text, entry);
  t.live.insert(entry);
  return entry;
}

void FreeIfUnheld(AtomEntry* entry) {
  if (entry->refs > 0 || entry->held > 0 || entry->permanent) return;
  Table& t = table();
  t.byText.erase(entry->text);
  t.live.erase(entry);
  delete entry;
}

}  // namespace

KOBStringAtom PermanentAtom(const char* text) {
  AtomEntry* entry = Intern(text);
  entry->permanent = true;
  return Handle(entry);
}

KOBStringAtom AtomAddRef(KOBStringAtom atom) {
  AtomEntry* entry = LiveEntry(atom);
  if (entry == nullptr) {
    if (atom != nullptr) RecordMisuse("AddRef of a string atom not alive");
    return nullptr;
  }
  ++entry->refs;
  return atom;
}

void AtomRelease(KOBStringAtom atom) {
  if (atom == nullptr) return;
  AtomEntry* entry = LiveEntry(atom);
  if (entry == nullptr || entry->refs == 0) {
    RecordMisuse("DeleteStringAtom of a string atom without a reference");
    return;
  }
  --entry->refs;
  FreeIfUnheld(entry);
}

const char* AtomText(KOBStringAtom atom) {
  AtomEntry* entry = LiveEntry(atom);
  return entry != nullptr ? entry->text.c_str() : nullptr;
}

KOBStringAtom HoldAtom(const char* text) {
  AtomEntry* entry = Intern(text);
  ++entry->held;
  return Handle(entry);
}

void ReleaseHeldAtom(KOBStringAtom atom) {
  AtomEntry* entry = LiveEntry(atom);
  if (entry == nullptr || entry->held == 0) return;
  --entry->held;
  FreeIfUnheld(entry);
}

void MakePermanent(KOBStringAtom atom) {
  if (AtomEntry* entry = LiveEntry(atom)) entry->permanent = true;
}

bool IsLiveAtom(KOBStringAtom atom) { return LiveEntry(atom) != nullptr; }

std::size_t LiveAtomCount() {
  const Table& t = table();
  return std::count_if(t.live.begin(), t.live.end(),
                       [](const AtomEntry* e) { return e->refs > 0; });
}

std::vector<std::string> LiveAtomTexts() {
  std::vector<std::string> texts;
  for (const AtomEntry* entry : table().live) {
    if (entry->refs > 0) texts.push_back(entry->text);
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

void ResetAtoms() {
  std::vector<AtomEntry*> entries(table().live.begin(), table().live.end());
  for (AtomEntry* entry : entries) {
    entry->refs = 0;
    FreeIfUnheld(entry);
  }
}

namespace string_interface {

KOBStringAtom NewStringAtom(const char* text) {
  CountCall();
  if (text == nullptr || ShouldFail(Resource::StringAtom)) return nullptr;
  AtomEntry* entry = Intern(text);
  ++entry->refs;
  return Handle(entry);
}

void DeleteStringAtom(KOBStringAtom atom) {
  CountCall();
  AtomRelease(atom);
}

const char* GetCString(KOBStringAtom atom) {
  CountCall();
  const char* text = AtomText(atom);
  if (text == nullptr && atom != nullptr) {
    RecordMisuse("GetCString of a string atom not alive");
  }
  return text;
}

KOBStringAtom AddRef(KOBStringAtom atom) {
  CountCall();
  return AtomAddRef(atom);
}

}  // namespace string_interface

std::vector<Method> StringInterfaceMethods() {
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(string_interface, name, type),
  return {KOB_STRING_INTERFACE_METHODS(PDFHOST_ROW)};
#undef PDFHOST_ROW
}

}  // namespace pdfhost::internal
