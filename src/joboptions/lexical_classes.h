// The byte classes of joboptions text, shared by the reader and by tests
// that generate text the reader must take back.
//
// The text is plain 8-bit bytes; no character set is assumed. A zero byte
// ends the text for every scan, so it is a name delimiter too.
//
// Threads: pure functions.
#ifndef PDFSETTINGS_JOBOPTIONS_LEXICAL_CLASSES_H
#define PDFSETTINGS_JOBOPTIONS_LEXICAL_CLASSES_H

namespace joboptions {

// TAB, LF, CR and SPACE. Form feed and vertical tab are not whitespace.
constexpr bool IsWhiteSpace(char byte) {
  return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ';
}

constexpr bool IsLineEnd(char byte) { return byte == '\r' || byte == '\n'; }

// The bytes that end a name (the first byte after "/" belongs to the name
// whatever it is).
constexpr bool IsNameDelimiter(char byte) {
  switch (byte) {
    case '\0':
    case '\t':
    case '\n':
    case '\f':
    case '\r':
    case ' ':
    case '%':
    case '(':
    case ')':
    case '/':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
      return true;
    default:
      return false;
  }
}

constexpr bool IsDecimalDigit(char byte) { return byte >= '0' && byte <= '9'; }

// "-" or a decimal digit.
constexpr bool IsNumberStart(char byte) {
  return byte == '-' || IsDecimalDigit(byte);
}

// SPACE, LF, CR, TAB, "]" and ">": the bytes that end a number token.
constexpr bool IsNumberTokenEnd(char byte) {
  return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t' ||
         byte == ']' || byte == '>';
}

}  // namespace joboptions

#endif  // PDFSETTINGS_JOBOPTIONS_LEXICAL_CLASSES_H
