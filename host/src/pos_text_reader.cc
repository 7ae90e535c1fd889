#include "pos_text_reader.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "atom_table.h"
#include "pos_array.h"
#include "pos_dict.h"
#include "pos_number.h"
#include "pos_object.h"
#include "pos_string.h"
#include "text_objects.h"

namespace pdfhost::internal {

namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDelimiter(char c) {
  return c == '<' || c == '>' || c == '[' || c == ']' || c == '(' || c == ')';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Answers the index of the first character from `i` on that is no digit; `i` itself means there
// was none.
std::size_t SkipDigits(std::string_view word, std::size_t i) {
  while (i < word.size() && IsDigit(word[i])) ++i;
  return i;
}

// An optional "-", digits, and an optional "." followed by digits.
bool IsNumberWord(std::string_view word) {
  // For "-12.5", i is 1, digits 3 and fraction 5, the full length, so it is a number. "1." fails
  // because no digit follows the point, ".5" because none precedes it.
  std::size_t i = word.starts_with('-') ? 1 : 0;
  std::size_t digits = SkipDigits(word, i);
  if (digits == i) return false;
  if (digits == word.size()) return true;
  if (word[digits] != '.') return false;
  std::size_t fraction = SkipDigits(word, digits + 1);
  return fraction > digits + 1 && fraction == word.size();
}

// The nearest double; a word too long for one gives an infinity, or zero
// when it is all leading zeros and fraction.
double NumberValue(std::string_view word) {
  double value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(),
                                      value, std::chars_format::fixed);
  // When out of range, from_chars leaves the value untouched and does not tell too large from too
  // small, so the digits decide below.
  if (error != std::errc::result_out_of_range) return value;
  bool negative = word.starts_with('-');
  std::string_view whole = word.substr(negative ? 1 : 0);
  whole = whole.substr(0, whole.find('.'));
  // A non-zero digit before the point means overflow: a 1 with 400 zeros gives infinity, while
  // "0." with 400 zeros and a 1 gives zero.
  bool huge = whole.find_first_not_of('0') != std::string_view::npos;
  double magnitude = huge ? HUGE_VAL : 0.0;
  return negative ? -magnitude : magnitude;
}

}  // namespace

POSObject PosTextReader::Read() {
  SkipSeparators();
  POSObject value = Value(0);
  if (value == nullptr) return nullptr;
  SkipSeparators();
  if (AtEnd()) return value;
  // The value holds no reference yet and would otherwise stay alive as a leak.
  DiscardUnowned(value);
  // A stray closing character is named in the message: "[1]]" gives "unexpected ']' at offset 3".
  if (Peek() == ')' || Peek() == ']' || Peek() == '>') return Unexpected();
  return Fail("unexpected text after the value", position_);
}

POSObject PosTextReader::Value(int depth) {
  // Has to come first, since Peek does not check for the end.
  if (AtEnd()) return Fail("unexpected end of text", position_);
  switch (Peek()) {
    case '<':
      return Dict(depth);
    case '[':
      return Array(depth);
    case '(': {
      std::size_t start = position_;
      std::string_view text;
      // Parenthesised has already set the message.
      if (!Parenthesised(&text)) return nullptr;
      POSObject string = MakePosString(text);
      return string != nullptr ? string : Fail("out of memory", start);
    }
    case ')':
    case ']':
    case '>':
      return Unexpected();
    default:
      return Word();
  }
}

POSObject PosTextReader::Dict(int depth) {
  std::size_t start = position_;
  // `depth` counts the containers around this one, so 0 to 255 pass and the 257th level is
  // refused.
  if (depth >= kMaxPosNesting) return TooDeep(start);
  ++position_;
  POSObject dict = MakePosDict();
  if (dict == nullptr) return Fail("out of memory", start);
  for (;;) {
    SkipSeparators();
    if (AtEnd()) {
      DiscardUnowned(dict);
      return Fail("missing '>' for the '<'", start);
    }
    if (Peek() == '>') break;
    std::string key;
    if (!Key(&key)) {
      DiscardUnowned(dict);
      return nullptr;
    }
    SkipSeparators();
    // "<a>" is reported here at offset 2, where the value should stand. Other closing characters
    // are left to Value.
    if (AtEnd() || Peek() == '>') {
      DiscardUnowned(dict);
      return Fail("missing value", position_);
    }
    POSObject value = Value(depth + 1);
    if (value == nullptr) {
      DiscardUnowned(dict);
      return nullptr;
    }
    // The dictionary takes a counted reference of its own to the key.
    KOBStringAtom atom = HoldAtom(key.c_str());
    AsPosDict(dict)->Put(atom, value);
    // Given back only after Put, so that the atom stays alive while the dictionary takes it in.
    ReleaseHeldAtom(atom);
  }
  ++position_;
  return dict;
}

