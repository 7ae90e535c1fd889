/*
 * Parses one value by recursive descent and builds the POS object for it on the way. ReadWhole
 * drives a Lexer over the text: Value looks at the first bytes and hands over to the method for
 * that kind, and Array and Dict call Value again for what they hold. They share the cursor at_,
 * which is left just past what was read and is also the place an error message names. The first
 * error throws, so there is no partial result.
 */
#include "joboptions/value_lexer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <system_error>

#include "component/pos_values.h"
#include "joboptions/joboptions_syntax.h"
#include "joboptions/joboptions_tokens.h"

namespace pdfcli {
namespace {

constexpr uint64_t kTwoTo31 = uint64_t{1} << 31;

class Lexer {
 public:
  Lexer(const HostApi& host, std::string_view text, int maxLevels)
      : host_(host), text_(text), maxLevels_(maxLevels) {}

  ContainerRef ReadWhole() {
    if (text_.find('\0') != std::string_view::npos) {
      // Checked before parsing because Peek returns a zero byte past the end; after this a zero
      // from Peek can only mean the end.
      at_ = text_.find('\0');
      Fail("a zero byte cannot stand in joboptions text");
    }
    SkipSpace();
    if (AtEnd()) Fail("there is no value");
    ContainerRef value = Value(0);
    SkipSpace();
    if (!AtEnd()) {
      Fail("unexpected " + Shown() + " after the value; give exactly one");
    }
    return value;
  }

 private:
  // Callers move at_ to the byte to blame before calling; the message counts from 1, so offset 0
  // is byte 1.
  [[noreturn]] void Fail(const std::string& what) const {
    throw ValueSyntaxError(what + " (at byte " + std::to_string(at_ + 1) + ")");
  }

  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
  }
  bool StartsWith(std::string_view word) const {
    return text_.substr(at_).starts_with(word);
  }
  std::string Shown() const {
    const char byte = Peek();
    if (byte > ' ' && byte < 0x7F) return std::string("'") + byte + "'";
    return "byte " + std::to_string(static_cast<unsigned char>(byte));
  }

  void SkipSpace() { at_ = pdfcli::SkipSpace(text_, at_); }

  // level is the number of arrays and dictionaries around the value; the outermost container gets
  // level 1.
  ContainerRef Value(int level) {
    if (AtEnd()) Fail("a value is missing");
    switch (ValueKindAt(text_, at_)) {
      case ValueKind::kName:
        return NewString(host_, Name("name"));
      case ValueKind::kString:
        return LiteralString();
      case ValueKind::kTrue:
      case ValueKind::kFalse:
        return Boolean();
      case ValueKind::kNumber:
        return Number();
      case ValueKind::kArray:
        return Array(level + 1);
      case ValueKind::kDict:
        return Dict(level + 1);
      case ValueKind::kHexString:
        return HexString();
      case ValueKind::kNone:
        break;
    }
    Fail(Shown() + " begins no value (a number, /Name, (string), <hex>, " +
         "true, false, [array] or << dictionary >>)");
  }

  // A name after its "/"; what names the kind for messages.
  std::string Name(const char* what) {
    ++at_;
    const std::size_t first = at_;
    at_ = NameEnd(text_, first);
    const std::string name(text_.substr(first, at_ - first));
    // NameEnd stopped at the first delimiter, so what can fail here is an empty name, as in '/ ',
    // or one over 255 bytes.
    if (std::string problem = NameProblem(name); !problem.empty()) {
      at_ = first;
      Fail(std::string("the ") + what + " '/" + name + "' " + problem);
    }
    return name;
  }

  ContainerRef LiteralString() {
    const std::size_t open = at_;
    const std::size_t close = StringClose(text_, open);
    if (close != std::string_view::npos) {
      // The bytes between the brackets are passed on as they stand, with escapes such as \) left
      // undecoded.
      at_ = close + 1;
      return NewBinData(host_, "JoboptionsString",
                        text_.substr(open + 1, close - open - 1));
    }
    Fail("the string has no closing ')' (write a ')' inside it as '\\)')");
  }

  ContainerRef HexString() {
    const std::size_t open = at_;
    const std::size_t close = HexStringClose(text_, open);
    if (close == std::string_view::npos) Fail("the hex string has no '>'");
    // Hex digits and white space only; an odd digit count is PDF's own
    // rule (a last 0 is implied), so it is kept.
    for (at_ = open + 1; at_ < close; ++at_) {
      // at_ itself is the loop variable, so a failure names the offending byte and not the '<'.
      if (!IsHexStringByte(Peek())) {
        Fail(Shown() +
             " is no hex digit; a hex string holds only 0-9, A-F, "
             "a-f and white space (write text as a (string))");
      }
    }
    at_ = close + 1;
    return NewBinData(host_, "JoboptionsUnicodeString",
                      text_.substr(open + 1, close - open - 1));
  }

