/*
 * Packs a file's last-write time into an 8-byte block and compares two such blocks byte for byte,
 * so a change shows without decoding the time.
 */
#include "filemgmt/time_stamp.h"

#include <cstring>

#include "binding/errors.h"
#include "filemgmt/native_wide_text.h"
#include "platform/file_write_time.h"

using KOB_T_NMT::CKOBByteBlock;

namespace {

constexpr std::size_t kTimeStampSize = 8;

void PutLittleEndian(std::uint8_t* at, DWORD word) {
  // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(word >> 8 * i);
}

}  // namespace

namespace FileMgmtUtil {

CKOBByteBlock GetTimeStamp(const SharedUnicodeString& path) {
  FILETIME written;
  {
    NativeWideText native(path);
    if (!platform::GetFileWriteTime(native.Get(), &written)) {
      KOB_T_NMT::ThrowPDFSettingsError(
          "FileMgmtUtil::GetTimeStamp Invalid searchHandle", 7);
    }
  }
  CKOBByteBlock stamp(kTimeStampSize);
  PutLittleEndian(stamp.Bytes(), written.dwLowDateTime);
  PutLittleEndian(stamp.Bytes() + 4, written.dwHighDateTime);
  return stamp;
}

}  // namespace FileMgmtUtil

bool SameTimeStamp(const CKOBByteBlock& first,
                   const CKOBByteBlock& second) noexcept {
  if (first.Size() != second.Size()) return false;
  // Two empty stamps are settled before memcmp, so their pointers are not used.
  return first.Size() == 0 ||
         std::memcmp(first.Bytes(), second.Bytes(), first.Size()) == 0;
}
