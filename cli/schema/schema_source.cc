/*
 * Words the name of the schema in use and reads its keys, so that a failure says which schema is
 * at fault.
 */
#include "schema/schema_source.h"

#include "errors/command_error.h"
#include "files/shown_path.h"

namespace pdfcli {

std::string SchemaName(const std::optional<std::string>& schemaFile) {
  return schemaFile ? "the schema " + Shown(*schemaFile)
                    : std::string("the standard schema");
}

SchemaKeys ReadSchemaKeysOf(const HostApi& host, const std::string& schemaText,
                            const std::optional<std::string>& schemaFile) {
  try {
    return SchemaKeys::Read(host, schemaText.c_str());
  } catch (const SchemaError& error) {
    // Gives, for example, "the standard schema has no dictionary type PDFSettings".
    throw Failure(SchemaName(schemaFile) + " " + error.what());
  }
}

}  // namespace pdfcli
