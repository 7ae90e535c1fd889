// The settings keys that a schema text knows, as the component's validation
// tells them apart: a key is known when the schema's type description
// "PDFSettings" has an entry of that name or its member dictionary
// "optional" has one. Validation leaves every other key out, so the program
// names them (validate) or refuses to add them (set).
//
// Failure: Read throws SchemaError when the text cannot be read with the
// host's CreateFromText (with the host's message), is no dictionary, or has
// no dictionary "PDFSettings"; its message reads after "the schema ..."
// ("is no dictionary of types"); HostFailure when the host refuses an object.
// Nothing is kept from the host: the keys are copied out. Where the host
// keeps the objects of texts (pdfhost::KeptTextObject), the keys are read
// from its kept object, which costs no copy of the schema.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_SCHEMA_SCHEMA_KEYS_H
#define PDFSETTINGS_CLI_SCHEMA_SCHEMA_KEYS_H

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "component/host_api.h"
#include "component/host_refs.h"
#include "text/nearest_word.h"

namespace pdfcli {

class SchemaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The schema text made into its dictionary of types (one reference);
// throws SchemaError when the host cannot read it or it is no dictionary.
ContainerRef ReadSchemaTypes(const HostApi& host, const char* schemaText);

class SchemaKeys {
 public:
  static SchemaKeys Read(const HostApi& host, const char* schemaText);

  bool Knows(std::string_view key) const {
    return keys_.find(key) != keys_.end();
  }
  // The known key that key most likely misspells (text/nearest_word.h).
  std::optional<std::string> Nearest(std::string_view key) const;
  // The top-level keys of settings that are not known, in the dictionary's
  // order; KalderData, the text after the settings, is no key to know.
  std::vector<std::string> UnknownIn(const HostApi& host,
                                     POSObject settings) const;

 private:
  std::set<std::string, std::less<>> keys_;
  NearestWords nearest_;  // of keys_, made once
  // The answers of Nearest so far: validate of many files asks the same.
  mutable std::map<std::string, std::optional<std::string>, std::less<>> asked_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SCHEMA_SCHEMA_KEYS_H
