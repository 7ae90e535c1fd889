/*
 * Keeps a key's subkeys and values in vectors, in the order they were added, and finds them
 * through maps from the folded name to a position in the vector. Lookups and insertions both go
 * through FoldName, so the two sides of a match have the same form. Positions stay right because
 * entries are only added at the end until the key is destroyed.
 */
#include "platform/posix/registry_tree.h"

#include <utility>

namespace platform::posix {

std::u16string FoldName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& unit : folded) {
    if (unit >= u'a' && unit <= u'z') unit = unit - u'a' + u'A';
  }
  return folded;
}

RegistryKey::RegistryKey(std::u16string name, std::string narrow_name)
    : name_(std::move(name)), narrow_name_(std::move(narrow_name)) {}

RegistryKey::~RegistryKey() {
  // The subkeys below go onto a stack linked through the keys themselves,
  // so that each is destroyed with no subkeys of its own and nothing is
  // allocated.
  std::unique_ptr<RegistryKey> stack;
  auto take_subkeys = [&stack](RegistryKey& key) {
    for (std::unique_ptr<RegistryKey>& subkey : key.subkeys_) {
      subkey->next_pending_ = std::move(stack);
      stack = std::move(subkey);
    }
    key.subkeys_.clear();
  };
  take_subkeys(*this);
  while (stack) {
    std::unique_ptr<RegistryKey> key = std::move(stack);
    // Unlinked before key goes, or destroying key would destroy the rest of the stack through its
    // link.
    stack = std::move(key->next_pending_);
    take_subkeys(*key);
  }
}

const RegistryKey* RegistryKey::FindSubkey(std::u16string_view name) const {
  auto found = subkey_index_.find(FoldName(name));
  return found != subkey_index_.end() ? subkeys_[found->second].get() : nullptr;
}

const RegistryValue* RegistryKey::FindValue(std::u16string_view name) const {
  auto found = value_index_.find(FoldName(name));
  return found != value_index_.end() ? &values_[found->second] : nullptr;
}

RegistryKey& RegistryKey::SubkeyOrAdd(std::u16string_view name,
                                      std::string_view narrow_name) {
  // The index entry comes first and names the place push_back will fill: with 2 subkeys, a new
  // name maps to 2. For a known name nothing is added and slot is the old entry.
  auto [slot, added] = subkey_index_.emplace(FoldName(name), subkeys_.size());
  if (added) {
    try {
      subkeys_.push_back(std::make_unique<RegistryKey>(
          std::u16string(name), std::string(narrow_name)));
    } catch (...) {
      // Left in place, the entry would send a later lookup past the end of subkeys_.
      subkey_index_.erase(slot);
      throw;
    }
  }
  return *subkeys_[slot->second];
}

void RegistryKey::SetValue(RegistryValue value) {
  auto [slot, added] =
      value_index_.emplace(FoldName(value.name), values_.size());
  if (!added) {
    RegistryValue& kept = values_[slot->second];
    kept.type = value.type;
    kept.wide_data = std::move(value.wide_data);
    kept.narrow_data = std::move(value.narrow_data);
    return;
  }
  try {
    values_.push_back(std::move(value));
  } catch (...) {
    value_index_.erase(slot);
    throw;
  }
}

}  // namespace platform::posix
