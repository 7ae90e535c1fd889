#include "joboptions/joboptions_scan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>

#include "joboptions/joboptions_syntax.h"
#include "joboptions/joboptions_tokens.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

constexpr int kMaxNesting = 256;
constexpr std::size_t kShownBytes = 40;

// A short piece of the text, quoted, for a message.
std::string Quoted(std::string_view bytes) {
  std::string shown = bytes.size() > kShownBytes
                          ? std::string(bytes.substr(0, kShownBytes)) + "..."
                          : std::string(bytes);
  return "'" + WithReplacements(shown) + "'";
}

// The next place of a closing byte at or after an offset, remembered from
// the last search: an unclosed string is read again as entries, so later
// searches start inside the span an earlier one has already crossed, and
// without the memory each would cross the rest of the text again.
class NextClose {
 public:
  template <typename Search>
  std::size_t Next(std::size_t from, Search search) {
    if (!(searched_ && from >= from_ && from <= found_)) {
      from_ = from;
      found_ = search(from);
      searched_ = true;
    }
    return found_;
  }

 private:
  bool searched_ = false;
  std::size_t from_ = 0;
  std::size_t found_ = 0;  // npos: none after from_
};

// Thrown inside the scan where the reader would fail.
struct Unreadable {
  std::size_t offset;
  std::string message;
};

class Scanner {
 public:
  explicit Scanner(std::string_view text)
      : text_(text),
        end_(std::min(text.size(), text.find('\0'))),
        view_(text.substr(0, end_)),
        lines_(text) {}

  ScanResult Run() {
    try {
      Read();
    } catch (const Unreadable& failure) {
      result_.failure = ScanFailure{failure.offset, failure.message};
    }
    return std::move(result_);
  }

 private:
  char At(std::size_t at) const { return at < end_ ? text_[at] : '\0'; }

  bool StartsWith(std::size_t at, std::string_view word) const {
    for (char byte : word) {
      if (At(at) != byte) return false;
      ++at;
    }
    return true;
  }

  void SkipWhiteSpace(std::size_t& cursor) const {
    cursor = SkipSpace(view_, cursor);
  }

  std::string Place(std::size_t offset) const {
    return lines_.PlaceText(offset);
  }

  // Why the text ends at cursor: the zero byte there, when the file goes on.
  std::string EndText(std::size_t cursor) const {
    if (cursor == end_ && end_ < text_.size()) {
      return "the zero byte at " + Place(cursor) + " ends the text";
    }
    return "the text ends";
  }

  [[noreturn]] void Fail(std::size_t offset, std::string message) {
    if (unclosed_) {
      // A string never closed takes the rest of the text with it: that is
      // the cause, and what failed after it only follows from it.
      throw Unreadable{unclosed_->offset,
                       unclosed_->message + "; after it " + message};
    }
    throw Unreadable{offset, std::move(message)};
  }

  void Read() {
    if (end_ == 0) {
      result_.looksUtf16 = LooksUtf16();
      return;
    }
    const std::size_t open = text_.substr(0, end_).find("<<");
    std::size_t cursor = 0;
    if (open == std::string_view::npos) {
      SkipWhiteSpace(cursor);
      if (cursor >= text_.size()) return;
      FailBeforeDictionary(cursor);
    }
    if (open != 0) {
      SkipWhiteSpace(cursor);
      if (cursor > open) {
        Fail(open,
             "the first << of the text stands inside a comment, and the "
             "reader takes it for the one that opens the settings; take it "
             "out of the comment");
      }
      if (cursor != open) FailBeforeDictionary(cursor);
    }
    cursor = open + 2;
    // The reader keeps the text after the dictionary under KalderData: an
    // entry of that name is no setting.
    result_.entries = ReadEntries(cursor, open, std::string(kTailKey));
    cursor += 2;
    SkipWhiteSpace(cursor);
    if (!StartsWith(cursor, kSettingsOperator)) {
      Fail(cursor,
           "setkalderparams was expected after the >> that closes the "
           "settings dictionary");
    }
  }

  bool LooksUtf16() const {
    if (text_.size() < 2) return false;
    return text_.starts_with("\xFE\xFF") || text_.starts_with("\xFF\xFE") ||
           (text_[0] == '\0') != (text_[1] == '\0');
  }