  ContainerRef Boolean() {
    const bool isTrue = StartsWith("true");
    at_ += isTrue ? 4 : 5;
    return NewString(host_, isTrue ? "true" : "false");
  }

  // The bytes the reader converts must be the whole token: the reader
  // would read "300x" as 300 and pass the "x" over.
  ContainerRef Number() {
    const NumberToken number = ReadNumberToken(text_, at_);
    if (!number.hasDigits) Fail("the number has no digits");
    const double value = number.real ? Real(number) : Integer(number);
    // Just the converted bytes are stepped over: for 300x the x stays at at_, and ReadWhole
    // refuses it as text after the value.
    at_ += number.length;
    return NewNumber(host_, value);
  }

  // The reader clamps what lies outside the signed 32-bit range.
  double Integer(const NumberToken& number) {
    const bool negative = number.token[0] == '-';
    uint64_t magnitude = 0;
    for (std::size_t at = number.digitsFrom; at < number.length; ++at) {
      magnitude = magnitude * number.base + DigitValue(number.token[at]);
      // Once past the limit the magnitude is pinned at 2^31 + 1, so a long run of digits cannot
      // overflow 64 bits; a further digit takes it over the limit again.
      if (magnitude > kTwoTo31) magnitude = kTwoTo31 + 1;
    }
    // -2147483648 passes with magnitude 2^31, while 2147483648 fails.
    if (magnitude > (negative ? kTwoTo31 : kTwoTo31 - 1)) {
      Fail("the integer lies outside the range -2147483648 to 2147483647");
    }
    return negative ? -static_cast<double>(magnitude)
                    : static_cast<double>(magnitude);
  }

  double Real(const NumberToken& number) {
    std::string prefix(number.token.substr(0, number.length));
    if (prefix.back() == '.') prefix.pop_back();
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(prefix.data(), prefix.data() + prefix.size(), value,
                        std::chars_format::general);
    // std::from_chars leaves value untouched when the number is out of range, so the error code
    // must be tested too: the initial 0.0 would pass as finite.
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(value)) {
      Fail("the number lies outside the range of a double");
    }
    return value;
  }

  ContainerRef Array(int level) {
    // Tested before any element is read, which bounds the recursion; with maxLevels 0 even [] is
    // refused.
    if (level > maxLevels_) Fail("arrays and dictionaries nest too deeply");
    ContainerRef array = NewArray(host_);
    ++at_;
    SkipSpace();
    // At the end Peek gives a zero byte, so the loop is entered and reports the missing ']'.
    while (Peek() != ']' || AtEnd()) {
      if (AtEnd()) Fail("the array has no closing ']'");
      ContainerRef element = Value(level);
      Append(host_, array.get(), element.get());
      SkipSpace();
    }
    ++at_;
    return array;
  }

  ContainerRef Dict(int level) {
    if (level > maxLevels_) Fail("arrays and dictionaries nest too deeply");
    ContainerRef dict = NewDict(host_);
    std::set<std::string> keys;
    at_ += 2;
    for (;;) {
      SkipSpace();
      if (AtEnd()) Fail("the dictionary has no closing '>>'");
      if (StartsWith(">>")) break;
      if (Peek() != '/') {
        Fail("expected a key (/Name) in the dictionary, found " + Shown());
      }
      const std::size_t keyAt = at_;
      const std::string key = Name("key");
      // Inserted before the value is read, and at_ goes back to the '/', so the message names the
      // second key. The set belongs to this call: a nested dictionary may use the same key again.
      if (!keys.insert(key).second) {
        at_ = keyAt;
        Fail("the key /" + key + " stands twice in the dictionary");
      }
      SkipSpace();
      ContainerRef value = Value(level);
      Put(host_, dict.get(), key, value.get());
    }
    at_ += 2;
    return dict;
  }

  const HostApi& host_;
  std::string_view text_;
  int maxLevels_;
  std::size_t at_ = 0;
};

}  // namespace

ContainerRef ReadValue(const HostApi& host, std::string_view text,
                       int maxLevels) {
  return Lexer(host, text, maxLevels).ReadWhole();
}

}  // namespace pdfcli
