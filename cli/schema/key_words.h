// The words in which the program tells a settings key or a member of a
// dictionary to people: a label ("Colour image resolution"), one sentence
// of what it does in a conversion, and a unit where it has one ("pixels per
// inch"). They are data, the table cli/schema/key_words.txt built into the
// program; explain, keys, the language server and the web form all take
// them from here.
//
// The table is kept by dictionary type: the words of a section serve the
// members of every type it names, so that types that repeat (the image
// dictionaries, the alternatives of OtherNamespaces) share them. A path
// finds its words through the types the schema gives the dictionary that
// holds its last member; an array position has the words of its array.
// A schema other than the standard one may have keys without words.
//
// Failure: Parse throws KeyWordsError for a malformed table (a line before
// the first section, a line without its four fields, a member given twice in
// a section). Standard() parses the built-in table once; the table's test
// keeps it well formed.
// Threads: Standard() is made on first use; call it from the main thread
// first, then it is only read.
#ifndef PDFSETTINGS_CLI_SCHEMA_KEY_WORDS_H
#define PDFSETTINGS_CLI_SCHEMA_KEY_WORDS_H

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "component/key_path.h"
#include "schema/schema_reference.h"

namespace pdfcli {

class KeyWordsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Words {
  std::string label;
  std::string description;
  std::string unit;  // empty when the value has none
};

class KeyWords {
 public:
  static KeyWords Parse(std::string_view table);
  static const KeyWords& Standard();

  // The words of member in a dictionary of the type dictType; null when
  // the table has none.
  const Words* Of(std::string_view dictType, std::string_view member) const;
  // The words of the value at path below PDFSettings; null when none.
  const Words* At(const SchemaReference& schema,
                  const std::vector<KeyStep>& path) const;
  // The table's sections: the types each names and the members it gives
  // words for, in the table's order.
  struct Section {
    std::vector<std::string> types;
    std::vector<std::string> members;
  };
  const std::vector<Section>& Sections() const { return sections_; }

 private:
  std::vector<Section> sections_;
  std::vector<Words> words_;
  std::map<std::pair<std::string, std::string>, std::size_t, std::less<>>
      index_;
};

// The dictionary types a value of typeName may be: the type itself, or a
// union's alternatives (unions within unions included), in order.
std::vector<std::string> DictionaryTypes(const SchemaReference& schema,
                                         const std::string& typeName);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SCHEMA_KEY_WORDS_H
