/*
 * Loads, queries and unloads DLLs by UTF-8 path on Windows. Both functions that take a path go
 * through SystemPath, whose empty result stands for an unusable path: OpenLibrary then reports an
 * error text, while LibraryStillLoaded answers false. The handle from OpenLibrary serves
 * LibrarySymbol until CloseLibrary gives it back.
 */
#include "library_loader.h"

#include <windows.h>

#include <string>

namespace pdfhost::internal {
namespace {

// The path in UTF-16 with "\" as its separator, which LoadLibraryW needs;
// empty when the path is not UTF-8.
std::wstring SystemPath(const std::string& path) {
  if (path.empty()) return {};
  // This first call only counts UTF-16 units, with no terminator since the byte length is
  // explicit: "a/é" is 4 bytes and gives 3 units.
  int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                  static_cast<int>(path.size()), nullptr, 0);
  if (units <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                      static_cast<int>(path.size()), wide.data(), units);
  for (wchar_t& unit : wide) {
    if (unit == L'/') unit = L'\\';
  }
  return wide;
}

std::string SystemMessage(DWORD code) {
  char* text = nullptr;
  // With ALLOCATE_BUFFER the system stores a block of its own in text, hence the cast and the
  // LocalFree below.
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message;
  if (length != 0 && text != nullptr) message.assign(text, length);
  LocalFree(text);
  // "Access is denied.\r\n" becomes "Access is denied".
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' ||
          message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  if (message.empty()) message = "Windows error " + std::to_string(code);
  return message;
}

}  // namespace

void* OpenLibrary(const std::string& path, std::string* error) {
  std::wstring wide = SystemPath(path);
  if (wide.empty()) {
    *error = "not a valid UTF-8 path";
    return nullptr;
  }
  HMODULE library = LoadLibraryW(wide.c_str());
  if (library == nullptr) *error = SystemMessage(GetLastError());
  return reinterpret_cast<void*>(library);
}

void* LibrarySymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(
      GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

bool LibraryStillLoaded(const std::string& path) {
  std::wstring wide = SystemPath(path);
  HMODULE module = nullptr;
  // The flag leaves the reference count alone, so asking does not keep the library loaded.
  return !wide.empty() &&
         GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            wide.c_str(), &module) != 0;
}

}  // namespace pdfhost::internal
