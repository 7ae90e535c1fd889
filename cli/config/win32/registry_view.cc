// The registry view over the Windows registry itself: keys opened with
// KEY_READ, values enumerated with RegEnumValueW, and the 8-bit form of a
// text taken in the ANSI code page, as the 8-bit calls give it.
#include "config/registry_view.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "config/win32/registry_text.h"

namespace pdfcli {
namespace {

// Only these types hold characters; for other types Values gives the same raw bytes in both forms.
bool IsTextType(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The bytes the 8-bit calls give for wide text data: the text in the ANSI
// code page.
std::string NarrowText(const std::string& wideBytes) {
  // Rebuilds little-endian units byte by byte: 41 00 becomes 0x0041. An odd last byte is dropped,
  // so 5 bytes give 2 units.
  std::wstring units(wideBytes.size() / 2, L'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<wchar_t>(
        static_cast<unsigned char>(wideBytes[2 * i]) |
        static_cast<unsigned char>(wideBytes[2 * i + 1]) << 8);
  }
  if (units.empty()) return {};
  // The first call only measures. The length is passed explicitly, so zeros inside the data, such
  // as those between the strings of a REG_MULTI_SZ, are converted too and none is added at the
  // end. Empty text has returned above, since a length of 0 is an error to this call.
  const int size = WideCharToMultiByte(CP_ACP, 0, units.data(),
                                       static_cast<int>(units.size()), nullptr,
                                       0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_ACP, 0, units.data(), static_cast<int>(units.size()),
                        narrow.data(), size, nullptr, nullptr);
  }
  return narrow;
}

// One open key. Views made by Subkey own their handle and close it; the root views of ReadHive
// wrap a predefined hive handle and do not. place_ is the key's full path, which each value
// carries as its origin.
class WinKeyView : public RegistryKeyView {
 public:
  WinKeyView(HKEY key, bool owned, std::string place)
      : key_(key), owned_(owned), place_(std::move(place)) {}
  ~WinKeyView() override {
    if (owned_) RegCloseKey(key_);
  }

  std::unique_ptr<RegistryKeyView> Subkey(
      const std::string& path) const override {
    HKEY subkey = nullptr;
    if (RegOpenKeyExW(key_, WideOf(path).c_str(), 0, KEY_READ, &subkey) !=
        ERROR_SUCCESS) {
      // Any failure to open, a refused access as well as a missing key, reads as no such key.
      return nullptr;
    }
    // The place grows with the path: "HKEY_CURRENT_USER" and "Software" give
    // "HKEY_CURRENT_USER\Software".
    return std::make_unique<WinKeyView>(subkey, true, place_ + "\\" + path);
  }

  std::vector<std::string> SubkeyNames() const override {
    std::vector<std::string> names;
    DWORD count = 0;
    DWORD longest = 0;
    if (RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &count, &longest,
                         nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr) != ERROR_SUCCESS) {
      return names;
    }
    // The reported longest length leaves out the closing zero, so the buffer needs one unit more.
    std::wstring name(longest + 1, L'\0');
    for (DWORD i = 0; i < count; ++i) {
      // Set again on each turn, because the call replaces the buffer's size with the length of the
      // name it found.
      DWORD size = longest + 1;
      if (RegEnumKeyExW(key_, i, name.data(), &size, nullptr, nullptr, nullptr,
                        nullptr) == ERROR_SUCCESS) {
        names.push_back(Utf8Of(std::wstring_view(name.data(), size)));
      }
    }
    return names;
  }

  std::vector<RegistryValueData> Values() const override {
    std::vector<RegistryValueData> values;
    DWORD count = 0;
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, &count, &longestName, &longestData, nullptr,
                         nullptr) != ERROR_SUCCESS) {
      return values;
    }
    std::wstring name(longestName + 1, L'\0');
    std::string data(longestData + 2, '\0');
    for (DWORD i = 0; i < count; ++i) {
      // Both sizes go in as room and come back as lengths; without the reset a short value would
      // leave too little room for a longer one after it.
      DWORD nameSize = longestName + 1;
      DWORD dataSize = static_cast<DWORD>(data.size());
      DWORD type = 0;
      if (RegEnumValueW(key_, i, name.data(), &nameSize, nullptr, &type,
                        reinterpret_cast<BYTE*>(data.data()),
                        &dataSize) != ERROR_SUCCESS) {
        break;
      }
      RegistryValueData value;
      value.name = Utf8Of(std::wstring_view(name.data(), nameSize));
      value.type = type;
      // Exactly the stored bytes, with a closing zero only if the writer stored one.
      value.wide.assign(data.data(), dataSize);
      value.narrow = IsTextType(type) ? NarrowText(value.wide) : value.wide;
      value.origin = {Origin::Kind::kRegistry, place_, 0};
      values.push_back(std::move(value));
    }
    return values;
  }

 private:
  HKEY key_;
  bool owned_;
  std::string place_;
};

}  // namespace

HiveReading ReadHive(bool machine) {
  HiveReading reading;
  const char* name = machine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
  reading.source = {machine ? "machine" : "user", name,
                    std::string("registry:") + name, true};
  // Not owned, so destroying the root leaves the predefined handle alone.
  reading.root = std::make_unique<WinKeyView>(
      machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, false, name);
  return reading;
}

}  // namespace pdfcli
