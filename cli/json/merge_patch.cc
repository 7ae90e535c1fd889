/*
 * Turns a patch into a list of top-level removals and values without touching the settings.
 * MergeChangesOf walks the outermost members itself, because there a null is recorded as a removal
 * and a dictionary is cloned before it is changed. MergeInto handles the levels below and works
 * directly on that clone, calling itself for nested objects. Both keep one path, used for the
 * messages, and one ObjectKeys per JSON object.
 */
#include "json/merge_patch.h"

#include "component/pos_values.h"
#include "json/json_values.h"

namespace pdfcli {
namespace {

bool MergesInto(const HostApi& host, const JsonNode& node, POSObject target) {
  return node.IsObject() && !IsTypedValue(node) &&
         KindOf(host, target) == PosKind::kDict;
}

// Merges the members of node into dict, a copy of ours.
void MergeInto(const HostApi& host, POSObject dict, const JsonNode& node,
               std::vector<JsonStep>& path) {
  ObjectKeys keys;
  // One step is pushed for the whole object and renamed for each member; the pop at the end gives
  // the caller its path back.
  path.push_back({{}, 0, false});
  for (std::size_t i = 0; i < node.names.size(); ++i) {
    path.back().name = node.names[i];
    const std::string key = keys.Take(node.names[i], path);
    const JsonNode& member = node.values[i];
    const POSObject current = ValueOf(host, dict, key);
    if (member.kind == JsonNode::Kind::kNull) {
      if (current != nullptr) Remove(host, dict, key);
    } else if (MergesInto(host, member, current)) {
      // No Put is needed: current already stands inside dict and is changed there. This relies on
      // the clone having its own nested dictionaries.
      MergeInto(host, current, member, path);
    } else {
      // Reached for new keys, arrays, typed values, and plain objects where no dictionary stands;
      // the last argument drops null members in them.
      const ContainerRef value = PosOfJson(host, member, path, true);
      Put(host, dict, key, value.get());
    }
  }
  path.pop_back();
}

}  // namespace

MergeChanges MergeChangesOf(const HostApi& host, POSObject settings,
                            const JsonNode& patch) {
  std::vector<JsonStep> path;
  if (!patch.IsObject() || IsTypedValue(patch)) {
    throw JsonValueError(
        "at .: a merge patch of settings is one JSON object of keys (a value "
        "there would replace the settings whole)");
  }
  MergeChanges changes;
  ObjectKeys keys;
  path.push_back({{}, 0, false});
  for (std::size_t i = 0; i < patch.names.size(); ++i) {
    path.back().name = patch.names[i];
    std::string key = keys.Take(patch.names[i], path);
    const JsonNode& member = patch.values[i];
    const POSObject current = ValueOf(host, settings, key);
    if (member.kind == JsonNode::Kind::kNull) {
      if (current != nullptr) {
        changes.removals.push_back(std::move(key));
        changes.changes = true;
      }
      continue;
    }
    ContainerRef value;
    if (MergesInto(host, member, current)) {
      // Cloned once per top-level key, so the depth of the patch adds no further copies.
      value = CloneOf(host, current);
      MergeInto(host, value.get(), member, path);
    } else {
      value = PosOfJson(host, member, path, true);
    }
    // An equal value is still listed, only the flag stays unset: setting a key of 150 to 150 gives
    // one entry in values and changes false.
    if (!EqualValues(host, current, value.get())) changes.changes = true;
    changes.values.emplace_back(std::move(key), std::move(value));
  }
  return changes;
}

ContainerRef ValuesDictionary(const HostApi& host,
                              const MergeChanges& changes) {
  ContainerRef dict = NewDict(host);
  for (const auto& [key, value] : changes.values) {
    Put(host, dict.get(), key, value.get());
  }
  return dict;
}

}  // namespace pdfcli
