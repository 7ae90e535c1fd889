/*
 * Reads split lines into a format, sections and values in one forward pass. The first line must
 * give the format, or nothing after it is read. Later lines are told apart by their first
 * character that is no blank, and a value joins the section that current_ names, if any. The Take
 * helpers cut what they recognise off the front of a view, so parsing is a chain of them. A byte
 * list moves index_ over its continuation lines, and ReadLine moves it back when a list breaks
 * off, so that the breaking line gets its own turn.
 */
#include "line_reader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "key_names.h"
#include "regfile/limits.h"
#include "utf.h"

namespace regfile {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// True when nothing but blanks and a comment is left.
bool IsEnd(std::string_view rest) {
  rest = SkipBlanks(rest);
  return rest.empty() || rest.front() == ';';
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// Takes prefix (in lower case) off the front of text, whatever its case.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!EqualNoCase(text.substr(0, prefix.size()), prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = UpperAscii(c);
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads 1 to max_digits hexadecimal digits off the front of text.
bool TakeHex(std::string_view& text, std::size_t max_digits,
             std::uint32_t& number) {
  std::size_t digits = 0;
  number = 0;
  while (digits < text.size() && HexDigit(text[digits]) >= 0) {
    // One digit too many is a failure, not a cut: "123456789" is refused as a dword. The callers'
    // limits of 2 and 8 digits also keep the number within 32 bits.
    if (++digits > max_digits) return false;
    // For "2a": 0 << 4 | 2 gives 2, then 2 << 4 | 10 gives 42.
    number =
        number << 4 | static_cast<std::uint32_t>(HexDigit(text[digits - 1]));
  }
  text.remove_prefix(digits);
  return digits > 0;
}

// Reads a quoted text, with the escapes \\ and \", off the front of text.
bool TakeQuoted(std::string_view& text, std::string& out) {
  if (text.empty() || text.front() != '"') return false;
  out.clear();
  for (std::size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      text.remove_prefix(i + 1);
      return true;
    }
    if (c == '\\') {
      if (++i == text.size()) return false;
      c = text[i];
      // Any other escape makes the whole text unreadable: "C:\temp" must be written "C:\\temp".
      if (c != '\\' && c != '"') return false;
    }
    out.push_back(c);
  }
  return false;
}

class LineReader {
 public:
  LineReader(const std::vector<Line>& lines, std::vector<Problem>* problems)
      : lines_(lines), problems_(problems) {}

  LinesRead Read() {
    if (lines_.empty()) return std::move(read_);
    if (!ReadHeader()) {
      bool anything = false;
      for (const Line& line : lines_) {
        if (!line.well_formed || !SkipBlanks(line.text).empty())
          anything = true;
      }
      if (anything) {
        Report(1, ProblemKind::kNoHeader,
               "the first line is neither \"Windows Registry Editor Version "
               "5.00\" nor \"REGEDIT4\"; the file is read as holding no keys");
      }
      return std::move(read_);
    }
    // index_ is a member because a byte list advances it; the loop then goes on after the list's
    // last line.
    for (index_ = 1; index_ < lines_.size(); ++index_) {
      const Line& line = lines_[index_];
      if (!line.well_formed) {
        Report(line.number, ProblemKind::kBadlyEncoded,
               "the line is not well-formed text in the file's encoding; it "
               "is passed over");
        // current_ is kept, so the values after a badly encoded line still belong to the section
        // above it.
        continue;
      }
      ReadLine(line.text);
    }
    return std::move(read_);
  }

 private:
  bool ReadHeader() {
    if (!lines_[0].well_formed) return false;
    std::string_view header = lines_[0].text;
    while (!header.empty() && IsBlank(header.back())) header.remove_suffix(1);
    if (header == "Windows Registry Editor Version 5.00") {
      read_.format = Format::kVersion5;
    } else if (header == "REGEDIT4") {
      read_.format = Format::kRegedit4;
    }
    return read_.format != Format::kNone;
  }

  void Report(std::size_t line, ProblemKind kind, std::string message) {
    if (problems_ != nullptr) {
      problems_->push_back(Problem{line, kind, std::move(message)});
    }
  }

