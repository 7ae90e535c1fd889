/*
 * Applies removals and new values, given as key paths, to settings. RemoveFromSettings changes the
 * dictionary it is given, while NewValues only gathers top-level values until Dictionary puts them
 * together. For a nested path both clone the top-level value, let ParentIn find the container of
 * the last step inside the clone, and change that container. The path must have at least one step,
 * since its first member is read unchecked.
 */
#include "settings/settings_edit.h"

#include "component/pos_values.h"

namespace pdfcli {
namespace {

// steps counts the leading steps up to and including the missing one. If HSamples is missing in
// ColorImageDict/HSamples[0], steps is 2 and the message says there is no ColorImageDict/HSamples
// to hold the whole path.
[[noreturn]] void NotFound(const std::vector<KeyStep>& path,
                           std::size_t steps) {
  const std::vector<KeyStep> found(path.begin(), path.begin() + steps);
  throw PathNotFound("there is no " + KeyPathText(found) + " to hold " +
                     KeyPathText(path));
}

[[noreturn]] void NotA(const std::vector<KeyStep>& path, const char* kind) {
  const std::vector<KeyStep> parent(path.begin(), path.end() - 1);
  throw PathNotFound(KeyPathText(parent) + " is no " + kind +
                     ", so it cannot hold " + KeyPathText(path));
}

// The container that the path's last step is taken in, below top (the value
// of the path's first step); PathNotFound when a step before finds nothing.
POSObject ParentIn(const HostApi& host, POSObject top,
                   const std::vector<KeyStep>& path) {
  POSObject parent = top;
  // Starts at 1 because top already is the value of step 0, and stops before the last step. A path
  // of two steps therefore returns top itself.
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    parent = ValueAtPath(host, parent, {path[i]});
    if (parent == nullptr) NotFound(path, i + 1);
  }
  return parent;
}

}  // namespace

void RemoveFromSettings(const HostApi& host, POSObject settings,
                        const std::vector<KeyStep>& path) {
  const std::string& top = path.front().member;
  // The whole path is looked up before anything is cloned or removed, so a missing value throws
  // with the settings untouched.
  if (ValueAtPath(host, settings, path) == nullptr) {
    throw PathNotFound("there is no " + KeyPathText(path) + " to remove");
  }
  if (path.size() == 1) {
    Remove(host, settings, top);
    return;
  }
  ContainerRef copy = CloneOf(host, ValueOf(host, settings, top));
  const POSObject parent = ParentIn(host, copy.get(), path);
  const KeyStep& last = path.back();
  if (last.IsIndex()) {
    RemoveAt(host, parent, last.index);
  } else {
    Remove(host, parent, last.member);
  }
  Put(host, settings, top, copy.get());
}

ContainerRef* NewValues::Find(const std::string& key) {
  for (auto& [name, value] : values_) {
    if (name == key) return &value;
  }
  return nullptr;
}

void NewValues::Set(POSObject settings, const std::vector<KeyStep>& path,
                    ContainerRef value) {
  const std::string& top = path.front().member;
  ContainerRef* held = Find(top);
  if (path.size() == 1) {
    if (held != nullptr) {
      *held = std::move(value);
    } else {
      values_.emplace_back(top, std::move(value));
    }
    return;
  }
  if (held == nullptr) {
    const POSObject current = ValueOf(host_, settings, top);
    if (current == nullptr) NotFound(path, 1);
    values_.emplace_back(top, CloneOf(host_, current));
    // Taken only after emplace_back, which may move the vector's elements and would leave an
    // earlier pointer dangling.
    held = &values_.back().second;
  }
  const POSObject parent = ParentIn(host_, held->get(), path);
  const KeyStep& last = path.back();
  const PosKind kind = KindOf(host_, parent);
  if (!last.IsIndex()) {
    if (kind != PosKind::kDict) NotA(path, "dictionary");
    Put(host_, parent, last.member, value.get());
    return;
  }
  if (kind != PosKind::kArray) NotA(path, "array");
  const int32_t count = CountOf(host_, parent);
  // With a count of 4, indexes 0 to 3 replace an element, 4 appends and 5 throws.
  if (last.index < count) {
    SetAt(host_, parent, last.index, value.get());
  } else if (last.index == count) {
    Append(host_, parent, value.get());
  } else {
    throw PathNotFound(KeyPathText(path) +
                       " lies past the end of an array of " +
                       std::to_string(count));
  }
}

ContainerRef NewValues::Dictionary() const {
  ContainerRef dict = NewDict(host_);
  for (const auto& [key, value] : values_) {
    Put(host_, dict.get(), key, value.get());
  }
  return dict;
}

}  // namespace pdfcli
