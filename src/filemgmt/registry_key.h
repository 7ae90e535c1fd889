// RegistryKey: one open registry key, closed with RegCloseKey when the
// holder goes, so that every way out of a registry walk (an exception
// included) closes what it opened.
//
// Ownership: owns the key it holds, or nothing after a failed open. Not
// copyable; moving hands the key over.
// Failure: opening never throws; a key that cannot be opened leaves the
// holder empty. Threads: a holder is used by one thread at a time.
#ifndef PDFSETTINGS_FILEMGMT_REGISTRY_KEY_H
#define PDFSETTINGS_FILEMGMT_REGISTRY_KEY_H

#include <utility>

#include "platform/registry.h"

class RegistryKey {
 public:
  RegistryKey() noexcept = default;
  // RegOpenKeyExA(parent, subkey, 0, access); empty when it fails.
  RegistryKey(HKEY parent, const char* subkey, REGSAM access) noexcept {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(parent, subkey, 0, access, &opened) == ERROR_SUCCESS) {
      key_ = opened;
    }
  }
  RegistryKey(RegistryKey&& other) noexcept
      : key_(std::exchange(other.key_, nullptr)) {}
  RegistryKey& operator=(RegistryKey&& other) noexcept {
    std::swap(key_, other.key_);
    return *this;
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }

  HKEY Get() const noexcept { return key_; }
  bool IsOpen() const noexcept { return key_ != nullptr; }

 private:
  HKEY key_ = nullptr;
};

#endif  // PDFSETTINGS_FILEMGMT_REGISTRY_KEY_H
