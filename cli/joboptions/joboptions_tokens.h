// The reader's rules for the bytes of one token of joboptions text, written
// once for the program's two readings of it: the lenient scan that notes
// what the component's reader passes over (joboptions_scan.h) and the strict
// reading of one value that refuses it (value_lexer.h). Each rule says where
// the reader's token ends; what a reading does with it (a note, a refusal, a
// POS value) is the reading's own.
//
// Offsets are into the text given; a caller that stops at the first zero
// byte (as the reader does) passes the text cut there.
//
// Threads: pure functions. Nothing throws.
#ifndef PDFSETTINGS_CLI_JOBOPTIONS_JOBOPTIONS_TOKENS_H
#define PDFSETTINGS_CLI_JOBOPTIONS_JOBOPTIONS_TOKENS_H

#include <cstddef>
#include <string_view>

namespace pdfcli {

inline constexpr std::string_view kSettingsOperator = "setkalderparams";

constexpr bool IsDecimalDigit(char byte) { return byte >= '0' && byte <= '9'; }

constexpr bool IsHexDigit(char byte) {
  return IsDecimalDigit(byte) || (byte >= 'a' && byte <= 'f') ||
         (byte >= 'A' && byte <= 'F');
}

// The value of a hex digit, 16 or more for any other byte.
constexpr int DigitValue(char byte) {
  if (IsDecimalDigit(byte)) return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return 99;
}

// What a hex string may hold and still mean the bytes of its digits: hex
// digits and white space (form feed included).
constexpr bool IsHexStringByte(char byte) {
  return IsHexDigit(byte) || byte == '\t' || byte == '\n' || byte == '\r' ||
         byte == ' ' || byte == '\f';
}

// The kinds of value, told apart by their first bytes in the reader's order.
enum class ValueKind {
  kName,       // /Name
  kString,     // (string)
  kTrue,       // true
  kFalse,      // false
  kNumber,     // - or a digit
  kArray,      // [
  kDict,       // <<
  kHexString,  // <
  kNone,       // nothing the reader takes for a value
};

ValueKind ValueKindAt(std::string_view text, std::size_t at);

// The first byte at or after at that is neither white space nor part of a
// % comment (a comment runs to the end of its line).
std::size_t SkipSpace(std::string_view text, std::size_t at);

// The first byte at or after first that ends a name (a delimiter, or the
// end of the text).
std::size_t NameEnd(std::string_view text, std::size_t first);

// Where the ")" that closes the string opened at open stands (a ")" after
// a single backslash does not), or npos.
std::size_t StringClose(std::string_view text, std::size_t open);

// Where the ">" that closes the hex string opened at open stands, or npos.
std::size_t HexStringClose(std::string_view text, std::size_t open);

// How the reader converts the number token that begins at at (it runs to
// white space, "]" or ">"): the bytes it takes, with an integer's base.
struct NumberToken {
  std::string_view token;  // the whole token
  std::size_t length = 0;  // the bytes converted; the sign alone, or 0,
                           // when there is no digit
  bool hasDigits = false;
  bool real = false;           // a "." in the token
  int base = 10;               // an integer's: 8 after a leading 0, 16 after 0x
  std::size_t digitsFrom = 0;  // an integer's first digit of its base
};

NumberToken ReadNumberToken(std::string_view text, std::size_t at);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JOBOPTIONS_JOBOPTIONS_TOKENS_H
