/*
 * Turns a JSON value from a request into a host object, calling itself for the members of plain
 * objects and arrays. Typed values and scalars go to PosOfJson. The path grows by one step on the
 * way into a member and shrinks on the way out, so an error names the place.
 */
#include "web/json_settings.h"

#include "component/pos_values.h"
#include "joboptions/value_lexer.h"
#include "json/json_values.h"

namespace pdfcli {

ContainerRef RequestValue(const HostApi& host, const JsonNode& node,
                          std::vector<JsonStep>& path) {
  // Tested before the plain object, which would otherwise make this a dictionary with the key
  // "joboptions".
  if (node.IsObject() && node.names.size() == 1 &&
      node.names[0] == "joboptions" &&
      node.values[0].kind == JsonNode::Kind::kString) {
    try {
      return ReadValue(host, node.values[0].text);
    } catch (const ValueSyntaxError& error) {
      throw JsonValueError("at " + JsonPathText(path) +
                           ": is not one joboptions value: " + error.what());
    }
  }
  if (node.IsObject() && !IsTypedValue(node)) {
    ContainerRef dict = NewDict(host);
    ObjectKeys keys;
    for (std::size_t i = 0; i < node.names.size(); ++i) {
      path.push_back({node.names[i], 0, false});
      // Take gets the path with the member's own step already on it.
      const std::string key = keys.Take(node.names[i], path);
      const ContainerRef value = RequestValue(host, node.values[i], path);
      Put(host, dict.get(), key, value.get());
      path.pop_back();
    }
    return dict;
  }
  if (node.kind == JsonNode::Kind::kArray) {
    ContainerRef array = NewArray(host);
    for (std::size_t i = 0; i < node.values.size(); ++i) {
      path.push_back({{}, i, true});
      const ContainerRef element = RequestValue(host, node.values[i], path);
      Append(host, array.get(), element.get());
      path.pop_back();
    }
    return array;
  }
  return PosOfJson(host, node, path, false);
}

}  // namespace pdfcli