POSObject PosTextReader::Array(int depth) {
  std::size_t start = position_;
  if (depth >= kMaxPosNesting) return TooDeep(start);
  ++position_;
  POSObject array = MakePosArray();
  if (array == nullptr) return Fail("out of memory", start);
  for (;;) {
    SkipSeparators();
    if (AtEnd()) {
      DiscardUnowned(array);
      return Fail("missing ']' for the '['", start);
    }
    if (Peek() == ']') break;
    POSObject element = Value(depth + 1);
    if (element == nullptr) {
      DiscardUnowned(array);
      return nullptr;
    }
    // The array adds the reference that the new element came without.
    AsPosArray(array)->Append(element);
  }
  ++position_;
  return array;
}

POSObject PosTextReader::Word() {
  std::size_t start = position_;
  // The word is never empty: separators were skipped before Value, and Value sends delimiters
  // elsewhere. Each word thus moves the cursor on, and the loops of Dict and Array end.
  std::string_view word = WordText();
  POSObject value = IsNumberWord(word) ? MakePosNumber(NumberValue(word))
                                       : MakePosString(word);
  return value != nullptr ? value : Fail("out of memory", start);
}

bool PosTextReader::Key(std::string* key) {
  // Keys are not tested for being numbers: in "<1 2>" the key is the text "1" and the value the
  // number 2.
  if (Peek() == '(') {
    std::string_view text;
    if (!Parenthesised(&text)) return false;
    *key = text;
    return true;
  }
  if (IsDelimiter(Peek())) {
    // An opening character could start a value but not a key, hence its own message.
    if (Peek() == '<' || Peek() == '[') {
      Fail("expected a key", position_);
    } else {
      Unexpected();
    }
    return false;
  }
  *key = WordText();
  return true;
}

bool PosTextReader::Parenthesised(std::string_view* text) {
  std::size_t start = position_;
  // The first ')' ends the string, as there is neither nesting nor escaping: "(a(b)c)" yields
  // "a(b" and leaves "c)" unread.
  std::size_t close = text_.find(')', start + 1);
  if (close == std::string_view::npos) {
    Fail("missing ')' for the '('", start);
    return false;
  }
  *text = text_.substr(start + 1, close - start - 1);
  // The result is a view into the text, not a copy, and stays valid although the cursor moves on.
  position_ = close + 1;
  return true;
}

std::string_view PosTextReader::WordText() {
  std::size_t start = position_;
  while (!AtEnd() && !IsSeparator(Peek()) && !IsDelimiter(Peek())) {
    ++position_;
  }
  return text_.substr(start, position_ - start);
}

void PosTextReader::SkipSeparators() {
  while (!AtEnd() && IsSeparator(Peek())) ++position_;
}

POSObject PosTextReader::TooDeep(std::size_t offset) {
  return Fail(
      "nesting deeper than " + std::to_string(kMaxPosNesting) + " levels",
      offset);
}

POSObject PosTextReader::Fail(const std::string& what, std::size_t offset) {
  message_ = what + " at offset " + std::to_string(offset);
  return nullptr;
}

// Needs a character at the cursor, so callers have ruled out the end of the text.
POSObject PosTextReader::Unexpected() {
  return Fail(std::string("unexpected '") + Peek() + "'", position_);
}

namespace pos_object_statics {

POSObject CreateFromText(const char* text, const char** message) {
  CountCall();
  // Kept until the next call, as the caller may still be reading it.
  static std::string& lastMessage = *new std::string;
  if (message != nullptr) *message = nullptr;
  if (text == nullptr) {
    lastMessage = "no text";
  } else {
    if (POSObject again = CloneOfKept(text)) return again;
    PosTextReader reader(text);
    POSObject object = reader.Read();
    if (object != nullptr) {
      Keep(text, object);
      return object;
    }
    lastMessage = reader.Message();
  }
  if (message != nullptr) *message = lastMessage.c_str();
  return nullptr;
}

}  // namespace pos_object_statics

POSObject LentObjectOfText(const char* text, const char** message) {
  static std::string& lastMessage = *new std::string;
  *message = nullptr;
  if (!KeepingTexts() || text == nullptr) return nullptr;
  if (POSObject kept = KeptObject(text)) return kept;
  PosTextReader reader(text);
  POSObject object = reader.Read();
  if (object == nullptr) {
    lastMessage = reader.Message();
    *message = lastMessage.c_str();
    return nullptr;
  }
  return KeepOwn(text, object) ? object : nullptr;
}

}  // namespace pdfhost::internal
