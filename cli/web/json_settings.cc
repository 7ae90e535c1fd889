#include "web/json_settings.h"

#include <cmath>

#include "values/joboptions_syntax.h"
#include "values/pos_values.h"
#include "values/value_lexer.h"

namespace pdfcli {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
  throw JsonValueError((where.empty() ? std::string("the settings") : where) +
                       ": " + what);
}

int HexDigit(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

std::string FromHex(const std::string& hex, const std::string& where) {
  if (hex.size() % 2 != 0) Refuse(where, "a hex text needs two digits a byte");
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) Refuse(where, "a hex text holds a non-digit");
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

bool IsStringForm(const Json& json) {
  return json.size() == 2 && json.contains("type") &&
         json["type"].is_string() &&
         ((json.contains("text") && json["text"].is_string()) ||
          (json.contains("hex") && json["hex"].is_string()));
}

}  // namespace

ContainerRef ValueFromJson(const HostApi& host, const Json& json,
                           const std::string& where) {
  switch (json.type()) {
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
      const double number = json.get<double>();
      if (!std::isfinite(number)) Refuse(where, "is not a finite number");
      return NewNumber(host, number);
    }
    case Json::value_t::string: {
      const std::string text = json.get<std::string>();
      if (text.find('\0') != std::string::npos)
        Refuse(where, "a name cannot hold a zero byte");
      return NewString(host, text);
    }
    case Json::value_t::array: {
      ContainerRef array = NewArray(host);
      for (std::size_t i = 0; i < json.size(); ++i) {
        const ContainerRef element =
            ValueFromJson(host, json[i], where + "[" + std::to_string(i) + "]");
        Append(host, array.get(), element.get());
      }
      return array;
    }
    case Json::value_t::object: {
      if (json.size() == 1 && json.contains("joboptions") &&
          json["joboptions"].is_string()) {
        try {
          return ReadValue(host, json["joboptions"].get<std::string>());
        } catch (const ValueSyntaxError& error) {
          Refuse(where,
                 std::string("is not one joboptions value: ") + error.what());
        }
      }
      if (IsStringForm(json)) {
        const std::string type = json["type"];
        const std::string bytes = json.contains("text")
                                      ? json["text"].get<std::string>()
                                      : FromHex(json["hex"], where);
        return NewBinData(host, type, bytes);
      }
      ContainerRef dict = NewDict(host);
      for (const auto& [key, member] : json.items()) {
        const std::string problem = NameProblem(key);
        if (!problem.empty()) Refuse(where + "/" + key, "the key " + problem);
        const std::string path = where.empty() ? key : where + "/" + key;
        const ContainerRef value = ValueFromJson(host, member, path);
        Put(host, dict.get(), key, value.get());
      }
      return dict;
    }
    default:
      Refuse(where,
             "is not a settings value (null and true/false as JSON "
             "words are not; the words true and false are strings)");
  }
}

}  // namespace pdfcli
