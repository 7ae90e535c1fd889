// The schema the language server works with, read once at its start: the
// schema text (the standard one or --schema FILE), its known keys, its
// reference with the standard defaults shaped after it, and the key words.
//
// Ownership: holds one reference to the defaults; it must go before the
// Session.
// Failure: Load throws Failure (exit 2) for a schema that cannot be read.
// Threads: the server's loop only.
#ifndef PDFSETTINGS_CLI_LSP_SERVER_SCHEMA_H
#define PDFSETTINGS_CLI_LSP_SERVER_SCHEMA_H

#include <optional>
#include <string>

#include "component/session.h"
#include "schema/key_words.h"
#include "schema/schema_explanation.h"
#include "schema/schema_keys.h"

namespace pdfcli {

struct ServerSchema {
  std::string text;
  SchemaKeys keys;
  SchemaExplanation explanation;
  const KeyWords* words = nullptr;

  static ServerSchema Load(Session& session,
                           const std::optional<std::string>& schemaFile);
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_LSP_SERVER_SCHEMA_H
