// The registry stand-in's keys and values in memory: one tree per hive, as
// read from that hive's file.
//
// A key holds its subkeys and values in the order they were first added;
// names are found without regard to ASCII letter case and keep the spelling
// they were first added with. Every value keeps two forms of its data: the
// bytes the wide calls give (strings as UTF-16LE, as the registry stores
// them) and the bytes the 8-bit calls give (strings converted to UTF-8).
//
// Ownership: a key owns its subkeys and values; destroying a key takes no
// stack in proportion to the depth below it. A finished tree is never
// changed again, so one tree may be read from any number of threads; it is
// built by one thread.
#ifndef PDFSETTINGS_PLATFORM_POSIX_REGISTRY_TREE_H
#define PDFSETTINGS_PLATFORM_POSIX_REGISTRY_TREE_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"

namespace platform::posix {

struct RegistryValue {
  std::u16string name;      // empty for the key's default value
  std::string narrow_name;  // the name in UTF-8
  DWORD type = 0;
  std::vector<BYTE> wide_data;    // as stored
  std::vector<BYTE> narrow_data;  // as the 8-bit calls give it
};

class RegistryKey {
 public:
  RegistryKey(std::u16string name, std::string narrow_name);
  // Destroys the subkeys without recursion, however deep they go.
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  const std::u16string& name() const { return name_; }
  const std::string& narrow_name() const { return narrow_name_; }
  const std::vector<std::unique_ptr<RegistryKey>>& subkeys() const {
    return subkeys_;
  }
  const std::vector<RegistryValue>& values() const { return values_; }

  // The direct subkey of that name, or null.
  const RegistryKey* FindSubkey(std::u16string_view name) const;
  // The value of that name (empty: the default value), or null.
  const RegistryValue* FindValue(std::u16string_view name) const;

  // The direct subkey of that name (given in UTF-16 and in UTF-8), added
  // at the end when there is none.
  RegistryKey& SubkeyOrAdd(std::u16string_view name,
                           std::string_view narrow_name);
  // Sets a value: one of the same name (in any letter case) gets the new
  // type and data and keeps its place and spelling; a new one goes last.
  void SetValue(RegistryValue value);

 private:
  std::u16string name_;
  std::string narrow_name_;
  std::vector<std::unique_ptr<RegistryKey>> subkeys_;
  std::vector<RegistryValue> values_;
  // Index into subkeys_ and values_ by the name folded to upper case.
  std::unordered_map<std::u16string, std::size_t> subkey_index_;
  std::unordered_map<std::u16string, std::size_t> value_index_;
  // The next key to destroy, while a destructor takes a tree apart.
  std::unique_ptr<RegistryKey> next_pending_;
};

// The name with ASCII letters in upper case: the form in which two names
// that differ only in case are the same.
std::u16string FoldName(std::u16string_view name);

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_REGISTRY_TREE_H
