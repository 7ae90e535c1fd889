// Reads one joboptions value from a command-line text (the VALUE of a
// KEY=VALUE pair) into a POS value, exactly as the component's reader makes
// it: numbers as POS numbers, names and the words true and false as POS
// strings, "(...)" as a "JoboptionsString" bindata and "<...>" as a
// "JoboptionsUnicodeString" bindata holding their source bytes, arrays and
// dictionaries. The resulting value compares equal to what the reader makes
// of the same text inside a settings dictionary.
//
// Stricter than the reader, which is lenient by design: the text must be
// exactly one value, wholly consumed (whitespace and comments aside), so
// '300x', an unclosed '(' and junk between dictionary entries are refused
// instead of read in part or dropped. Names and keys must have 1 to 255
// bytes without delimiters; a key may not stand twice in one dictionary;
// integers must lie in the signed 32-bit range and reals in the double range
// (the reader would clamp them); a number needs a digit; a hex string holds
// hex digits and white space only (an odd digit count is allowed). Arrays and
// dictionaries may nest maxLevels deep.
//
// Ownership: the value comes with one reference, in a ContainerRef.
// Failure: ValueSyntaxError says what is wrong and at which byte; the host
// refusing an object throws HostFailure. Nothing is left behind either way.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_JOBOPTIONS_VALUE_LEXER_H
#define PDFSETTINGS_CLI_JOBOPTIONS_VALUE_LEXER_H

#include <stdexcept>
#include <string_view>

#include "component/host_api.h"
#include "component/host_refs.h"

namespace pdfcli {

class ValueSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The reader allows 256 levels, the settings dictionary being the first.
inline constexpr int kMaxValueLevels = 255;

ContainerRef ReadValue(const HostApi& host, std::string_view text,
                       int maxLevels = kMaxValueLevels);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JOBOPTIONS_VALUE_LEXER_H