  [[noreturn]] void FailBeforeDictionary(std::size_t cursor) {
    if (text_.starts_with("\xEF\xBB\xBF")) {
      Fail(0,
           "the text begins with a UTF-8 byte-order mark (the bytes EF BB BF), "
           "which the reader does not take; save the file without it");
    }
    if (LooksUtf16()) {
      Fail(0,
           "the text is UTF-16, which the reader does not take; save the file "
           "as UTF-8 (or ASCII) text");
    }
    FailForOtherKind(cursor);
    Fail(cursor,
         "<< was expected: only white space and comments may stand before the "
         "<< that opens the settings dictionary");
  }

  // A file of another kind, named: a PDF file (it begins with %PDF-, which
  // the reader takes for a comment), JSON (an object or array first).
  void FailForOtherKind(std::size_t cursor) {
    if (text_.starts_with("%PDF-")) {
      Fail(0,
           "this is a PDF file, not a settings file; a settings file is the "
           "text << /Key value ... >> setkalderparams");
    }
    std::size_t next = cursor + 1;
    while (IsJoboptionsSpace(At(next))) ++next;
    const bool jsonArray = At(cursor) == '[' &&
                           std::strchr("{\"-0123456789tfn]", At(next)) &&
                           At(next) != '\0';
    if (At(cursor) == '{' || jsonArray) {
      Fail(cursor,
           "this looks like JSON, not joboptions text; 'pdfsettings import "
           "JSON OUT' makes a settings file of the JSON form");
    }
  }

  // The entries up to the ">>" at which cursor is left; open is where the
  // dictionary's "<<" stands. Answers how many entries are kept.
  // uncounted: a key that is not counted.
  std::size_t ReadEntries(std::size_t& cursor, std::size_t open,
                          const std::string& uncounted = {}) {
    // Keys as views of the text, which outlives the scan: a large
    // dictionary costs no copy of its keys.
    std::unordered_map<std::string_view, std::size_t> seen;
    for (;;) {
      SkipWhiteSpace(cursor);
      if (cursor == end_) {
        Fail(cursor, EndText(cursor) + " inside the dictionary opened at " +
                         Place(open) + "; >> was expected");
      }
      if (StartsWith(cursor, ">>")) return seen.size() - seen.count(uncounted);
      const std::size_t slash = GetKey(cursor);
      const std::string_view key = text_.substr(slash + 1, cursor - slash - 1);
      GetValue(cursor,
               [key] { return "a value for the key /" + std::string(key); });
      if (dropped_) {
        result_.notes.push_back({ScanNoteKind::kDroppedEntry, slash,
                                 "the reader drops the entry /" +
                                     WithReplacements(key) + ": " + *dropped_});
        dropped_.reset();
        continue;
      }
      afterDrop_ = false;
      if (!uncounted.empty() && key == uncounted) NoteTailKey(slash);
      const auto earlier = seen.find(key);
      if (earlier != seen.end()) {
        result_.notes.push_back(
            {ScanNoteKind::kDuplicateKey, slash,
             "the key /" + WithReplacements(key) +
                 " is given again (first at " + Place(earlier->second) +
                 "); the reader keeps this later value only"});
        earlier->second = slash;
      } else {
        seen.emplace(key, slash);
      }
    }
  }

  void NoteTailKey(std::size_t slash) {
    result_.notes.push_back(
        {ScanNoteKind::kTailKey, slash,
         "the key /" + std::string(kTailKey) +
             " is the name under which the component keeps the text after "
             "setkalderparams (the page-device part): that text replaces "
             "this value, or the value is written in its place; give the "
             "key another name"});
  }

  // The reader takes the byte after "/" into the name whatever it is.
  std::size_t NameLength(std::size_t name) const {
    if (name >= end_) return 0;
    return NameEnd(view_, name + 1) - name;
  }

