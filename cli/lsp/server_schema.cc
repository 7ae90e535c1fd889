/*
 * Gathers the schema text, its explanation and its keys into one value; the keys are read before
 * the text is moved into the result.
 */
#include "lsp/server_schema.h"

#include "input/settings_source.h"
#include "schema/schema_source.h"

namespace pdfcli {

ServerSchema ServerSchema::Load(Session& session,
                                const std::optional<std::string>& schemaFile) {
  std::string text = SchemaText(schemaFile);
  SchemaExplanation explanation = LoadSchemaExplanation(session, schemaFile);
  SchemaKeys keys = ReadSchemaKeysOf(session.host(), text, schemaFile);
  return {std::move(text), std::move(keys), std::move(explanation),
          &KeyWords::Standard()};
}

}  // namespace pdfcli
