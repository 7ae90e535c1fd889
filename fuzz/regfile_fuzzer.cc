// libFuzzer target: arbitrary bytes as a registry file for the .reg
// library's document.
//
// Every file writes back to its own bytes; each problem names a line of
// the file. Then a value is set under a key the input chooses: the edited
// text reads back to the same document, the value reads back with its
// data, the other settings that counted still count with theirs, and
// removing the value again leaves it unset.
//
// Any other outcome aborts with the reason on stderr.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "regfile/document.h"

namespace {

[[noreturn]] void Fail(const std::string& reason) {
  std::fprintf(stderr, "regfile_fuzzer: %s\n", reason.c_str());
  std::abort();
}

// The full key of a section, the way lookups take it.
std::string KeyOf(const regfile::Section& section) {
  std::string key;
  for (std::size_t i = 0; i < section.levels.size(); ++i) {
    if (i > 0) key += '\\';
    key += section.levels[i];
  }
  return key;
}

std::string Folded(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Each value that counts, by its key and name (in upper case), with its
// data.
std::map<std::string, regfile::ValueData> Counted(
    const regfile::Document& document) {
  std::map<std::string, regfile::ValueData> counted;
  for (const regfile::Section& section : document.sections()) {
    for (std::size_t index : section.values) {
      const regfile::Value& value = document.values()[index];
      const regfile::Value* found =
          document.FindValue(KeyOf(section), value.name);
      if (found != nullptr) {
        counted[Folded(KeyOf(section) + "\n" + value.name)] = found->data;
      }
    }
  }
  return counted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<regfile::Problem> problems;
  regfile::Document document = regfile::Document::Parse(bytes, &problems);
  if (document.Serialise() != bytes) Fail("the file does not write back");
  for (const regfile::Problem& problem : problems) {
    if (problem.line == 0 || problem.line > document.lines().size()) {
      Fail("a problem names no line of the file");
    }
  }

  // The value to set: under the first section's key when there is one.
  const std::string key = document.sections().empty()
                              ? "HKEY_CURRENT_USER\\Fuzzed"
                              : KeyOf(document.sections().front());
  const std::string name = "fuzzed value";
  std::map<std::string, regfile::ValueData> counted = Counted(document);
  const regfile::ValueData set = regfile::ValueData::Stored(
      regfile::kTypeBinary,
      std::vector<std::uint8_t>(data, data + (size < 8 ? size : 8)));
  const regfile::Format format = document.format();
  if (!document.SetValue(key, name, set)) {
    // Only a key taken from the file may be one no section can name (a
    // deleted section's "[--X]"), and only a file without the first line
    // is refused whole; a refusal changes nothing.
    // A document without the first line that holds more than blank
    // lines is refused too.
    if (document.sections().empty() && format != regfile::Format::kNone) {
      Fail("a plain key was refused");
    }
    if (document.Serialise() != bytes) Fail("a refused edit changed the file");
    return 0;
  }
  if (format != regfile::Format::kNone && document.format() != format) {
    Fail("setting a value changed the file's format");
  }
  const regfile::Document reread =
      regfile::Document::Parse(document.Serialise());
  if (reread.Serialise() != document.Serialise() ||
      reread.values().size() != document.values().size()) {
    Fail("the edited text does not read back as the edited document");
  }
  const regfile::Value* value = reread.FindValue(key, name);
  if (value == nullptr || !(value->data == set))
    Fail("the value set is not read back");
  // The other values that count are the ones that counted, unchanged.
  counted[Folded(key + "\n" + name)] = set;
  // (A file without the first line held no values; with it, its lines
  // may say anything.)
  if (format != regfile::Format::kNone && Counted(reread) != counted) {
    Fail("setting a value changed another");
  }
  if (!document.RemoveValue(key, name) ||
      document.FindValue(key, name) != nullptr) {
    Fail("the value set cannot be removed");
  }
  return 0;
}
