/*
 * Translates between key texts and lists of steps, and follows such a list through the host's
 * values. A key is member names parted by '/', each followed by any number of [N] indexes:
 * A/B[2][0] becomes member A, member B, index 2, index 0. Parsing is strict and throws
 * KeyPathError with the byte position, which KeyPathArgument turns into a usage error for the
 * command line. Looking up a path that leads nowhere is no error and answers null.
 */
#include "component/key_path.h"

#include <cstdio>
#include <limits>

#include "component/pos_values.h"
#include "errors/command_error.h"

namespace pdfcli {
namespace {

int HexValue(char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

// Bytes that would end or break a member name when parsed again, along with blanks, control bytes
// and everything outside ASCII, so that KeyPathText gives printable text that ParseKeyPath reads
// back to the same steps.
bool NeedsEscape(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code <= ' ' || code >= 0x7F || byte == '#' || byte == '/' ||
         byte == '[' || byte == ']';
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::vector<KeyStep> Parse() {
    if (text_.empty()) Fail("the key is empty");
    std::vector<KeyStep> steps;
    for (;;) {
      // A member step carries the index -1, an index step an empty name. Because each round begins
      // with a member, a key cannot start with [0], and a '/' at the end fails as an empty name.
      steps.push_back({Member(), -1});
      while (at_ < text_.size() && text_[at_] == '[') {
        steps.push_back({{}, Index()});
      }
      if (at_ == text_.size()) return steps;
      if (text_[at_] != '/') Fail("expected '/' or '[' after a member name");
      ++at_;
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw KeyPathError("key '" + std::string(text_) + "': " + what +
                       " (at byte " + std::to_string(at_ + 1) + ")");
  }

  std::string Member() {
    std::string member;
    while (at_ < text_.size() && text_[at_] != '/' && text_[at_] != '[') {
      const char byte = text_[at_];
      if (byte == ']') Fail("a ']' without its '['");
      if (byte == '#') {
        // The bounds are checked before each digit is read, so a '#' near the end fails instead of
        // reading past the text. In a#2Fb the digits give 2 * 16 + 15 = 47, a '/' that belongs to
        // the name and does not split it.
        const int high = at_ + 1 < text_.size() ? HexValue(text_[at_ + 1]) : -1;
        const int low = at_ + 2 < text_.size() ? HexValue(text_[at_ + 2]) : -1;
        if (high < 0 || low < 0) Fail("'#' must be followed by two hex digits");
        member.push_back(static_cast<char>(high * 16 + low));
        at_ += 3;
      } else {
        member.push_back(byte);
        ++at_;
      }
    }
    if (member.empty()) {
      if (at_ == 0 && text_.size() > 1 && text_[0] == '/') {
        Fail(
            "a key is written without the / that joboptions puts before "
            "it: " +
            std::string(text_.substr(1)));
      }
      Fail("a member name is empty");
    }
    return member;
  }

  int32_t Index() {
    ++at_;
    const std::size_t first = at_;
    // Wider than the result, so that the step past the int32_t limit can be computed and then
    // refused: 2147483647 is accepted, 2147483648 is not. Checking after every digit keeps a long
    // run of digits from overflowing this type too.
    int64_t index = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      index = index * 10 + (text_[at_] - '0');
      if (index > std::numeric_limits<int32_t>::max()) {
        Fail("the array index is too large");
      }
      ++at_;
    }
    if (at_ == first) Fail("an array index must be digits, as in [0]");
    if (at_ == text_.size() || text_[at_] != ']') Fail("a '[' without its ']'");
    ++at_;
    return static_cast<int32_t>(index);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<KeyStep> ParseKeyPath(std::string_view text) {
  return Parser(text).Parse();
}

std::string KeyPathText(const std::vector<KeyStep>& steps) {
  std::string text;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].IsIndex()) {
      text += "[" + std::to_string(steps[i].index) + "]";
      continue;
    }
    if (i > 0) text += '/';
    for (char byte : steps[i].member) {
      if (NeedsEscape(byte)) {
        // Room for '#', two digits and the closing NUL. The cast through unsigned char keeps a
        // byte such as 0xE9 from being widened as a negative number, which would print more than
        // two digits.
        char escape[4];
        std::snprintf(escape, sizeof escape, "#%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(byte)));
        text += escape;
      } else {
        text.push_back(byte);
      }
    }
  }
  return text;
}

POSObject ValueAtPath(const HostApi& host, POSObject root,
                      const std::vector<KeyStep>& steps) {
  POSObject value = root;
  for (const KeyStep& step : steps) {
    if (step.IsIndex()) {
      // The kind is checked before the count is asked for, and the index before the element is
      // fetched, so a path that does not fit the value ends in null. An empty list of steps
      // answers root itself.
      if (!host.array.IsPOSArray(value) || step.index >= CountOf(host, value)) {
        return nullptr;
      }
      value = ElementOf(host, value, step.index);
    } else {
      if (!host.dict.IsPOSDict(value)) return nullptr;
      value = ValueOf(host, value, step.member);
    }
    if (value == nullptr) return nullptr;
  }
  return value;
}

std::vector<KeyStep> KeyPathArgument(std::string_view text) {
  try {
    return ParseKeyPath(text);
  } catch (const KeyPathError& error) {
    throw UsageError(error.what());
  }
}

}  // namespace pdfcli
