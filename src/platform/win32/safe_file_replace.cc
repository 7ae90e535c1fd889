#include "platform/safe_file_replace.h"

#include <cstdint>
#include <cwchar>
#include <new>
#include <string>

#include "platform/win32/win32_calls.h"

namespace platform {
namespace {

// The temporary file's name within the target's folder ends in ".tmp", so
// that it never matches "*.joboptions" in any letter case.
constexpr wchar_t kTemporaryPrefix[] = L".pdfsettings-";
constexpr wchar_t kTemporarySuffix[] = L".tmp";
constexpr int kTemporaryAttempts = 100;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The file to replace: the path itself, or the file a link at the path
// points to, found by opening it for writing without truncating it (which
// checks that it may be written and is not read-only). False when the
// replace must be refused.
bool FindTarget(const wchar_t* path, std::wstring* target) {
  if (win32::Injected(IoCall::kOpen)) return false;
  HANDLE probe =
      CreateFileW(path, GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    // Nothing to open: either nothing is there (the file will be made) or a
    // dangling link is, which is refused.
    if (win32::Injected(IoCall::kStat)) return false;
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return false;
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    *target = path;
    return true;
  }
  bool found = false;
  if (!win32::Injected(IoCall::kFstat) &&
      GetFileType(probe) == FILE_TYPE_DISK &&
      !win32::Injected(IoCall::kResolvePath)) {
    DWORD needed =
        GetFinalPathNameByHandleW(probe, nullptr, 0, FILE_NAME_NORMALIZED);
    if (needed != 0) {
      target->resize(needed);
      DWORD length = GetFinalPathNameByHandleW(probe, target->data(), needed,
                                               FILE_NAME_NORMALIZED);
      if (length != 0 && length < needed) {
        target->resize(length);
        found = true;
      }
    }
  }
  win32::Injected(IoCall::kClose);
  CloseHandle(probe);
  return found;
}

// A new, empty temporary file beside target; its name goes to temporary.
HANDLE MakeTemporary(const std::wstring& target, std::wstring* temporary) {
  std::size_t cut = target.size();
  while (cut > 0 && !IsSeparator(target[cut - 1]) && target[cut - 1] != L':') {
    --cut;
  }
  unsigned long long seed =
      GetTickCount64() ^
      (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^
      reinterpret_cast<std::uintptr_t>(&target);
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    wchar_t digits[9];
    std::swprintf(digits, 9, L"%08lx",
                  static_cast<unsigned long>(seed >> 32) & 0xFFFFFFFFul);
    *temporary = target.substr(0, cut);
    *temporary += kTemporaryPrefix;
    *temporary += digits;
    *temporary += kTemporarySuffix;
    if (win32::Injected(IoCall::kMakeTemporary)) return INVALID_HANDLE_VALUE;
    HANDLE file = CreateFileW(temporary->c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const void* bytes, std::size_t size) {
  const auto* next = static_cast<const unsigned char*>(bytes);
  while (size > 0) {
    DWORD ask = size < win32::kMaxTransfer ? static_cast<DWORD>(size)
                                           : win32::kMaxTransfer;
    DWORD written = 0;
    if (win32::Injected(IoCall::kWrite) ||
        !WriteFile(file, next, ask, &written, nullptr) || written == 0) {
      return false;
    }
    next += written;
    size -= written;
  }
  return true;
}

bool Replace(const wchar_t* path, const void* bytes, std::size_t size) {
  std::size_t length = std::wcslen(path);
  if (length == 0 || IsSeparator(path[length - 1])) return false;
  std::wstring target;
  if (!FindTarget(path, &target)) return false;
  std::wstring temporary;
  HANDLE file = MakeTemporary(target, &temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = WriteAll(file, bytes, size) &&
                 !win32::Injected(IoCall::kFsync) && FlushFileBuffers(file);
  bool closed = !win32::Injected(IoCall::kClose);
  closed = CloseHandle(file) && closed;
  if (written && closed && !win32::Injected(IoCall::kRename) &&
      MoveFileExW(temporary.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  if (!win32::Injected(IoCall::kUnlink)) DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace

bool ReplaceFileSafely(const WCHAR* path, const void* bytes,
                       std::size_t size) noexcept {
  if (path == nullptr || (bytes == nullptr && size != 0)) return false;
  try {
    return Replace(path, bytes, size);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace platform
