/*
 * Collects the key names of a schema's PDFSettings type and answers whether a key is known, which
 * known key is nearest, and which keys of a settings dictionary are unknown. Read copies the names
 * into a set and builds the nearest-word index from it, so later questions about keys never go
 * back to the schema.
 */
#include "schema/schema_keys.h"

#include "component/host_refs.h"
#include "component/pos_values.h"
#include "joboptions/joboptions_syntax.h"
#include "pdfsettings/host.h"

namespace pdfcli {

ContainerRef ReadSchemaTypes(const HostApi& host, const char* schemaText) {
  const char* message = nullptr;
  POSObject made = host.statics.CreateFromText(schemaText, &message);
  if (made == nullptr) {
    throw SchemaError(std::string("cannot be read: ") +
                      (message != nullptr ? message : "no reason given"));
  }
  ContainerRef schema = ContainerRef::Retain(host, made);
  if (KindOf(host, schema.get()) != PosKind::kDict) {
    throw SchemaError("is no dictionary of types");
  }
  return schema;
}

SchemaKeys SchemaKeys::Read(const HostApi& host, const char* schemaText) {
  // The host's kept object of the text when it keeps texts (the program's
  // does): looked at, never copied; else an object of our own.
  const char* message = nullptr;
  // Null with a message means that the text is unreadable; null without one means that no object
  // is kept, so the text is parsed below.
  POSObject types = pdfhost::KeptTextObject(schemaText, &message);
  if (types == nullptr && message != nullptr) {
    throw SchemaError(std::string("cannot be read: ") + message);
  }
  // Holds the parsed object until the function returns, because types is only a plain pointer to
  // it.
  ContainerRef own;
  if (types == nullptr) {
    own = ReadSchemaTypes(host, schemaText);
    types = own.get();
  } else if (KindOf(host, types) != PosKind::kDict) {
    throw SchemaError("is no dictionary of types");
  }
  const POSObject description = ValueOf(host, types, "PDFSettings");
  if (KindOf(host, description) != PosKind::kDict) {
    throw SchemaError("has no dictionary type PDFSettings");
  }
  SchemaKeys known;
  // Takes the description's own entry names too, so a word such as "category" counts as known when
  // it stands there.
  for (std::string& key : KeysOf(host, description)) {
    known.keys_.insert(std::move(key));
  }
  const POSObject optional = ValueOf(host, description, "optional");
  if (KindOf(host, optional) == PosKind::kDict) {
    for (std::string& key : KeysOf(host, optional)) {
      known.keys_.insert(std::move(key));
    }
  }
  known.nearest_ = NearestWords(
      std::vector<std::string>(known.keys_.begin(), known.keys_.end()));
  return known;
}

std::optional<std::string> SchemaKeys::Nearest(std::string_view key) const {
  const auto asked = asked_.find(key);
  // An answer of "no near key" is remembered as well, as an empty optional.
  if (asked != asked_.end()) return asked->second;
  return asked_.emplace(std::string(key), nearest_.Nearest(key)).first->second;
}

std::vector<std::string> SchemaKeys::UnknownIn(const HostApi& host,
                                               POSObject settings) const {
  std::vector<std::string> unknown;
  for (std::string& key : KeysOf(host, settings)) {
    if (key != kTailKey && !Knows(key)) unknown.push_back(std::move(key));
  }
  return unknown;
}

}  // namespace pdfcli
