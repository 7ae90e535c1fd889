#include "lsp/server_schema.h"

#include "input/settings_source.h"

namespace pdfcli {

ServerSchema ServerSchema::Load(Session& session,
                                const std::optional<std::string>& schemaFile) {
  std::string text = SchemaText(schemaFile);
  SchemaExplanation explanation = LoadSchemaExplanation(session, schemaFile);
  // The explanation has read the text already: it cannot fail here.
  SchemaKeys keys = SchemaKeys::Read(session.host(), text.c_str());
  return {std::move(text), std::move(keys), std::move(explanation),
          &KeyWords::Standard()};
}

}  // namespace pdfcli
