/*
 * Opens a disk file, records its size once, then fills the caller's buffer with exactly that many
 * bytes. Open must succeed before ReadInto, and the buffer must hold the recorded size. A handle
 * of -1 means closed, which lets Close run repeatedly and lets Open start by calling it.
 */
#include "platform/regular_file_reader.h"

#include <cstdint>

#include "platform/win32/win32_calls.h"

namespace platform {
namespace {

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

RegularFileReader::~RegularFileReader() { Close(); }

bool RegularFileReader::Open(const WCHAR* path, std::size_t max_size) noexcept {
  Close();
  if (path == nullptr || path[0] == L'\0') return false;
  if (win32::Injected(IoCall::kOpen)) return false;
  // A folder cannot be opened this way (no FILE_FLAG_BACKUP_SEMANTICS).
  HANDLE file =
      CreateFileW(path, GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<std::intptr_t>(file);
  LARGE_INTEGER size;
  // The handle is already stored, so Close can release it on each refusal. A size equal to
  // max_size is accepted.
  if (win32::Injected(IoCall::kFstat) || GetFileType(file) != FILE_TYPE_DISK ||
      !GetFileSizeEx(file, &size) || size.QuadPart < 0 ||
      static_cast<std::uint64_t>(size.QuadPart) > max_size) {
    Close();
    return false;
  }
  size_ = static_cast<std::size_t>(size.QuadPart);
  return true;
}

bool RegularFileReader::ReadInto(void* destination) noexcept {
  if (handle_ == -1) return false;
  auto* bytes = static_cast<unsigned char*>(destination);
  std::size_t done = 0;
  while (done < size_) {
    std::size_t left = size_ - done;
    // With 2.5 GiB left and full reads, the asks are 1, 1 and 0.5 GiB.
    DWORD ask = left < win32::kMaxTransfer ? static_cast<DWORD>(left)
                                           : win32::kMaxTransfer;
    DWORD got = 0;
    // Zero bytes means the file ended before size_, as when a writer truncated it after Open;
    // without this test the loop would not end.
    if (win32::Injected(IoCall::kRead) ||
        !ReadFile(AsHandle(handle_), bytes + done, ask, &got, nullptr) ||
        got == 0) {
      return false;
    }
    done += got;
  }
  return true;
}

void RegularFileReader::Close() noexcept {
  if (handle_ != -1) {
    // The result is ignored so that the handle is closed even under an injected failure.
    win32::Injected(IoCall::kClose);
    CloseHandle(AsHandle(handle_));
  }
  handle_ = -1;
  size_ = 0;
}

}  // namespace platform
