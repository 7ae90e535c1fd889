// NativeWideText: a SharedUnicodeString as the zero-terminated native wide
// text (WCHAR, little-endian) that the platform's calls take, such as a path
// for a file call.
//
// Ownership: holds its own buffer with the converted text; the pointer is
// valid while the holder lives. Not copyable.
// Failure: as SharedUnicodeString::GetBytes (std::bad_alloc when the buffer
// cannot be made).
// Threads: none of its own.
#ifndef PDFSETTINGS_FILEMGMT_NATIVE_WIDE_TEXT_H
#define PDFSETTINGS_FILEMGMT_NATIVE_WIDE_TEXT_H

#include <bit>

#include "binding/shared_buffer.h"
#include "filemgmt/shared_unicode_string.h"
#include "platform/win_types.h"

// The Windows calls take little-endian units in the machine's own order.
static_assert(std::endian::native == std::endian::little);

class NativeWideText {
 public:
  explicit NativeWideText(const SharedUnicodeString& text)
      : bytes_(text.GetBytes(SharedUnicodeString::kNativeOrder, true, false)) {}
  NativeWideText(const NativeWideText&) = delete;
  NativeWideText& operator=(const NativeWideText&) = delete;

  const WCHAR* Get() const noexcept {
    return static_cast<const WCHAR*>(bytes_.Bytes());
  }

 private:
  KOB_T_NMT::CKOBSharedBuffer bytes_;
};

#endif  // PDFSETTINGS_FILEMGMT_NATIVE_WIDE_TEXT_H
