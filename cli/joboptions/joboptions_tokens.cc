/*
 * Finds where each token of joboptions text ends and how much of a number is converted, without
 * building a value. ValueKindAt picks the kind from the first bytes; the other functions give the
 * end or closing byte. For a number, ReadNumberToken cuts the token first and then lets ReadReal
 * or ReadInteger measure the part that converts, which may be shorter.
 */
#include "joboptions/joboptions_tokens.h"

#include "joboptions/joboptions_syntax.h"

namespace pdfcli {
namespace {

bool IsNumberTokenEnd(char byte) {
  return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t' ||
         byte == ']' || byte == '>';
}

std::size_t Digits(std::string_view token, std::size_t at) {
  while (at < token.size() && IsDecimalDigit(token[at])) ++at;
  return at;
}

// Automatic base after an optional "-": "0x" and a hex digit, a leading "0"
// octal, else decimal.
void ReadInteger(NumberToken& number) {
  const std::string_view token = number.token;
  std::size_t at = token.starts_with('-') ? 1 : 0;
  const std::size_t sign = at;
  if (at < token.size() && token[at] == '0') {
    number.base = 8;
    if (token.size() - at > 2 &&
        (token[at + 1] == 'x' || token[at + 1] == 'X') &&
        IsHexDigit(token[at + 2])) {
      number.base = 16;
      at += 2;
    }
  }
  // The leading 0 of an octal number counts as a digit, so 0 alone has one, and 08 stops after one
  // byte because 8 is no octal digit.
  number.digitsFrom = at;
  while (at < token.size() && DigitValue(token[at]) < number.base) ++at;
  number.hasDigits = at != number.digitsFrom;
  number.length = number.hasDigits ? at : sign;
}

// Optional "-", digits, optional "." and digits (a digit in all), optional
// exponent; the point is always ".".
void ReadReal(NumberToken& number) {
  const std::string_view token = number.token;
  const std::size_t sign = token.starts_with('-') ? 1 : 0;
  const std::size_t integerEnd = Digits(token, sign);
  std::size_t fractionEnd = integerEnd;
  if (integerEnd < token.size() && token[integerEnd] == '.') {
    fractionEnd = Digits(token, integerEnd + 1);
  }
  // The second test asks for a digit after the point: for '-.' integerEnd is 1 and fractionEnd 2,
  // so there is none, while '-.5' gives 3 and passes.
  number.hasDigits = integerEnd != sign || fractionEnd > integerEnd + 1;
  if (!number.hasDigits) {
    number.length = sign;
    return;
  }
  std::size_t at = fractionEnd;
  if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    std::size_t digits = at + 1;
    if (digits < token.size() &&
        (token[digits] == '+' || token[digits] == '-')) {
      ++digits;
    }
    const std::size_t digitsEnd = Digits(token, digits);
    // An exponent without digits is left out: 1.5e+ converts as 1.5, with length 3.
    if (digitsEnd != digits) at = digitsEnd;
  }
  number.length = at;
}

}  // namespace

ValueKind ValueKindAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return ValueKind::kNone;
  const std::string_view rest = text.substr(at);
  const char byte = rest[0];
  if (byte == '/') return ValueKind::kName;
  if (byte == '(') return ValueKind::kString;
  if (rest.starts_with("true")) return ValueKind::kTrue;
  if (rest.starts_with("false")) return ValueKind::kFalse;
  if (byte == '-' || IsDecimalDigit(byte)) return ValueKind::kNumber;
  if (byte == '[') return ValueKind::kArray;
  // Must come before the single '<', or a dictionary would be taken for a hex string.
  if (rest.starts_with("<<")) return ValueKind::kDict;
  if (byte == '<') return ValueKind::kHexString;
  return ValueKind::kNone;
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    if (IsJoboptionsSpace(text[at])) {
      ++at;
    } else if (text[at] == '%') {
      while (at < text.size() && text[at] != '\r' && text[at] != '\n') ++at;
    } else {
      break;
    }
  }
  return at;
}

std::size_t NameEnd(std::string_view text, std::size_t first) {
  while (first < text.size() && !IsNameDelimiter(text[first])) ++first;
  return first;
}

std::size_t StringClose(std::string_view text, std::size_t open) {
  for (std::size_t at = open + 1; at < text.size(); ++at) {
    // The byte at at - 2 is read only when a backslash stands before at; that backslash lies after
    // the '(' at open, so the index never falls before the string. Inner brackets are not counted:
    // (a(b)c) closes after the b.
    if (text[at] == ')' && !(text[at - 1] == '\\' && text[at - 2] != '\\')) {
      return at;
    }
  }
  return std::string_view::npos;
}

std::size_t HexStringClose(std::string_view text, std::size_t open) {
  return text.find('>', open + 1);
}

NumberToken ReadNumberToken(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && !IsNumberTokenEnd(text[end])) ++end;
  NumberToken number;
  number.token = text.substr(at, end - at);
  // A point makes a real, an exponent does not: 1e3 is measured as an integer of length 1, 1.0e3
  // as a real of length 5.
  number.real = number.token.find('.') != std::string_view::npos;
  if (number.real) {
    ReadReal(number);
  } else {
    ReadInteger(number);
  }
  return number;
}

}  // namespace pdfcli
