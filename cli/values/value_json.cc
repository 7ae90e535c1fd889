/*
 * Builds an ordered_json tree from a host value and writes such trees as text. Json chooses the
 * form by KindOf, returns simple values at once and calls itself for the members of arrays and
 * dictionaries, passing a level that grows by one each time.
 */
#include "values/value_json.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "values/pos_values.h"
#include "values/utf8.h"

namespace pdfcli {
namespace {

using nlohmann::ordered_json;

// Bounds the recursion, so that a container holding itself ends in an exception and not in an
// exhausted stack.
constexpr int kMaxLevels = 256;
// A power of two is exact as a double, whereas the largest int64_t would round up to it; hence the
// strict upper test in NumberJson.
constexpr double kTwoTo63 = 9223372036854775808.0;

ordered_json NumberJson(double value) {
  if (!std::isfinite(value)) return nullptr;
  if (value == std::trunc(value) && value >= -kTwoTo63 && value < kTwoTo63) {
    return static_cast<int64_t>(value);
  }
  return value;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char byte : bytes) {
    // Without the unsigned cast, a byte from 0x80 up could give a negative index where char is
    // signed.
    const auto code = static_cast<unsigned char>(byte);
    hex.push_back(kDigits[code >> 4]);
    hex.push_back(kDigits[code & 0xF]);
  }
  return hex;
}

ordered_json Json(const HostApi& host, POSObject value, int level) {
  switch (KindOf(host, value)) {
    case PosKind::kNull:
    case PosKind::kOther:
      return nullptr;
    case PosKind::kNumber:
      return NumberJson(NumberOf(host, value));
    case PosKind::kString:
      return WithReplacements(StringOf(host, value));
    case PosKind::kUnicodeString:
      return Utf16ToUtf8(UnitsOf(host, value));
    case PosKind::kBinData: {
      ordered_json bindata = ordered_json::object();
      bindata["type"] = WithReplacements(BinTypeOf(host, value));
      const std::string bytes = BinBytesOf(host, value);
      if (IsValidUtf8(bytes)) {
        bindata["text"] = bytes;
      } else {
        bindata["hex"] = Hex(bytes);
      }
      return bindata;
    }
    case PosKind::kArray:
    case PosKind::kDict:
      break;
  }
  // Simple values have returned by now, so one at level 256 is still written; only a container
  // there throws.
  if (level >= kMaxLevels) {
    throw std::runtime_error("the value nests deeper than 256 levels");
  }
  if (host.array.IsPOSArray(value)) {
    ordered_json array = ordered_json::array();
    const int32_t count = CountOf(host, value);
    for (int32_t index = 0; index < count; ++index) {
      array.push_back(Json(host, ElementOf(host, value, index), level + 1));
    }
    return array;
  }
  ordered_json object = ordered_json::object();
  for (const std::string& key : KeysOf(host, value)) {
    // A key met again keeps its first position in the object and takes the new value.
    object[WithReplacements(key)] =
        Json(host, ValueOf(host, value, key), level + 1);
  }
  return object;
}

}  // namespace

ordered_json ValueJson(const HostApi& host, POSObject value) {
  return Json(host, value, 0);
}

std::string JsonText(const ordered_json& json) {
  return json.dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace pdfcli