  // Where the key's "/" stands; cursor is left after the name.
  std::size_t GetKey(std::size_t& cursor) {
    SkipWhiteSpace(cursor);
    const void* found = std::memchr(text_.data() + cursor, '/', end_ - cursor);
    if (found == nullptr) FailWithoutKey(cursor);
    const std::size_t slash = static_cast<const char*>(found) - text_.data();
    if (slash != cursor && !afterDrop_) {
      std::size_t passedEnd = slash;
      while (IsJoboptionsSpace(text_[passedEnd - 1])) --passedEnd;
      result_.notes.push_back(
          {ScanNoteKind::kPassedOver, cursor,
           "the reader passes over " +
               Quoted(text_.substr(cursor, passedEnd - cursor)) +
               ": it is neither a key nor a value"});
    }
    const std::size_t length = NameLength(slash + 1);
    if (length == 0)
      Fail(slash, "a name was expected after /, but " + EndText(slash + 1));
    if (length > kMaxNameBytes) {
      Fail(slash, "the key is " + std::to_string(length) +
                      " bytes long; a key may have at most 255");
    }
    cursor = slash + 1 + length;
    return slash;
  }

  // No "/" follows: the reader, searching for the next key, reads to the
  // end, even where a ">>" follows what stands at cursor.
  [[noreturn]] void FailWithoutKey(std::size_t cursor) {
    const std::string expected =
        "a key (/Name) or the >> that closes the dictionary was expected";
    if (cursor < end_ && !StartsWith(cursor, ">>") && !unclosed_) {
      const std::size_t close = text_.substr(0, end_).find(">>", cursor);
      std::size_t strayEnd = close == std::string_view::npos ? end_ : close;
      while (strayEnd > cursor && IsJoboptionsSpace(text_[strayEnd - 1])) {
        --strayEnd;
      }
      Fail(cursor, expected + ", but " +
                       Quoted(text_.substr(cursor, strayEnd - cursor)) +
                       " stands there, and the reader, looking for the next "
                       "key, reads past " +
                       (close == std::string_view::npos
                            ? std::string("it to the end")
                            : "the >> after it to the end") +
                       "; take it out");
    }
    Fail(cursor, expected + ", but " + EndText(end_) + " first");
  }

  // unclosed: a string or hex string never closed, whose bytes the reader
  // then reads again as entries.
  void Drop(std::size_t offset, std::string why, bool unclosed) {
    if (unclosed && !unclosed_) unclosed_ = ScanFailure{offset, why};
    why += " (at " + Place(offset) + ")";
    afterDrop_ = true;
    dropped_ = std::move(why);
  }

  // expected() names what was expected here; it is made only for a
  // failure.
  template <typename Expected>
  void GetValue(std::size_t& cursor, const Expected& expected) {
    SkipWhiteSpace(cursor);
    switch (ValueKindAt(view_, cursor)) {
      case ValueKind::kName:
        return GetName(cursor);
      case ValueKind::kString:
        return GetString(cursor);
      case ValueKind::kTrue:
        cursor += 4;
        return;
      case ValueKind::kFalse:
        cursor += 5;
        return;
      case ValueKind::kNumber: {
        const NumberToken number = ReadNumberToken(view_, cursor);
        NoteNumber(cursor, number.token, number.length, number.real);
        cursor += number.length;
        return;
      }
      case ValueKind::kArray:
        return GetArray(cursor);
      case ValueKind::kDict:
        return GetDict(cursor);
      case ValueKind::kHexString:
        return GetHexString(cursor);
      case ValueKind::kNone:
        break;
    }
    if (cursor >= end_) {
      Fail(cursor, EndText(cursor) + " where " + expected() + " was expected");
    }
    Fail(cursor, expected() + " was expected, not " +
                     Quoted(text_.substr(cursor, 1)) +
                     " (a value is a number, /Name, (string), <hex string>, "
                     "[array], << dictionary >>, true or false)");
  }

  void GetName(std::size_t& cursor) {
    const std::size_t length = NameLength(cursor + 1);
    if (length == 0)
      Fail(cursor, "a name was expected after /, but " + EndText(cursor + 1));
    if (length > kMaxNameBytes) {
      Drop(cursor,
           "the name is " + std::to_string(length) +
               " bytes long; a name may have at most 255",
           false);
      cursor += 1;
      return;
    }
    cursor += 1 + length;
  }

