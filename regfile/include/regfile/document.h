// A registry file in the registry editor's export format, as a document
// that keeps every line of the file (comments and lines it cannot read
// too), knows what each line says, can be looked up and edited, and is
// written back with every line it did not change as it was.
//
// The bytes: a file that begins with FF FE is UTF-16LE; any other is UTF-8,
// with or without the mark EF BB BF. Lines end at a line feed; one carriage
// return before it belongs to the line end, so CR LF and LF files read
// alike. A line not well-formed in the file's encoding (a broken UTF-8
// sequence, a lone surrogate, half a UTF-16 unit at the end) is kept as its
// bytes and read as nothing.
//
// The lines: the first is "Windows Registry Editor Version 5.00" or
// "REGEDIT4" (blanks may follow); a file without it holds no keys. Then:
// - "[HKEY_LOCAL_MACHINE\SOFTWARE\Norvane]" starts a section: the values
//   below it belong to that key. Its first level names the hive. A
//   section's ancestors exist implicitly; a repeated section adds to the
//   key it names. The path runs to the first "]" after which only a
//   comment follows, so a key name may hold "]" and ";"; one trailing "\"
//   names the same key. A level that is empty, not UTF-8 or longer than
//   kMaxKeyNameUnits makes the section unreadable, a path deeper than
//   kMaxKeyDepth makes it too deep; either way its values are passed over.
// - "@=..." sets the default value, "\"Name\"=..." a named one; names and
//   texts take the escapes \\ and \". The data is "text" (REG_SZ),
//   dword:0000002a (REG_DWORD), hex:01,02 (REG_BINARY) or hex(N):... (type
//   N, in hexadecimal). Only a byte list continues on the next line, after
//   a trailing ",\" (an empty line after it ends the list).
//   A value named again in the same key, in any letter case, takes the new
//   data and keeps its first place.
// - Deletions ("[-...]" and "\"Name\"=-") are kept as lines and change
//   nothing; the values below a deleted section are passed over.
// - ";" outside quotes starts a comment; blank lines are ignored.
// A line that cannot be read is passed over (a value whose continuation
// breaks off is dropped, and the breaking line is read on its own).
//
// Texts are stored as UTF-16LE. In a "Version 5.00" file the byte lists of
// the text types (1, 2 and 7) are UTF-16LE already; one of odd byte count
// holds half a unit and is passed over as unreadable, so that its value is
// not set. In a REGEDIT4 file they are 8-bit text (UTF-8) and are
// converted.
//
// Names of hives, keys and values are compared without regard to ASCII
// letter case.
//
// Ownership: a Document owns its lines, sections and values; what it gives
// by reference or pointer stays valid until it is changed or destroyed.
// Failure: only std::bad_alloc; an edit that throws leaves the document as
// it was. A file's problems are no failure: Parse reports them.
// Threads: none of its own; a document that no thread changes may be read
// from any number of threads.
#ifndef PDFSETTINGS_REGFILE_DOCUMENT_H
#define PDFSETTINGS_REGFILE_DOCUMENT_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "regfile/problem.h"
#include "regfile/value_data.h"

namespace regfile {

enum class Encoding { kUtf8, kUtf8WithMark, kUtf16Le };
enum class Format { kNone, kVersion5, kRegedit4 };

inline constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);

struct Line {
  std::size_t number = 0;  // counted from 1
  // The line without its end: UTF-8, or for a line not well-formed its
  // bytes in the file's encoding.
  std::string text;
  bool well_formed = true;
  std::string end;  // "\r\n", "\n", or "" (the last line)
};

struct Section {
  std::size_t line = 0;
  std::string key;                  // as written: hive and path, by "\"
  std::vector<std::string> levels;  // key's levels, the hive's name first
  bool deleted = false;             // "[-...]"
  std::vector<std::size_t> values;  // into Document::values(), in order
};

struct Value {
  std::size_t line = 0;              // where it begins
  std::size_t last_line = 0;         // where its continuation ends
  std::size_t section = kNoSection;  // the section it is below, if any
  std::string name;                  // UTF-8; empty: the default value
  bool deleted = false;              // "\"Name\"=-"
  ValueData data;                    // none for a deletion
};

class Document {
 public:
  // An empty file: no lines, no format.
  Document() = default;

  // Reads a file's bytes. Each problem found is added to problems, when
  // given, in line order.
  static Document Parse(std::string_view bytes,
                        std::vector<Problem>* problems = nullptr);

  // The file's bytes: Serialise(Parse(bytes)) == bytes.
  std::string Serialise() const;

  Format format() const { return format_; }
  Encoding encoding() const { return encoding_; }
  const std::vector<Line>& lines() const { return lines_; }
  // The sections that could be read, of every hive, deleted ones too, in
  // file order.
  const std::vector<Section>& sections() const { return sections_; }
  // The values and value deletions that could be read, in file order.
  const std::vector<Value>& values() const { return values_; }

  // True when a section that is not deleted names the key (hive and path
  // by "\", as in a section) or a key below it.
  bool HasKey(std::string_view key) const;
  // The value that counts for the key's value of that name (empty: the
  // default value): its last setting in a section of that key that is not
  // deleted; null when there is none.
  const Value* FindValue(std::string_view key, std::string_view name) const;

  // Sets the key's value: its setting that counts is replaced in place by
  // one line, which keeps a comment that ended the old one; when there is
  // none, the line goes at the end of the key's last section, or into a
  // new section at the end of the file. An empty or blank document without
  // the first line gets "Windows Registry Editor Version 5.00" first.
  // Other lines stay as they are; new lines end as the file's first line
  // does (CR LF in a new file). A last line that new lines follow gets a
  // line end: a carriage return alone there is completed by a line feed.
  // False, changing nothing, for a document without the first line that
  // holds anything but blank lines (its lines would become entries), and
  // when the key, the name or the data cannot be
  // written so that they read back as themselves: a key no section can
  // name (an empty level, a hive beginning with "-", a name too long, too
  // deep, a "]" that a comment could follow), a name that is not UTF-8, a
  // REGEDIT4 text whose 8-bit form is not UTF-8.
  bool SetValue(std::string_view key, std::string_view name,
                const ValueData& data);
  // Removes every setting of the key's value of that name, with its
  // continuation lines; false when there was none. Where the file's last
  // line goes, the line before it takes its place without a line end,
  // unless its text ends in a carriage return (which would then be read as
  // its line end): it keeps its own, and the file ends with it.
  bool RemoveValue(std::string_view key, std::string_view name);

 private:
  void Rebuild();

  Format format_ = Format::kNone;
  Encoding encoding_ = Encoding::kUtf8;
  std::vector<Line> lines_;
  std::vector<Section> sections_;
  std::vector<Value> values_;
};

}  // namespace regfile

#endif  // PDFSETTINGS_REGFILE_DOCUMENT_H
