/*
 * Turns lines of export text into real keys and values under one registry root, failing the
 * running test on text it cannot read. WriteHive first deletes the vendor subtree, then walks the
 * lines in order; the key opened by the latest section line is the state that later value lines
 * write to. Quoted splits off a value's name and ValueOf turns the rest into a type and raw bytes.
 * A failed ASSERT leaves WriteHive at once, so the lines after it are not written.
 */
#include "support/registry_scene.h"

#if defined(_WIN32)

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace registry_scene {
namespace {

// Deletion reaches only this subtree, so a scene's keys must lie below it to be removed again.
constexpr wchar_t kVendorKey[] = L"Software\\Norvane";

// The first call only measures; as the length passed leaves out the terminator, the count does
// too. Empty text returns early because the call rejects a length of zero.
std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                  static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                      wide.data(), units);
  return wide;
}

HKEY RootOf(const std::string& name) {
  if (name == "HKEY_LOCAL_MACHINE") return HKEY_LOCAL_MACHINE;
  if (name == "HKEY_CURRENT_USER") return HKEY_CURRENT_USER;
  return nullptr;
}

// A quoted text at text[*at] ('"' there), unescaped; *at moves past it.
bool Quoted(const std::string& text, std::size_t* at, std::string* out) {
  if (*at >= text.size() || text[*at] != '"') return false;
  for (std::size_t i = *at + 1; i < text.size(); ++i) {
    // A backslash makes the next character literal, so an escaped quote does not end the text. A
    // lone backslash at the very end is kept as it is, but the text then fails for want of a
    // closing quote.
    if (text[i] == '\\' && i + 1 < text.size()) {
      *out += text[++i];
    } else if (text[i] == '"') {
      *at = i + 1;
      return true;
    } else {
      *out += text[i];
    }
  }
  return false;
}

// Each turn takes the text up to the next comma: 01,ff gives 01 at 0 and ff at 3, then at becomes
// 6 and the loop ends. Empty text succeeds with no bytes.
bool HexBytes(const std::string& text, std::vector<BYTE>* bytes) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    std::string byte = text.substr(at, end - at);
    if (byte.empty() || byte.size() > 2) return false;
    bytes->push_back(
        static_cast<BYTE>(std::strtoul(byte.c_str(), nullptr, 16)));
    at = end + 1;
  }
  return true;
}

// The type and data of a value text; false when it is not understood.
bool ValueOf(const std::string& text, DWORD* type, std::vector<BYTE>* data) {
  if (!text.empty() && text[0] == '"') {
    std::size_t at = 0;
    std::string value;
    if (!Quoted(text, &at, &value) || at != text.size()) return false;
    std::wstring wide = Wide(value);
    const auto* bytes = reinterpret_cast<const BYTE*>(wide.c_str());
    // The extra unit stores the terminating null with the string: ab becomes 6 bytes, not 4.
    data->assign(bytes, bytes + (wide.size() + 1) * sizeof(wchar_t));
    *type = REG_SZ;
    return true;
  }
  // The length 14 is the six characters of the prefix plus eight digits.
  if (text.starts_with("dword:") && text.size() == 14) {
    const DWORD number =
        static_cast<DWORD>(std::strtoul(text.c_str() + 6, nullptr, 16));
    const auto* bytes = reinterpret_cast<const BYTE*>(&number);
    data->assign(bytes, bytes + sizeof number);
    *type = REG_DWORD;
    return true;
  }
  if (text.starts_with("hex:")) {
    *type = REG_BINARY;
    return HexBytes(text.substr(4), data);
  }
  if (text.starts_with("hex(")) {
    // In hex(2):41,00 the type is parsed from offset 4 and stops at the parenthesis; the bytes
    // begin two characters after it.
    const std::size_t close = text.find("):");
    if (close == std::string::npos) return false;
    *type = static_cast<DWORD>(std::strtoul(text.c_str() + 4, nullptr, 16));
    return HexBytes(text.substr(close + 2), data);
  }
  return false;
}

void DeleteVendorKey(HKEY root) {
  LSTATUS status = RegDeleteTreeW(root, kVendorKey);
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
    ADD_FAILURE() << "cannot delete the test's registry keys: " << status;
  }
}

}  // namespace

void WriteHive(const std::string& root, const std::vector<std::string>& lines) {
  const HKEY hive = RootOf(root);
  ASSERT_NE(hive, nullptr) << root;
  DeleteVendorKey(hive);
  HKEY current = nullptr;
  bool foreign = false;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    if (line.starts_with("[")) {
      if (current != nullptr) RegCloseKey(current);
      current = nullptr;
      ASSERT_TRUE(line.ends_with("]"));
      const std::string path = line.substr(1, line.size() - 2);
      const std::size_t cut = path.find('\\');
      // A section of the other hive is not in this hive's file: the
      // stand-in passes it over, and so does this.
      const HKEY keyRoot = RootOf(path.substr(0, cut));
      ASSERT_NE(keyRoot, nullptr);
      // Value lines after a section of the other hive are skipped until the next section line sets
      // this again.
      foreign = keyRoot != hive;
      if (foreign) continue;
      ASSERT_EQ(
          RegCreateKeyExW(hive, Wide(path.substr(cut + 1)).c_str(), 0, nullptr,
                          0, KEY_WRITE, nullptr, &current, nullptr),
          ERROR_SUCCESS);
      continue;
    }
    if (foreign) continue;
    ASSERT_NE(current, nullptr) << "a value before any key";
    std::string name;
    std::size_t at = 0;
    // The unnamed default value: at points to the equals sign and name stays empty, which later
    // becomes a null name in the call.
    if (line.starts_with("@=")) {
      at = 1;
    } else {
      ASSERT_TRUE(Quoted(line, &at, &name));
    }
    ASSERT_TRUE(at < line.size() && line[at] == '=');
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    ASSERT_TRUE(ValueOf(line.substr(at + 1), &type, &data));
    std::wstring wideName = Wide(name);
    EXPECT_EQ(
        RegSetValueExW(current, name.empty() ? nullptr : wideName.c_str(), 0,
                       type, data.data(), static_cast<DWORD>(data.size())),
        ERROR_SUCCESS);
  }
  if (current != nullptr) RegCloseKey(current);
}

void DeleteAll() {
  DeleteVendorKey(HKEY_LOCAL_MACHINE);
  DeleteVendorKey(HKEY_CURRENT_USER);
}

}  // namespace registry_scene

#endif