  void ReadLine(std::string_view line) {
    line = SkipBlanks(line);
    if (line.empty() || line.front() == ';') return;
    std::size_t number = lines_[index_].number;
    if (line.front() == '[') {
      ReadSection(line.substr(1));
    } else if (line.front() == '@' || line.front() == '"') {
      std::size_t first = index_;
      std::optional<ProblemKind> problem = ReadValue(line);
      if (problem) {
        Report(number, *problem,
               *problem == ProblemKind::kOddTextSize
                   ? "the text's UTF-16 bytes are of odd count; the value is "
                     "passed over"
                   : "the value cannot be read; it is passed over");
        // The continuation broke off on this line: read it on its own.
        if (index_ > first) --index_;
      }
    } else {
      Report(number, ProblemKind::kUnreadable,
             "the line is neither a section, a value nor a comment; it is "
             "passed over");
    }
  }

  void ReadSection(std::string_view text) {
    // Cleared before anything can fail, so that values below an unreadable section do not join the
    // section before it.
    current_ = kNoSection;
    std::size_t number = lines_[index_].number;
    Section section;
    section.line = number;
    if (!text.empty() && text.front() == '-') {
      section.deleted = true;
      text.remove_prefix(1);
    }
    // The path runs to the first "]" after which only a comment follows,
    // so that a key name may hold "]" and ";".
    std::optional<std::string_view> path;
    for (std::size_t end = text.find(']'); end != std::string_view::npos;
         end = text.find(']', end + 1)) {
      // In "[H\a]b] ; x" the first "]" is followed by "b", so the search goes on and the path is
      // H\a]b.
      if (IsEnd(text.substr(end + 1))) {
        path = text.substr(0, end);
        break;
      }
    }
    if (!path) {
      Report(number, ProblemKind::kUnreadable,
             "the section has no closing \"]\"; its values are passed over");
      return;
    }
    std::vector<std::string_view> levels = KeyLevels(*path);
    // KeyLevels gives at least one level, so the subtraction cannot wrap; the hive is not counted,
    // so 513 levels in all still pass.
    if (levels.size() - 1 > kMaxKeyDepth) {
      Report(number, ProblemKind::kTooDeep,
             "the key is deeper than " + std::to_string(kMaxKeyDepth) +
                 " levels; it is passed over with its values");
      return;
    }
    for (std::size_t i = 1; i < levels.size(); ++i) {
      if (levels[i].empty() || Utf16Length(levels[i]) > kMaxKeyNameUnits) {
        Report(number, ProblemKind::kUnreadable,
               "a key name in the section is empty or longer than " +
                   std::to_string(kMaxKeyNameUnits) +
                   " characters; its values are passed over");
        return;
      }
    }
    section.key = *path;
    if (section.key.ends_with('\\')) section.key.pop_back();
    section.levels.assign(levels.begin(), levels.end());
    // Taken before the push, this is the new section's own index. Deleted sections get one too:
    // their values are kept with them, and the lookups skip both.
    current_ = read_.sections.size();
    read_.sections.push_back(std::move(section));
  }

  // The problem when the value cannot be read; index_ is then on the line
  // where reading stopped.
  std::optional<ProblemKind> ReadValue(std::string_view text) {
    Value value;
    value.line = lines_[index_].number;
    if (text.front() == '@') {
      text.remove_prefix(1);
    } else if (!TakeQuoted(text, value.name) ||
               Utf16Length(value.name) > kMaxValueNameUnits) {
      return ProblemKind::kUnreadable;
    }
    text = SkipBlanks(text);
    if (text.empty() || text.front() != '=') return ProblemKind::kUnreadable;
    text = SkipBlanks(text.substr(1));
    // Only a "-" with nothing but a comment after it deletes; "-1" goes on to ReadData, which
    // refuses it.
    if (!text.empty() && text.front() == '-' && IsEnd(text.substr(1))) {
      value.deleted = true;
    } else if (std::optional<ProblemKind> problem =
                   ReadData(text, value.data)) {
      return problem;
    }
    value.last_line = lines_[index_].number;
    value.section = current_;
    if (current_ != kNoSection) {
      // The value's index is its place before the push, so this comes first. A value without a
      // section is still listed, but no lookup by key finds it.
      read_.sections[current_].values.push_back(read_.values.size());
    }
    read_.values.push_back(std::move(value));
    return std::nullopt;
  }

