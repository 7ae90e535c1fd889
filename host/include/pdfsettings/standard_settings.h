// Settings dictionaries made from a defaults text, for host programs: the
// standard defaults turned into settings that the standard schema accepts,
// as a program hands them to the component (to make a new settings file,
// for example).
//
// A defaults text is read with CreateFromText, which makes POS strings of
// names and of parenthesised strings alike, while settings read from a
// joboptions file hold literal strings as "JoboptionsString" bindata. The
// schema tells the two apart, so the defaults are shaped after it: starting
// from the type "PDFSettings", every value is matched with the type the
// schema gives its key (a member of the dictionary type's "required" or
// "optional" dictionary, or the "membertype" of an array type), and a
// string whose type is a bindata type that admits "JoboptionsString" becomes
// such a bindata, its bytes in source form ("\", "(" and ")" escaped with
// "\"). For a union the alternatives are tried in the order of its "set",
// unions within unions included: the first that takes a value of the
// value's kind decides (a string type keeps a string, a bindata type turns it
// into bindata); for a dictionary the first dictionary type that lists all
// of its keys is preferred. Everything else stays as CreateFromText made
// it: names and booleans as strings, numbers, arrays and dictionaries, and
// keys the schema does not know. Nothing is validated here.
//
// Ownership: the result is a POS dictionary with one reference for the
// caller, who gives it back with the container interface's Release.
// Failure: null, with *error (when not null) saying what went wrong: a text
// that CreateFromText cannot read (with its message) or that is no
// dictionary, a schema without the type "PDFSettings", types nested deeper
// than 256 levels (a union that contains itself), or a host that lacks a
// POS procedure or refuses to make an object. Nothing is left behind, also
// when std::bad_alloc (the program's own memory) passes through.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_HOST_STANDARD_SETTINGS_H
#define PDFSETTINGS_HOST_STANDARD_SETTINGS_H

#include <string>

#include "pdfsettings/kob_abi.h"

namespace pdfhost {

// The settings that defaultsText describes, shaped after schemaText.
POSObject SettingsFromDefaults(const char* schemaText, const char* defaultsText,
                               std::string* error);

// SettingsFromDefaults of the standard schema and the standard defaults.
POSObject StandardSettings(std::string* error);

}  // namespace pdfhost

#endif  // PDFSETTINGS_HOST_STANDARD_SETTINGS_H
