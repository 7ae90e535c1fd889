// The first value of a settings dictionary that the component's writer
// cannot write, found before the program asks the component for the text:
// the writer gives no settings text at all for such settings (show would
// print a near-empty text, Write fails with "GetValue for POSObject is
// unknow type"), so that the program says which value it is instead.
//
// A settings file can hold only finite numbers; the reader still makes an
// infinite one of a number too large for a double (/K 1.0e999), and the
// JSON form has {"type": "Number", "value": "Infinity"}. Such a value is
// read, shown by get and show --json, but never written.
//
// Failure: HostFailure and bad_alloc only.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_SETTINGS_UNWRITABLE_VALUE_H
#define PDFSETTINGS_CLI_SETTINGS_UNWRITABLE_VALUE_H

#include <optional>
#include <string>

#include "component/host_api.h"

namespace pdfcli {

struct UnwritableValue {
  std::string key;    // its key path, as validate names keys
  std::string value;  // as get shows it: inf, -inf, nan
};

// The first number that is not finite, in the dictionary's order, at any
// depth; nothing when every value can be written.
std::optional<UnwritableValue> FirstUnwritableValue(const HostApi& host,
                                                    POSObject settings);

// "KEY is VALUE, a number that is not finite: ...", what is wrong and what
// to do, for a message that says first what could not be done.
std::string UnwritableValueWords(const UnwritableValue& value);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_UNWRITABLE_VALUE_H