  std::optional<ProblemKind> ReadData(std::string_view text, ValueData& value) {
    if (!text.empty() && text.front() == '"') {
      std::string narrow;
      if (!TakeQuoted(text, narrow) || !IsEnd(text)) {
        return ProblemKind::kUnreadable;
      }
      // The line is well-formed, so is the text.
      value = *ValueData::Text(narrow);
      return std::nullopt;
    }
    if (TakePrefix(text, "dword:")) {
      std::uint32_t number = 0;
      if (!TakeHex(text, 8, number) || !IsEnd(text)) {
        return ProblemKind::kUnreadable;
      }
      value = ValueData::Dword(number);
      return std::nullopt;
    }
    if (!TakePrefix(text, "hex")) return ProblemKind::kUnreadable;
    // Without a number in brackets the type is binary. The number is hexadecimal, so "hex(10):" is
    // type 16.
    std::uint32_t type = kTypeBinary;
    if (!text.empty() && text.front() == '(') {
      text.remove_prefix(1);
      if (!TakeHex(text, 8, type) || !TakePrefix(text, ")")) {
        return ProblemKind::kUnreadable;
      }
    }
    if (!TakePrefix(text, ":")) return ProblemKind::kUnreadable;
    std::vector<std::uint8_t> bytes;
    if (!ReadByteList(text, bytes)) return ProblemKind::kUnreadable;
    return StoreBytes(type, std::move(bytes), value);
  }

  // Reads a comma-separated list of hexadecimal bytes; a "\" where the
  // next byte would be continues the list on the next line.
  bool ReadByteList(std::string_view text, std::vector<std::uint8_t>& bytes) {
    while (true) {
      text = SkipBlanks(text);
      // Accepts "hex:" with no bytes and "01," with a comma left over, and lets an empty or
      // comment line end a continued list.
      if (IsEnd(text)) return true;
      if (text.front() == '\\') {
        if (!SkipBlanks(text.substr(1)).empty()) return false;
        // index_ moves before the checks, so that on failure the caller sees that the list had
        // gone past its first line.
        if (++index_ == lines_.size() || !lines_[index_].well_formed) {
          return false;
        }
        text = lines_[index_].text;
        continue;
      }
      std::uint32_t byte = 0;
      if (!TakeHex(text, 2, byte)) return false;
      bytes.push_back(static_cast<std::uint8_t>(byte));
      text = SkipBlanks(text);
      if (IsEnd(text)) return true;
      // A "\" straight after a byte is refused here: the list goes on only after a comma.
      if (text.front() != ',') return false;
      text.remove_prefix(1);
    }
  }

  // Texts are UTF-16LE in the registry; a REGEDIT4 file writes them as
  // 8-bit text.
  std::optional<ProblemKind> StoreBytes(std::uint32_t type,
                                        std::vector<std::uint8_t> bytes,
                                        ValueData& value) const {
    if (!IsTextType(type)) {
      value = ValueData::Stored(type, std::move(bytes));
      return std::nullopt;
    }
    if (read_.format == Format::kRegedit4) {
      // The bytes are viewed, not copied, so the conversion must come before they are moved into
      // narrow_data.
      std::optional<std::u16string> units = ToUtf16(std::string_view(
          reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      if (!units) return ProblemKind::kUnreadable;
      value.type = type;
      value.data = Utf16LeBytes(*units);
      value.narrow_data = std::move(bytes);
      return std::nullopt;
    }
    // Counted over the whole list, continuation lines included: 41,00,42 is three bytes, one unit
    // and a half.
    if (bytes.size() % 2 != 0) return ProblemKind::kOddTextSize;
    value = ValueData::Stored(type, std::move(bytes));
    return std::nullopt;
  }

  const std::vector<Line>& lines_;
  std::vector<Problem>* problems_;
  LinesRead read_;
  std::size_t index_ = 0;
  // The section the values below belong to; kNoSection before the first
  // and after one that cannot be read.
  std::size_t current_ = kNoSection;
};

}  // namespace

LinesRead ReadLines(const std::vector<Line>& lines,
                    std::vector<Problem>* problems) {
  return LineReader(lines, problems).Read();
}

}  // namespace regfile
