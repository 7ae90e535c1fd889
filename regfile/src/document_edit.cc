// The edits of a Document: each is made on a copy of the lines, which is
// read again and then takes the document's place, so that an edit that
// throws changes nothing.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "key_names.h"
#include "line_reader.h"
#include "regfile/document.h"
#include "utf.h"
#include "value_line.h"

namespace regfile {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";

bool IsBlankLine(const Line& line) {
  return line.well_formed &&
         line.text.find_first_not_of(" \t") == std::string::npos;
}

// True when the line ends in "\", blanks aside: a byte list would go on.
bool EndsOpen(const Line& line) {
  std::size_t last = line.text.find_last_not_of(" \t");
  return line.well_formed && last != std::string::npos &&
         line.text[last] == '\\';
}

// The line end new lines take: the first line's, or CR LF.
std::string NewLineEnd(const std::vector<Line>& lines) {
  if (!lines.empty() && lines.front().end.ends_with('\n')) {
    return lines.front().end;
  }
  return "\r\n";
}

Line MakeLine(std::string text, std::string end) {
  Line line;
  line.well_formed = IsWellFormedUtf8(text);
  line.text = std::move(text);
  line.end = std::move(end);
  return line;
}

// Gives the file's last line, which has no line end or a carriage return
// alone, a whole line end. That carriage return is completed by a line feed,
// never replaced: the line's text may end in another one, which the line
// feed would otherwise take into the line end, and the line would read as
// something else.
void EndLastLine(Line& line, const std::string& end) {
  line.end = line.end.empty() ? end : line.end + '\n';
}

// True when the line's text ends in a carriage return, which would be read
// as its line end if nothing but a line feed followed it, or nothing at all.
bool EndsInCarriageReturn(const Line& line, Encoding encoding) {
  // A UTF-16 line that is not well-formed is kept as its bytes.
  return encoding == Encoding::kUtf16Le && !line.well_formed
             ? line.text.ends_with(std::string_view("\r\0", 2))
             : line.text.ends_with('\r');
}

// Makes the lines end with a last line that new lines can be put before:
// an empty one (a file whose last line has its line end), or a last line
// that is not well-formed, which stays last as it is (half a UTF-16 unit at
// the file's end could take nothing after it).
void EndWithEmptyLine(std::vector<Line>& lines, const std::string& end) {
  if (lines.empty() || lines.back().end.ends_with('\n')) {
    lines.push_back(MakeLine("", ""));
    return;
  }
  // From here the last line has no line end, or a carriage return alone.
  if (!lines.back().well_formed) return;
  if (lines.size() > 1 && lines.back().text.empty()) return;
  EndLastLine(lines.back(), end);
  lines.push_back(MakeLine("", ""));
}

// True when a section line of key and the value line read back, in a file
// of that format, as exactly that key, name and data.
bool ReadsBack(std::string_view key, std::string_view name,
               const ValueData& data, Format format) {
  const std::string header =
      format == Format::kRegedit4 ? "REGEDIT4" : std::string(kHeader);
  const std::vector<Line> lines = {MakeLine(header, "\n"),
                                   MakeLine(SectionLine(key), "\n"),
                                   MakeLine(ValueLine(name, data, format), "")};
  const LinesRead read = ReadLines(lines, nullptr);
  if (read.sections.size() != 1 || read.values.size() != 1) return false;
  const Section& section = read.sections.front();
  const Value& value = read.values.front();
  std::vector<std::string_view> levels = KeyLevels(key);
  return !section.deleted && section.levels.size() == levels.size() &&
         std::equal(levels.begin(), levels.end(), section.levels.begin()) &&
         value.section == 0 && !value.deleted && value.name == name &&
         value.data == data;
}

// The comment that ends a line, with the blanks before it: from the first
// ";" outside a quoted text; empty when there is none.
std::string TrailingComment(std::string_view text) {
  bool quoted = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char byte = text[at];
    if (quoted && byte == '\\') {
      ++at;
    } else if (byte == '"') {
      quoted = !quoted;
    } else if (byte == ';' && !quoted) {
      std::size_t start = at;
      while (start > 0 && (text[start - 1] == ' ' || text[start - 1] == '\t')) {
        --start;
      }
      return std::string(text.substr(start == 0 ? at : start));
    }
  }
  return {};
}

}  // namespace

