// Which schema a command checks against, as its messages name it, and the
// keys of that schema read with a failure in those words: a command takes
// the standard schema, or a schema file given with --schema.
//
// Failure: ReadSchemaKeysOf throws Failure (exit 2) naming the schema and
// what is wrong with it.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_SCHEMA_SCHEMA_SOURCE_H
#define PDFSETTINGS_CLI_SCHEMA_SCHEMA_SOURCE_H

#include <optional>
#include <string>

#include "component/host_api.h"
#include "schema/schema_keys.h"

namespace pdfcli {

// "the schema 'FILE'", or "the standard schema" when no file is given.
std::string SchemaName(const std::optional<std::string>& schemaFile);

// The keys of schemaText, the text of the schema schemaFile names.
SchemaKeys ReadSchemaKeysOf(const HostApi& host, const std::string& schemaText,
                            const std::optional<std::string>& schemaFile);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SCHEMA_SCHEMA_SOURCE_H
