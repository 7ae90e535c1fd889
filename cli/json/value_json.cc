/*
 * Writes settings values as JSON by walking them recursively, and holds the name escaping that the
 * reader undoes. Write picks a form by the kind of value: scalars and typed values end at once,
 * while arrays and dictionaries recurse with a level count that bounds the depth. Text passes
 * through a helper first where JSON could not carry it as it is: JsonName for names, Hex for bytes
 * that are not UTF-8, JsonNumber for doubles.
 */
#include "json/value_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "component/pos_values.h"
#include "joboptions/utf16_hex.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
// The member that makes an object a typed value.
constexpr std::string_view kTypeMember = "type";

std::string Hex(std::string_view bytes) {
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    hex.push_back(kDigits[code >> 4]);
    hex.push_back(kDigits[code & 0xF]);
  }
  return hex;
}

// Takes both cases although kDigits writes upper case only, so names typed by hand with "#2f"
// decode too. The -1 marks a byte that is no hex digit.
int HexValue(char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

void WriteNumber(JsonWriter& writer, double value) {
  if (std::isfinite(value)) {
    writer.Literal(JsonNumber(value));
    return;
  }
  writer.BeginObject();
  writer.Key("type");
  writer.String(kNumberType);
  writer.Key("value");
  // NaN is tested first because it compares false with everything and would otherwise come out as
  // "-Infinity".
  writer.String(std::isnan(value) ? "NaN"
                : value > 0       ? "Infinity"
                                  : "-Infinity");
  writer.End();
}

void WriteBinData(JsonWriter& writer, const HostApi& host, POSObject value) {
  const std::string type = BinTypeOf(host, value);
  const std::string bytes = BinBytesOf(host, value);
  writer.BeginObject();
  writer.Key("type");
  writer.String(JsonName(type));
  if (IsValidUtf8(bytes)) {
    writer.Key("text");
    writer.String(bytes);
  } else {
    writer.Key("hex");
    writer.String(Hex(bytes));
  }
  if (type == "JoboptionsUnicodeString") {
    // The member is simply left out when the bytes do not decode; "text" or "hex" above already
    // carries them in full.
    if (const std::optional<std::string> decoded = DecodedUtf16Hex(bytes)) {
      writer.Key("decoded");
      writer.String(*decoded);
    }
  }
  writer.End();
}

void Write(JsonWriter& writer, const HostApi& host, POSObject value,
           int level) {
  switch (KindOf(host, value)) {
    case PosKind::kNull:
    case PosKind::kOther:
      writer.Literal("null");
      return;
    case PosKind::kNumber:
      WriteNumber(writer, NumberOf(host, value));
      return;
    case PosKind::kString:
      writer.String(JsonName(StringOf(host, value)));
      return;
    case PosKind::kUnicodeString:
      writer.BeginObject();
      writer.Key("type");
      writer.String("UnicodeString");
      writer.Key("text");
      writer.String(Utf16ToUtf8(UnitsOf(host, value)));
      writer.End();
      return;
    case PosKind::kBinData:
      WriteBinData(writer, host, value);
      return;
    case PosKind::kArray:
    case PosKind::kDict:
      break;
  }
  // Only containers get this far. The outermost has level 0, so 256 nested containers (levels 0 to
  // 255) pass and the next one throws; a number inside the innermost is still written.
  if (level >= kMaxJsonLevels) {
    throw std::runtime_error("the value nests deeper than 256 levels");
  }
  if (host.array.IsPOSArray(value)) {
    writer.BeginArray();
    const int32_t count = CountOf(host, value);
    for (int32_t index = 0; index < count; ++index) {
      Write(writer, host, ElementOf(host, value, index), level + 1);
    }
    writer.End();
    return;
  }
  writer.BeginObject();
  for (const std::string& key : KeysOf(host, value)) {
    writer.Key(JsonMemberName(key));
    Write(writer, host, ValueOf(host, value, key), level + 1);
  }
  writer.End();
}

}  // namespace

void WriteValueJson(JsonWriter& writer, const HostApi& host, POSObject value) {
  Write(writer, host, value, 0);
}

std::string ValueJsonText(const HostApi& host, POSObject value) {
  JsonWriter writer;
  WriteValueJson(writer, host, value);
  return writer.Text();
}

std::string JsonMemberName(std::string_view key) {
  // 0x74 is "t", so NameOfJson turns the name back into "type". JsonName alone would leave the key
  // unchanged, as it has no byte to escape.
  if (key == kTypeMember) return "#74ype";
  return JsonName(key);
}

std::string JsonName(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    // "#" itself must be escaped or the reader would take it for the start of an escape: the bytes
    // "A #" become "A#20#23". The test uses the unsigned code, so bytes from 0x80 up count as
    // high, not negative.
    if (code <= ' ' || code >= 0x7F || byte == '#') {
      text.push_back('#');
      text.push_back(kDigits[code >> 4]);
      text.push_back(kDigits[code & 0xF]);
    } else {
      text.push_back(byte);
    }
  }
  return text;
}

std::optional<std::string> NameOfJson(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '#') {
      bytes.push_back(text[at]);
      continue;
    }
    // A digit past the end counts as -1 like a wrong one, so "A#4" is refused without reading
    // beyond the text.
    const int high = at + 1 < text.size() ? HexValue(text[at + 1]) : -1;
    const int low = at + 2 < text.size() ? HexValue(text[at + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high * 16 + low));
    // Skips the two digits; the loop's own step skips the "#". For "#41" the byte is 4 * 16 + 1 =
    // 65, "A".
    at += 2;
  }
  return bytes;
}

std::string JsonNumber(double value) {
  // Negative zero equals zero, hence the signbit test. to_chars would give "-0", which a JSON
  // reader may take for the integer 0 and lose the sign; the fraction keeps it a floating-point
  // number.
  if (value == 0 && std::signbit(value)) return "-0.0";
  // The shortest form of a double needs at most 24 characters, as in -1.7976931348623157e+308, so
  // the call cannot run out of room. to_chars writes no terminating zero, hence the string built
  // up to result.ptr.
  char text[32];
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string JsonText(const nlohmann::ordered_json& json) {
  return json.dump(2, ' ', false,
                   nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace pdfcli
