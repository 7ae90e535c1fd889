// The first value of a settings dictionary that the component's writer
// cannot write, found before the program asks the component for the text:
// the writer gives no settings text at all for such settings (show would
// print a near-empty text, Write fails with "GetValue for POSObject is
// unknow type"), so that the program says which value it is instead.
//
// A settings file can hold only finite numbers; the reader still makes an
// infinite one of a number too large for a double (/K 1.0e999), and the
// JSON form has {"type": "Number", "value": "Infinity"}. Such a value is
// read, shown by get and show --json, but never written. The top-level
// entry KalderData is where the component keeps the text after the
// dictionary: a value there that is no such text (a file's own
// /KalderData 5 when no text follows) cannot be written either.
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
  std::string value;  // a number as get shows it: inf, -inf, nan
  bool tail = false;  // a KalderData entry that is no text; value empty
};

// The top-level KalderData entry when it is no text, else the first
// number that is not finite, in the dictionary's order, at any depth;
// nothing when every value can be written.
std::optional<UnwritableValue> FirstUnwritableValue(const HostApi& host,
                                                    POSObject settings);

// "KEY is VALUE, a number that is not finite: ...", what is wrong and what
// to do, for a message that says first what could not be done.
std::string UnwritableValueWords(const UnwritableValue& value);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_UNWRITABLE_VALUE_H