  void GetString(std::size_t& cursor) {
    const std::size_t bytes = cursor + 1;
    // The search from `from` is the one for a string opened just before it:
    // whether a ")" closes does not depend on where the string began.
    const std::size_t close = stringClose_.Next(
        bytes,
        [this](std::size_t from) { return StringClose(view_, from - 1); });
    if (close != std::string_view::npos) {
      cursor = close + 1;
      return;
    }
    Drop(cursor, "a string that is never closed: no ) follows its (", true);
    cursor += 1;
  }

  void GetHexString(std::size_t& cursor) {
    const std::size_t bytes = cursor + 1;
    const std::size_t close = hexClose_.Next(bytes, [this](std::size_t from) {
      return HexStringClose(view_, from - 1);
    });
    if (close == std::string_view::npos) {
      Drop(cursor, "a hex string that is never closed: no > follows its <",
           true);
      cursor = bytes;
      return;
    }
    for (std::size_t at = bytes; at < close; ++at) {
      if (IsHexStringByte(text_[at])) continue;
      result_.notes.push_back(
          {ScanNoteKind::kNotHex, at,
           "the hex string holds " + Quoted(text_.substr(at, 1)) +
               ", which is neither a hex digit nor white space; its bytes are "
               "kept as they stand"});
      break;
    }
    cursor = close + 1;
  }

  // A number the reader takes otherwise than it reads (see the header).
  void NoteNumber(std::size_t at, std::string_view token, std::size_t length,
                  bool real) {
    const std::string_view taken = token.substr(0, length);
    const std::string why = real ? RealChange(taken) : IntegerChange(taken);
    std::string message;
    if (length < token.size()) {
      message = "the reader stops the number " + Quoted(token) + " after " +
                Quoted(taken) + " and reads " + NumberValueText(taken, real) +
                (why.empty() ? "" : ", " + why) + "; the rest is passed over";
    } else if (!why.empty()) {
      message = "the reader reads the number " + Quoted(token) + " as " +
                NumberValueText(taken, real) + ": " + why;
    } else {
      return;
    }
    result_.notes.push_back({ScanNoteKind::kNumberTaken, at, message});
  }

  // Why an integer the reader took is not the number it reads as: octal,
  // or clamped; empty when it is.
  static std::string IntegerChange(std::string_view taken) {
    const std::size_t sign = taken.starts_with('-') ? 1 : 0;
    const std::string_view digits = taken.substr(sign);
    const bool hex =
        digits.size() > 1 && (digits[1] == 'x' || digits[1] == 'X');
    // Octal differs from decimal where two digits follow the leading zeros.
    const std::size_t significant = digits.find_first_not_of('0');
    if (digits.size() > 1 && digits[0] == '0' && !hex &&
        significant != std::string_view::npos &&
        digits.size() - significant >= 2) {
      return "a leading 0 makes it an octal number; leave the 0 out for a "
             "decimal one";
    }
    const IntegerValue value = IntegerOf(taken);
    if (value.clamped) {
      return "it lies outside the signed 32-bit range, so it is clamped; "
             "write it with a . for a real number";
    }
    return {};
  }

  static std::string RealChange(std::string_view taken) {
    if (std::isinf(RealOf(taken))) {
      return "it is too large for a number, and a settings file with it "
             "cannot be written";
    }
    return {};
  }

  struct IntegerValue {
    double value;
    bool clamped;
  };

  // The reader's integer of the taken text (automatic base, clamped).
  static IntegerValue IntegerOf(std::string_view taken) {
    std::size_t at = taken.starts_with('-') ? 1 : 0;
    const bool negative = at == 1;
    int base = 10;
    if (at < taken.size() && taken[at] == '0') {
      base = 8;
      if (taken.size() - at > 2 &&
          (taken[at + 1] == 'x' || taken[at + 1] == 'X')) {
        base = 16;
        at += 2;
      }
    }
    constexpr double kLimit = 2147483648.0;
    double magnitude = 0;
    for (; at < taken.size(); ++at) {
      const char byte = taken[at];
      const int digit = IsDecimalDigit(byte) ? byte - '0'
                        : byte >= 'a'        ? byte - 'a' + 10
                                             : byte - 'A' + 10;
      magnitude = std::min(magnitude * base + digit, 2 * kLimit);
    }
    const double limit = negative ? kLimit : kLimit - 1;
    if (magnitude > limit) return {negative ? -limit : limit, true};
    return {negative ? -magnitude : magnitude, false};
  }

