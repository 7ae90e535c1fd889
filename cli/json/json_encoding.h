// The encoding of a JSON document the program reads: UTF-8, with or
// without its byte-order mark (EF BB BF), or UTF-16 with its mark (FF FE
// little-endian, as Notepad's "Unicode" and PowerShell 5's > save text; FE
// FF big-endian), which is made UTF-8 here. Anything else that is not
// UTF-8 is named: UTF-16 without a mark (zero bytes between ASCII bytes),
// UTF-32, UTF-16 of an odd number of bytes or with an unpaired surrogate,
// and the first byte that is no UTF-8, with its line and column.
//
// Failure: throws JsonInputError, whose message reads after the document's
// name ("is UTF-16 ..."). Nothing else but bad_alloc.
// Threads: pure function.
#ifndef PDFSETTINGS_CLI_JSON_JSON_ENCODING_H
#define PDFSETTINGS_CLI_JSON_JSON_ENCODING_H

#include <string>
#include <string_view>

namespace pdfcli {

// The document as UTF-8 without a byte-order mark.
std::string JsonUtf8Text(std::string_view bytes);
// The same, taking bytes: UTF-8 is answered in place, with no copy.
std::string JsonUtf8Text(std::string&& bytes);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JSON_JSON_ENCODING_H
