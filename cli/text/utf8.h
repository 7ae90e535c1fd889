// UTF-8 checks and conversions for text that crosses into or out of the
// program: command-line arguments that become UTF-16 paths, and names,
// strings and bytes from settings that are written as JSON.
//
// A bad sequence is a maximal subpart of an ill-formed sequence, as Unicode
// counts them: a lead byte with as many fitting continuation bytes as follow
// it, or a lone byte that begins nothing. Each becomes one U+FFFD.
//
// Threads: pure functions. Nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_CLI_TEXT_UTF8_H
#define PDFSETTINGS_CLI_TEXT_UTF8_H

#include <optional>
#include <string>
#include <string_view>

namespace pdfcli {

bool IsValidUtf8(std::string_view text);

// Where the first bad sequence begins; npos when the text is valid.
std::size_t FirstBadUtf8(std::string_view text);

// The text with every bad sequence replaced by U+FFFD.
std::string WithReplacements(std::string_view text);

// UTF-16 units of valid UTF-8 text; nothing when the text is not valid.
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);

// UTF-8 of UTF-16 units; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);
// The same, but nothing when a surrogate is unpaired.
std::optional<std::string> StrictUtf16ToUtf8(std::u16string_view units);

// The bytes of a path buffer for the component: the mark FE FF, then the
// units big-endian, no terminator. Nothing when text is not valid UTF-8.
std::optional<std::string> PathBufferBytes(std::string_view utf8);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_TEXT_UTF8_H
