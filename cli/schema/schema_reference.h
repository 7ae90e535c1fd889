// What a schema text says of the settings keys, read by the program itself
// from the text (with the host's CreateFromText) in the schema language of
// the host's validator, for keys and explain. Nothing of any schema is
// built into the program: a key, its type and the type's constraints all
// come from the text given.
//
// The schema is a dictionary from type name to type description; a
// description's "category" is int, real, string, bindata, array, dict or
// union, with the constraints min, max, minexcl (numbers), oneof (numbers,
// strings, bindata type names), membertype (arrays), required and optional
// (dictionaries: member name to type name) and set (unions: the
// alternatives in order). The words int and real are type names too unless
// the schema defines them. The settings keys are the members of the type
// PDFSettings.
//
// Failure: Read throws SchemaError (schema_keys.h) when the text cannot be
// read, is no dictionary or has no dictionary type PDFSettings; HostFailure
// when the host refuses an object. Everything is copied out of the host.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_SCHEMA_SCHEMA_REFERENCE_H
#define PDFSETTINGS_CLI_SCHEMA_SCHEMA_REFERENCE_H

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "component/host_api.h"
#include "component/key_path.h"
#include "schema/schema_keys.h"

namespace pdfcli {

struct SchemaMember {
  std::string name;
  std::string type;
  bool required = false;
};

struct TypeDescription {
  std::string name;
  // Empty when the schema does not define the type.
  std::string category;
  std::optional<double> min;
  std::optional<double> max;
  std::optional<double> minexcl;
  // oneof's values as text; numbers when numericOneof.
  std::vector<std::string> oneof;
  bool numericOneof = false;
  // membertype: one type for every member (eachMember), or one a position.
  std::vector<std::string> memberTypes;
  bool eachMember = false;
  // A dictionary's members, the required first, each in the schema's order.
  std::vector<SchemaMember> members;
  // A union's alternatives in order.
  std::vector<std::string> alternatives;
};

class SchemaReference {
 public:
  static SchemaReference Read(const HostApi& host, const char* schemaText);

  // The members of PDFSettings: the keys a settings file may hold.
  const std::vector<SchemaMember>& Keys() const;
  TypeDescription Describe(const std::string& typeName) const;
  // The types that the schema gives the value at path, below PDFSettings:
  // one, or several where a union's alternatives each have the step.
  std::vector<std::string> TypesAt(const std::vector<KeyStep>& path) const;

 private:
  // The type itself, or for a union its alternatives, unions within
  // unions included, in order.
  void Expand(const std::string& typeName, int level,
              std::vector<std::string>& types) const;

  std::map<std::string, TypeDescription, std::less<>> types_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SCHEMA_SCHEMA_REFERENCE_H
