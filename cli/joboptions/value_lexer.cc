#include "joboptions/value_lexer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <system_error>

#include "component/pos_values.h"
#include "joboptions/joboptions_syntax.h"

namespace pdfcli {
namespace {

constexpr uint64_t kTwoTo31 = uint64_t{1} << 31;

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

int DigitValue(char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return 99;
}

bool IsHexDigit(char byte) { return DigitValue(byte) < 16; }

// The bytes that end a number token.
bool EndsNumberToken(char byte) {
  return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t' ||
         byte == ']' || byte == '>';
}

class Lexer {
 public:
  Lexer(const HostApi& host, std::string_view text, int maxLevels)
      : host_(host), text_(text), maxLevels_(maxLevels) {}

  ContainerRef ReadWhole() {
    if (text_.find('\0') != std::string_view::npos) {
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

  void SkipSpace() {
    while (!AtEnd()) {
      if (IsJoboptionsSpace(Peek())) {
        ++at_;
      } else if (Peek() == '%') {
        while (!AtEnd() && Peek() != '\r' && Peek() != '\n') ++at_;
      } else {
        return;
      }
    }
  }

  // The kinds in the reader's order; their first bytes do not overlap.
  ContainerRef Value(int level) {
    if (AtEnd()) Fail("a value is missing");
    if (Peek() == '/') return NewString(host_, Name("name"));
    if (Peek() == '(') return LiteralString();
    if (StartsWith("true") || StartsWith("false")) return Boolean();
    if (Peek() == '-' || IsDigit(Peek())) return Number();
    if (Peek() == '[') return Array(level + 1);
    if (StartsWith("<<")) return Dict(level + 1);
    if (Peek() == '<') return HexString();
    Fail(Shown() + " begins no value (a number, /Name, (string), <hex>, " +
         "true, false, [array] or << dictionary >>)");
  }

  // A name after its "/"; what names the kind for messages.
  std::string Name(const char* what) {
    ++at_;
    const std::size_t first = at_;
    while (!AtEnd() && !IsNameDelimiter(Peek())) ++at_;
    const std::string name(text_.substr(first, at_ - first));
    if (std::string problem = NameProblem(name); !problem.empty()) {
      at_ = first;
      Fail(std::string("the ") + what + " '/" + name + "' " + problem);
    }
    return name;
  }

  ContainerRef LiteralString() {
    const std::size_t open = at_;
    for (std::size_t at = open + 1; at < text_.size(); ++at) {
      if (text_[at] == ')' &&
          !(text_[at - 1] == '\\' && at >= 2 && text_[at - 2] != '\\')) {
        at_ = at + 1;
        return NewBinData(host_, "JoboptionsString",
                          text_.substr(open + 1, at - open - 1));
      }
    }
    Fail("the string has no closing ')' (write a ')' inside it as '\\)')");
  }

  ContainerRef HexString() {
    const std::size_t open = at_;
    const std::size_t close = text_.find('>', open + 1);
    if (close == std::string_view::npos) Fail("the hex string has no '>'");
    // Hex digits and white space only; an odd digit count is PDF's own
    // rule (a last 0 is implied), so it is kept.
    for (at_ = open + 1; at_ < close; ++at_) {
      if (!IsHexDigit(Peek()) && !IsJoboptionsSpace(Peek())) {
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

  ContainerRef Number() {
    std::size_t tokenEnd = at_;
    while (tokenEnd < text_.size() && !EndsNumberToken(text_[tokenEnd])) {
      ++tokenEnd;
    }
    const std::string_view token = text_.substr(at_, tokenEnd - at_);
    const double value = token.find('.') != std::string_view::npos
                             ? Real(token)
                             : Integer(token);
    return NewNumber(host_, value);
  }

  // Automatic base after an optional "-": "0x" and a hex digit, a leading
  // "0" octal, else decimal.
  double Integer(std::string_view token) {
    std::size_t at = 0;
    const bool negative = token[0] == '-';
    if (negative) ++at;
    int base = 10;
    if (at < token.size() && token[at] == '0') {
      base = 8;
      if (token.size() - at > 2 &&
          (token[at + 1] == 'x' || token[at + 1] == 'X') &&
          DigitValue(token[at + 2]) < 16) {
        base = 16;
        at += 2;
      }
    }
    const std::size_t digits = at;
    uint64_t magnitude = 0;
    for (; at < token.size() && DigitValue(token[at]) < base; ++at) {
      magnitude = magnitude * base + DigitValue(token[at]);
      if (magnitude > kTwoTo31) magnitude = kTwoTo31 + 1;
    }
    if (at == digits) Fail("the number has no digits");
    if (magnitude > (negative ? kTwoTo31 : kTwoTo31 - 1)) {
      Fail("the integer lies outside the range -2147483648 to 2147483647");
    }
    at_ += at;
    return negative ? -static_cast<double>(magnitude)
                    : static_cast<double>(magnitude);
  }

  // Optional "-", digits, optional "." and digits (a digit in all),
  // optional exponent; the point is always ".".
  double Real(std::string_view token) {
    std::size_t at = token[0] == '-' ? 1 : 0;
    std::size_t digits = 0;
    while (at < token.size() && IsDigit(token[at])) ++at, ++digits;
    if (at < token.size() && token[at] == '.') {
      ++at;
      while (at < token.size() && IsDigit(token[at])) ++at, ++digits;
    }
    if (digits == 0) Fail("the number has no digits");
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
      std::size_t exponent = at + 1;
      if (exponent < token.size() &&
          (token[exponent] == '+' || token[exponent] == '-')) {
        ++exponent;
      }
      const std::size_t exponentDigits = exponent;
      while (exponent < token.size() && IsDigit(token[exponent])) ++exponent;
      if (exponent != exponentDigits) at = exponent;
    }
    std::string prefix(token.substr(0, at));
    if (prefix.back() == '.') prefix.pop_back();
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(prefix.data(), prefix.data() + prefix.size(), value,
                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(value)) {
      Fail("the number lies outside the range of a double");
    }
    at_ += at;
    return value;
  }

  ContainerRef Array(int level) {
    if (level > maxLevels_) Fail("arrays and dictionaries nest too deeply");
    ContainerRef array = NewArray(host_);
    ++at_;
    SkipSpace();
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