  static double RealOf(std::string_view taken) {
    std::string prefix(taken);
    if (!prefix.empty() && prefix.back() == '.') prefix.pop_back();
    double value = 0;
    const auto result =
        std::from_chars(prefix.data(), prefix.data() + prefix.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
      // Beyond the double range: the reader rounds to the infinity of its
      // sign, or to 0.
      const bool tiny = prefix.find_first_of("eE") != std::string::npos &&
                        prefix[prefix.find_first_of("eE") + 1] == '-';
      const double big = tiny ? 0.0 : std::numeric_limits<double>::infinity();
      return prefix.starts_with('-') ? -big : big;
    }
    return value;
  }

  static std::string NumberValueText(std::string_view taken, bool real) {
    if (taken.empty() || taken == "-") return "0";
    return ExactNumberText(real ? RealOf(taken) : IntegerOf(taken).value);
  }

  void Nest(std::size_t at) {
    if (nesting_ >= kMaxNesting) {
      Fail(at, "arrays and dictionaries nest deeper than 256 levels here");
    }
    ++nesting_;
  }

  void GetArray(std::size_t& cursor) {
    const std::size_t open = cursor;
    Nest(open);
    ++cursor;
    SkipWhiteSpace(cursor);
    while (At(cursor) != ']') {
      if (cursor >= end_) {
        Fail(cursor, EndText(cursor) + " inside the array opened at " +
                         Place(open) + "; ] was expected");
      }
      GetValue(cursor, [this, open] {
        return "an element of the array opened at " + Place(open);
      });
      if (dropped_) {
        *dropped_ += ", and with it the array opened at " + Place(open);
        --nesting_;
        return;
      }
      SkipWhiteSpace(cursor);
    }
    ++cursor;
    --nesting_;
  }

  void GetDict(std::size_t& cursor) {
    const std::size_t open = cursor;
    Nest(open);
    cursor += 2;
    ReadEntries(cursor, open);
    cursor += 2;
    --nesting_;
  }

  std::string_view text_;
  std::size_t end_;        // the first zero byte ends every scan
  std::string_view view_;  // the text up to it
  LineIndex lines_;
  int nesting_ = 0;
  // Why the value being read is dropped.
  std::optional<std::string> dropped_;
  // Whether no entry was kept since the last drop: what the key search
  // passes over then belongs to the dropped entry.
  bool afterDrop_ = false;
  // The first string or hex string never closed.
  std::optional<ScanFailure> unclosed_;
  NextClose stringClose_;
  NextClose hexClose_;
  ScanResult result_;
};

}  // namespace

ScanResult ScanJoboptions(std::string_view text) { return Scanner(text).Run(); }

const std::vector<std::size_t>& LineIndex::Starts() const {
  if (!starts_.empty()) return starts_;
  starts_.push_back(0);
  for (std::size_t at = 0; at < text_.size(); ++at) {
    if (text_[at] == '\n' || (text_[at] == '\r' && (at + 1 >= text_.size() ||
                                                    text_[at + 1] != '\n'))) {
      starts_.push_back(at + 1);
    }
  }
  return starts_;
}

TextPlace LineIndex::PlaceOf(std::size_t offset) const {
  const std::vector<std::size_t>& starts = Starts();
  const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
  const auto line = static_cast<std::size_t>(after - starts.begin());
  return {line, offset - starts[line - 1] + 1};
}

std::string LineIndex::PlaceText(std::size_t offset) const {
  const TextPlace place = PlaceOf(offset);
  return "line " + std::to_string(place.line) + ", column " +
         std::to_string(place.column);
}

TextPlace PlaceOf(std::string_view text, std::size_t offset) {
  return LineIndex(text).PlaceOf(offset);
}

std::string PlaceText(std::string_view text, std::size_t offset) {
  return LineIndex(text).PlaceText(offset);
}

bool Loses(ScanNoteKind kind) {
  return kind != ScanNoteKind::kNotHex && kind != ScanNoteKind::kNumberTaken;
}

bool LosesEntries(const ScanResult& scan) {
  for (const ScanNote& note : scan.notes) {
    if (Loses(note.kind)) return true;
  }
  return false;
}

}  // namespace pdfcli
