// The schema as a reference, for keys and explain: the program's reading of
// a schema text (schema/schema_reference.h) with the standard defaults
// shaped after it, and the words in which a type is told: its kind, its
// range with its bounds and whether they are included, its allowed values,
// a dictionary's members, a union's alternatives, and the check the
// component makes itself for the two types it registers checks for
// (CompatibilityLevelParams, ImageDepthParams), which replace the schema's
// own constraints of those types.
//
// Ownership: the reference holds one reference to the defaults dictionary;
// it must go before the Session.
// Failure: Load throws Failure (exit 2) for a schema that cannot be read or
// defaults that cannot be made.
// Threads: main thread only.
#ifndef PDFSETTINGS_CLI_SCHEMA_SCHEMA_EXPLANATION_H
#define PDFSETTINGS_CLI_SCHEMA_SCHEMA_EXPLANATION_H

#include <optional>
#include <string>

#include "component/host_refs.h"
#include "component/session.h"
#include "json/json_writer.h"
#include "schema/key_words.h"
#include "schema/schema_reference.h"

namespace pdfcli {

struct SchemaExplanation {
  SchemaReference schema;
  // The standard defaults shaped after the schema; a POS dictionary.
  ContainerRef defaults;
};

SchemaExplanation LoadSchemaExplanation(
    Session& session, const std::optional<std::string>& schemaFile);

// One line: the category and its constraints ("int, from 9 to 2400 (both
// included)"), without the type's name.
std::string TypeSummary(const TypeDescription& type);

// The component's own check of the type, in words; empty for other types.
std::string CheckText(const std::string& typeName);

// {"type", "category", "min", "max", "minexcl", "oneof", "membertype",
// "members", "set", "check"}, those that apply.
void WriteTypeJson(JsonWriter& writer, const TypeDescription& type);

// The members "label", "description" and "unit" (null when there is none)
// of the object being written.
void WriteWordsJson(JsonWriter& writer, const Words& words);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SCHEMA_SCHEMA_EXPLANATION_H
