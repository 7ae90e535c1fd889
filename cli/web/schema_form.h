// The web editor's form, read from the schema text by the program itself
// (no list of keys or controls is written by hand): for each key of the
// schema's "PDFSettings" type, its group (web/key_groups.h) and the control
// that fits its type, as JSON for the page:
//
//   {"control": "number", "integer": true, "min": 9, "max": 2400,
//    "minexcl": 0}                         int and real (bounds when given)
//   {"control": "select", "options": [...]}  a oneof of strings or numbers
//   {"control": "checkbox"}                 a string of oneof [true false]
//   {"control": "name"}                     any other string
//   {"control": "string", "types": [...]}   bindata: a (string) or <string>
//   {"control": "array", "items": [...]}    one field per position
//   {"control": "list", "item": {...}}      any number of one type
//   {"control": "dict", "members": [{"key", "required", "field",
//    "words"}]}                             "words" as below, where known
//   {"control": "dict", "members": [...],   a union of dictionaries: all
//    "alternatives": [{"type",              their members, and each
//    "members"}]}                           alternative's own, in order
//   {"control": "joboptions"}               anything else (other unions, a
//                                           type with a check procedure
//                                           only), edited as joboptions text
//
// A union of one alternative is given as that alternative. The words of a
// key or member are its label, description and unit (schema/key_words.h):
// {"label", "description", "unit"}, the unit only where there is one.
//
// Every field also names its "type". Types that reach themselves are cut
// off at 16 levels with a joboptions field.
//
// Failure: SchemaError (schema/schema_keys.h) when the schema cannot be
// read or has no dictionary type PDFSettings; HostFailure when the host
// refuses an object.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_WEB_SCHEMA_FORM_H
#define PDFSETTINGS_CLI_WEB_SCHEMA_FORM_H

#include <nlohmann/json.hpp>

#include "component/host_api.h"

namespace pdfcli {

// {"groups": [{"name", "keys": [...]}], "fields": {KEY: field}, "words":
// {KEY: words}}; groups without keys are left out.
nlohmann::ordered_json SchemaForm(const HostApi& host, const char* schemaText);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_SCHEMA_FORM_H
