// The byte classes of joboptions text, shared by the reader and by tests
// that generate text the reader must take back.
//
// The text is plain 8-bit bytes; no character set is assumed. A zero byte
// ends the text for every scan, so it is a name delimiter too.
//
// Threads: pure functions.
#ifndef PDFSETTINGS_JOBOPTIONS_LEXICAL_CLASSES_H
#define PDFSETTINGS_JOBOPTIONS_LEXICAL_CLASSES_H

#include <array>
#include <string_view>

namespace joboptions {
namespace lexical_table {

enum : unsigned char {
  kWhiteSpace = 1,
  kNameDelimiter = 2,
  kNumberTokenEnd = 4,
};

// The classes of every byte, so that each test is one load: the reader tests
// every byte of the text at least once.
constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> classes{};
  for (unsigned char byte : std::string_view("\t\n\r ")) {
    classes[byte] |= kWhiteSpace;
  }
  for (unsigned char byte : std::string_view("\t\n\f\r %()/<>[]{}")) {
    classes[byte] |= kNameDelimiter;
  }
  classes[0] |= kNameDelimiter;
  for (unsigned char byte : std::string_view(" \n\r\t]>")) {
    classes[byte] |= kNumberTokenEnd;
  }
  return classes;
}

inline constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

constexpr bool Has(char byte, unsigned char which) {
  return (kClasses[static_cast<unsigned char>(byte)] & which) != 0;
}

}  // namespace lexical_table

// TAB, LF, CR and SPACE; form feed and vertical tab are not whitespace.
constexpr bool IsWhiteSpace(char byte) {
  return lexical_table::Has(byte, lexical_table::kWhiteSpace);
}

constexpr bool IsLineEnd(char byte) { return byte == '\r' || byte == '\n'; }

// NUL, TAB, LF, FF, CR, SPACE and "%()/<>[]{}".
constexpr bool IsNameDelimiter(char byte) {
  return lexical_table::Has(byte, lexical_table::kNameDelimiter);
}

constexpr bool IsDecimalDigit(char byte) { return byte >= '0' && byte <= '9'; }

constexpr bool IsNumberStart(char byte) {
  return byte == '-' || IsDecimalDigit(byte);
}

// SPACE, LF, CR, TAB, "]" and ">".
constexpr bool IsNumberTokenEnd(char byte) {
  return lexical_table::Has(byte, lexical_table::kNumberTokenEnd);
}

static_assert(IsNameDelimiter('\0') && IsNameDelimiter('}') &&
              !IsNameDelimiter('\v') && !IsWhiteSpace('\f') &&
              IsNumberTokenEnd('>') && !IsNumberTokenEnd('/'));

}  // namespace joboptions

#endif  // PDFSETTINGS_JOBOPTIONS_LEXICAL_CLASSES_H