bool Document::SetValue(std::string_view key, std::string_view name,
                        const ValueData& data) {
  const Format format = format_ == Format::kNone ? Format::kVersion5 : format_;
  if (!ReadsBack(key, name, data, format)) return false;
  Document edited = *this;
  std::vector<Line>& lines = edited.lines_;
  std::string end = NewLineEnd(lines);
  if (edited.format_ == Format::kNone) {
    // Only an empty (or blank) document becomes a registry file: the lines
    // of another would be read as entries once the first line is there.
    if (!std::all_of(lines.begin(), lines.end(), IsBlankLine)) return false;
    lines.clear();
    lines.insert(lines.begin(), MakeLine(std::string(kHeader), end));
    edited.Rebuild();
  }
  std::string text = ValueLine(name, data, edited.format_);

  if (const Value* found = edited.FindValue(key, name)) {
    // Lines are numbered from 1: the value's lines are [line - 1, last_line).
    std::string kept_end = lines[found->last_line - 1].end;
    // A comment on the value's last line stays on its line.
    if (lines[found->last_line - 1].well_formed) {
      text += TrailingComment(lines[found->last_line - 1].text);
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(found->line),
                lines.begin() + static_cast<std::ptrdiff_t>(found->last_line));
    lines[found->line - 1] = MakeLine(std::move(text), std::move(kept_end));
  } else {
    // The key's last section that is not deleted takes the line after its
    // last line of its own.
    std::vector<std::string_view> levels = KeyLevels(key);
    std::size_t after = 0;  // a line number; 0: no such section
    for (const Section& section : edited.sections_) {
      if (section.deleted || !Names(section, levels)) {
        continue;
      }
      after = section.line;
      for (std::size_t index : section.values) {
        after = std::max(after, edited.values_[index].last_line);
      }
    }
    // Only an insertion at the end gives the last line a line end: after a
    // byte list left open there, an empty line would end the list and make
    // a value of it.
    if (after == 0) {
      // A new section at the end, after a blank line. A byte list that a
      // last "\" leaves open stays as it was: one the file's end broke off
      // is broken off by the section line (a blank line would end it and
      // make a value of it); one that the empty last line ends keeps that
      // line right after it. A carriage return alone is no line end.
      const bool brokenOffByTheEnd = !lines.empty() &&
                                     !lines.back().end.ends_with('\n') &&
                                     EndsOpen(lines.back());
      EndWithEmptyLine(lines, end);
      std::size_t at = lines.size() - 1;
      if (!brokenOffByTheEnd && at > 0 && EndsOpen(lines[at - 1])) {
        lines[at].end = end;
        lines.push_back(MakeLine("", ""));
        ++at;
      }
      std::vector<Line> added;
      if (at > 0 && !IsBlankLine(lines[at - 1]) && !EndsOpen(lines[at - 1])) {
        added.push_back(MakeLine("", end));
      }
      added.push_back(MakeLine(SectionLine(key), end));
      added.push_back(MakeLine(std::move(text), end));
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                   added.begin(), added.end());
    } else {
      if (after == lines.size()) {
        // The key's last line is the file's (perhaps the empty line that
        // ends a byte list): it gets a line end, and the file keeps one
        // after the new line.
        if (!lines.back().end.ends_with('\n')) {
          EndLastLine(lines.back(), end);
        }
        lines.push_back(MakeLine("", ""));
      }
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after),
                   MakeLine(std::move(text), end));
    }
  }
  edited.Rebuild();
  *this = std::move(edited);
  return true;
}

bool Document::RemoveValue(std::string_view key, std::string_view name) {
  std::vector<std::string_view> levels = KeyLevels(key);
  std::vector<const Value*> settings;
  for (const Section& section : sections_) {
    if (section.deleted || !Names(section, levels)) {
      continue;
    }
    for (std::size_t index : section.values) {
      const Value& value = values_[index];
      if (!value.deleted && EqualNoCase(value.name, name)) {
        settings.push_back(&value);
      }
    }
  }
  if (settings.empty()) return false;
  Document edited = *this;
  std::sort(settings.begin(), settings.end(),
            [](const Value* a, const Value* b) { return a->line > b->line; });
  for (const Value* value : settings) {
    std::vector<Line>& lines = edited.lines_;
    // The last line of a file keeps having no line end, unless the line
    // that would become the last ends in a carriage return, which would then
    // be read as its line end: it keeps its own, and an empty last line
    // follows.
    bool ends_empty = false;
    if (value->last_line == lines.size() && value->line > 1) {
      Line& before = lines[value->line - 2];
      const std::string& last_end = lines[value->last_line - 1].end;
      ends_empty =
          last_end.empty() && EndsInCarriageReturn(before, edited.encoding_);
      if (!ends_empty) before.end = last_end;
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(value->line - 1),
                lines.begin() + static_cast<std::ptrdiff_t>(value->last_line));
    if (ends_empty) lines.push_back(MakeLine("", ""));
  }
  edited.Rebuild();
  *this = std::move(edited);
  return true;
}

}  // namespace regfile
