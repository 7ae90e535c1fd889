#include "platform/posix/reg_file_reader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix/reg_file_lines.h"
#include "platform/posix/utf_strings.h"
#include "platform/registry.h"

namespace platform::posix {
namespace {

using Lines = std::vector<std::optional<std::string>>;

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

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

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
bool TakeHex(std::string_view& text, std::size_t max_digits, DWORD& number) {
  std::size_t digits = 0;
  number = 0;
  while (digits < text.size() && HexDigit(text[digits]) >= 0) {
    if (++digits > max_digits) return false;
    number = number << 4 | static_cast<DWORD>(HexDigit(text[digits - 1]));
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
      if (c != '\\' && c != '"') return false;
    }
    out.push_back(c);
  }
  return false;
}

std::vector<BYTE> Utf16LeBytes(std::u16string_view text) {
  std::vector<BYTE> bytes;
  bytes.reserve(2 * text.size());
  for (char16_t unit : text) {
    bytes.push_back(static_cast<BYTE>(unit & 0xFF));
    bytes.push_back(static_cast<BYTE>(unit >> 8));
  }
  return bytes;
}

std::u16string Utf16LeUnits(const std::vector<BYTE>& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  return units;
}

bool IsTextType(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

class RegFileReader {
 public:
  RegFileReader(const Lines& lines, std::string_view hive_name,
                RegistryKey& root)
      : lines_(lines), hive_name_(hive_name), root_(root) {}

  void Read() {
    if (lines_.empty() || !lines_[0]) return;
    std::string_view header = *lines_[0];
    while (!header.empty() && IsBlank(header.back())) header.remove_suffix(1);
    if (header == "Windows Registry Editor Version 5.00") {
      regedit4_ = false;
    } else if (header == "REGEDIT4") {
      regedit4_ = true;
    } else {
      return;
    }
    for (index_ = 1; index_ < lines_.size(); ++index_) {
      if (lines_[index_]) ReadLine(*lines_[index_]);
    }
  }

 private:
  void ReadLine(std::string_view line) {
    line = SkipBlanks(line);
    if (line.empty()) return;
    if (line.front() == '[') {
      ReadSection(line.substr(1));
    } else if (line.front() == '@' || line.front() == '"') {
      std::size_t first = index_;
      if (!ReadValue(line) && index_ > first) {
        // The continuation broke off on this line: read it on its own.
        --index_;
      }
    }
  }

  void ReadSection(std::string_view text) {
    current_ = nullptr;
    if (text.empty() || text.front() == '-') return;
    // The path runs to the first "]" after which only a comment follows,
    // so that a key name may hold "]" and ";".
    std::optional<std::string_view> path;
    for (std::size_t end = text.find(']'); end != std::string_view::npos;
         end = text.find(']', end + 1)) {
      if (IsEnd(text.substr(end + 1))) {
        path = text.substr(0, end);
        break;
      }
    }
    if (!path) return;

    std::vector<std::string_view> levels;
    for (std::string_view rest = *path;;) {
      std::size_t separator = rest.find('\\');
      levels.push_back(rest.substr(0, separator));
      if (separator == std::string_view::npos) break;
      rest.remove_prefix(separator + 1);
    }
    if (levels.size() > 1 && levels.back().empty()) levels.pop_back();
    if (!EqualNoCase(levels.front(), hive_name_)) return;

    std::vector<std::u16string> names(levels.size());
    for (std::size_t i = 1; i < levels.size(); ++i) {
      if (levels[i].empty() || !ToUtf16(levels[i], names[i]) ||
          names[i].size() > kMaxKeyNameUnits) {
        return;
      }
    }
    RegistryKey* key = &root_;
    for (std::size_t i = 1; i < levels.size(); ++i) {
      key = &key->SubkeyOrAdd(names[i], levels[i]);
    }
    current_ = key;
  }

  // False when the value cannot be read; index_ is then on the line where
  // reading stopped.
  bool ReadValue(std::string_view text) {
    RegistryValue value;
    if (text.front() == '@') {
      text.remove_prefix(1);
    } else if (!TakeQuoted(text, value.narrow_name) ||
               !ToUtf16(value.narrow_name, value.name) ||
               value.name.size() > kMaxValueNameUnits) {
      return false;
    }
    text = SkipBlanks(text);
    if (text.empty() || text.front() != '=') return false;
    text = SkipBlanks(text.substr(1));
    if (!text.empty() && text.front() == '-' && IsEnd(text.substr(1))) {
      return true;  // a deletion: nothing to read
    }
    if (!ReadData(text, value)) return false;
    if (current_ != nullptr) current_->SetValue(std::move(value));
    return true;
  }

  bool ReadData(std::string_view text, RegistryValue& value) {
    if (!text.empty() && text.front() == '"') {
      std::string narrow;
      std::u16string wide;
      if (!TakeQuoted(text, narrow) || !IsEnd(text) || !ToUtf16(narrow, wide)) {
        return false;
      }
      value.type = REG_SZ;
      value.wide_data = Utf16LeBytes(wide + u'\0');
      value.narrow_data.assign(narrow.begin(), narrow.end());
      value.narrow_data.push_back(0);
      return true;
    }
    if (TakePrefix(text, "dword:")) {
      DWORD number = 0;
      if (!TakeHex(text, 8, number) || !IsEnd(text)) return false;
      value.type = REG_DWORD;
      for (int shift = 0; shift < 32; shift += 8) {
        value.wide_data.push_back(static_cast<BYTE>(number >> shift));
      }
      value.narrow_data = value.wide_data;
      return true;
    }
    if (!TakePrefix(text, "hex")) return false;
    value.type = REG_BINARY;
    if (!text.empty() && text.front() == '(') {
      text.remove_prefix(1);
      if (!TakeHex(text, 8, value.type) || !TakePrefix(text, ")")) {
        return false;
      }
    }
    if (!TakePrefix(text, ":")) return false;
    std::vector<BYTE> bytes;
    if (!ReadByteList(text, bytes)) return false;
    return StoreBytes(std::move(bytes), value);
  }

  // Reads a comma-separated list of hexadecimal bytes; a "\" where the
  // next byte would be continues the list on the next line.
  bool ReadByteList(std::string_view text, std::vector<BYTE>& bytes) {
    while (true) {
      text = SkipBlanks(text);
      if (IsEnd(text)) return true;
      if (text.front() == '\\') {
        if (!SkipBlanks(text.substr(1)).empty()) return false;
        if (++index_ == lines_.size() || !lines_[index_]) return false;
        text = *lines_[index_];
        continue;
      }
      DWORD byte = 0;
      if (!TakeHex(text, 2, byte)) return false;
      bytes.push_back(static_cast<BYTE>(byte));
      text = SkipBlanks(text);
      if (IsEnd(text)) return true;
      if (text.front() != ',') return false;
      text.remove_prefix(1);
    }
  }

  // Keeps a byte list in both forms. Texts are UTF-16LE in the registry;
  // a REGEDIT4 file writes them as 8-bit text.
  bool StoreBytes(std::vector<BYTE> bytes, RegistryValue& value) const {
    if (!IsTextType(value.type)) {
      value.narrow_data = bytes;
      value.wide_data = std::move(bytes);
      return true;
    }
    if (regedit4_) {
      std::u16string wide;
      if (!ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                    bytes.size()),
                   wide)) {
        return false;
      }
      value.wide_data = Utf16LeBytes(wide);
      value.narrow_data = std::move(bytes);
      return true;
    }
    if (bytes.size() % 2 != 0) bytes.pop_back();
    std::string narrow = ToUtf8(Utf16LeUnits(bytes));
    value.narrow_data.assign(narrow.begin(), narrow.end());
    value.wide_data = std::move(bytes);
    return true;
  }

  const Lines& lines_;
  std::string_view hive_name_;
  RegistryKey& root_;
  bool regedit4_ = false;
  std::size_t index_ = 0;
  // The key that the current section names; null where values are passed
  // over (before the first section, in another hive's or a deleted one).
  RegistryKey* current_ = nullptr;
};

}  // namespace

void ReadRegFile(std::string_view bytes, std::string_view hive_name,
                 RegistryKey& root) {
  Lines lines = SplitRegFileLines(bytes);
  RegFileReader(lines, hive_name, root).Read();
}

}  // namespace platform::posix
