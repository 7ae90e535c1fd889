/*
 * Writes a POS value as one line of text. OneLine walks the value recursively, appending to out_,
 * and Take hands the result over once the walk is done. ValueText decodes UTF-16 hex strings and
 * passes the line through Printable; JoboptionsLine keeps hex strings as their source digits and
 * returns the line unaltered.
 */
#include "joboptions/value_text.h"

#include <cstdio>
#include <stdexcept>

#include "component/pos_values.h"
#include "joboptions/joboptions_syntax.h"
#include "text/number_text.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

constexpr int kMaxLevels = 256;

std::string Escaped(std::string_view bytes) {
  std::string out;
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    switch (byte) {
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      // The escaped bytes stand between braces in the output, so a '}' among them must not look
      // like the end.
      case '}':
        out += "\\}";
        break;
      default:
        // Bytes of 0x80 and more are passed on as they are, which keeps UTF-8 text whole; a zero
        // byte becomes \x00.
        if (code < 0x20 || code == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", code);
          out += hex;
        } else {
          out.push_back(byte);
        }
    }
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char byte : text) {
    if (byte == '"' || byte == '\\') quoted += '\\';
    quoted += byte;
  }
  return quoted + "\"";
}

int HexValue(char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

class OneLine {
 public:
  OneLine(const HostApi& host, bool decode) : host_(host), decode_(decode) {}

  void Value(POSObject value, int level) {
    switch (KindOf(host_, value)) {
      case PosKind::kNull:
      case PosKind::kOther:
        out_ += "null";
        return;
      case PosKind::kNumber:
        out_ += ExactNumberText(NumberOf(host_, value));
        return;
      case PosKind::kString: {
        const std::string text = StringOf(host_, value);
        // ReadValue makes the words true and false into the same strings as the names /true and
        // /false, so the two cannot be told apart here and both are written without a slash.
        if (text != "true" && text != "false") out_ += '/';
        out_ += text;
        return;
      }
      case PosKind::kUnicodeString:
        // This form has no counterpart in joboptions syntax: ReadValue refuses a text that begins
        // with U.
        out_ += "UnicodeString{" + Escaped(Utf16ToUtf8(UnitsOf(host_, value))) +
                "}";
        return;
      case PosKind::kBinData:
        BinData(value);
        return;
      case PosKind::kArray:
        Array(value, level + 1);
        return;
      case PosKind::kDict:
        Dict(value, level + 1);
        return;
    }
  }

  std::string Take() { return std::move(out_); }

 private:
  void BinData(POSObject value) {
    const std::string type = BinTypeOf(host_, value);
    const std::string bytes = BinBytesOf(host_, value);
    if (type == "JoboptionsString") {
      // The bindata holds the source bytes with their escapes, so putting the brackets back is
      // enough.
      out_ += "(" + bytes + ")";
    } else if (type == "JoboptionsUnicodeString") {
      const std::optional<std::string> decoded =
          decode_ ? DecodedHexText(bytes) : std::nullopt;
      // A hex string that does not decode falls back to its source digits; the suffix tells a
      // decoded one from a plain string.
      out_ += decoded ? Quoted(*decoded) + " (decoded)" : "<" + bytes + ">";
    } else {
      out_ += type + "{" + Escaped(bytes) + "}";
    }
  }

  void Array(POSObject array, int level) {
    // Checked before the elements are visited, so the recursion stops at level 257.
    CheckLevel(level);
    out_ += '[';
    const int32_t count = CountOf(host_, array);
    for (int32_t index = 0; index < count; ++index) {
      if (index > 0) out_ += ' ';
      Value(ElementOf(host_, array, index), level);
    }
    out_ += ']';
  }

  void Dict(POSObject dict, int level) {
    CheckLevel(level);
    out_ += "<<";
    for (const std::string& key : KeysOf(host_, dict)) {
      out_ += " /" + key + " ";
      Value(ValueOf(host_, dict, key), level);
    }
    out_ += " >>";
  }

  static void CheckLevel(int level) {
    if (level > kMaxLevels) {
      throw std::runtime_error("the value nests deeper than 256 levels");
    }
  }

  const HostApi& host_;
  const bool decode_;
  std::string out_;
};

}  // namespace

std::string ValueText(const HostApi& host, POSObject value) {
  OneLine line(host, true);
  line.Value(value, 0);
  return Printable(line.Take());
}

std::string JoboptionsLine(const HostApi& host, POSObject value) {
  OneLine line(host, false);
  line.Value(value, 0);
  return line.Take();
}

std::optional<std::string> DecodedHexText(std::string_view hexBytes) {
  std::string digits;
  for (char byte : hexBytes) {
    if (IsJoboptionsSpace(byte) || byte == '\f') continue;
    if (HexValue(byte) < 0) return std::nullopt;
    digits += byte;
  }
  // No digits at all is refused here too, so front() below has a unit to look at.
  if (digits.size() < 4 || digits.size() % 4 != 0) return std::nullopt;
  std::u16string units;
  for (std::size_t at = 0; at < digits.size(); at += 4) {
    char16_t unit = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      unit = static_cast<char16_t>(unit * 16 + HexValue(digits[at + i]));
    }
    units += unit;
  }
  if (units.front() != u'\xFEFF') return std::nullopt;
  // The mark is dropped before the pairs are checked; FEFF alone leaves an empty text, which is a
  // result and not a failure.
  units.erase(0, 1);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // D83D DE00 is a pair and passes; D83D 0041, or D83D as the last unit, is refused.
      if (i + 1 >= units.size() || units[i + 1] < 0xDC00 ||
          units[i + 1] > 0xDFFF) {
        return std::nullopt;
      }
      ++i;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return std::nullopt;
    }
  }
  return Utf16ToUtf8(units);
}

}  // namespace pdfcli
