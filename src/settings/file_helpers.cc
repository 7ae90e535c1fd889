/*
 * Loads a whole file into a host buffer, and stores a buffer as a file by replacing or appending.
 * Failed opens, reads and writes all end in ThrowFileError. Each path is first converted to a
 * NativeWideText local, which stays alive while its pointer is in use.
 */
#include "settings/file_helpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "binding/errors.h"
#include "filemgmt/native_wide_text.h"
#include "joboptions/joboptions_text.h"
#include "platform/regular_file_reader.h"
#include "platform/safe_file_replace.h"
#include "platform/wide_file_stream.h"

using KOB_T_NMT::CKOBPositionableStream;
using KOB_T_NMT::CKOBSharedBuffer;

namespace PDFSettingsImpl {
namespace {

// The largest file whose bytes a host buffer holds and the reader can load
// with its terminating zero bytes, and whose length a stream can report.
constexpr std::size_t kMaxFileSize =
    std::min<std::uint64_t>(std::numeric_limits<std::size_t>::max() -
                                joboptions::JoboptionsText::kTerminator,
                            std::numeric_limits<std::int64_t>::max());

// Wide because _wfopen takes its mode as wide text; "a" creates a missing file and puts every
// write at the end.
constexpr WCHAR kAppendMode[] = {'a', 'b', '+', 0};

[[noreturn]] void ThrowFileError() {
  KOB_T_NMT::ThrowPDFSettingsError("Error", 2);
}

void AppendFileBytes(const WCHAR* path, const CKOBSharedBuffer& bytes) {
  std::FILE* file = _wfopen(path, kAppendMode);
  if (file == nullptr) ThrowFileError();
  // An empty buffer skips fwrite and counts as written. With an item size of 1, fwrite returns a
  // byte count: 7 for a 10-byte buffer means failure, and those 7 bytes may stay in the file.
  const bool written =
      bytes.Size() == 0 ||
      std::fwrite(bytes.Bytes(), 1, bytes.Size(), file) == bytes.Size();
  // Runs even after a short write, so the stream is not leaked. fclose flushes buffered bytes, so
  // a full disk may show only here.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) ThrowFileError();
}

}  // namespace

CKOBSharedBuffer ReadFileBytes(const SharedUnicodeString& path) {
  NativeWideText native(path);
  platform::RegularFileReader file;
  // Open gets the limit so that an oversized file is refused before a buffer is allocated for it.
  if (!file.Open(native.Get(), kMaxFileSize)) ThrowFileError();
  CKOBSharedBuffer bytes = CKOBSharedBuffer::Allocate(file.Size());
  if (!file.ReadInto(bytes.Bytes())) ThrowFileError();
  return bytes;
}

void WriteFileBytes(const SharedUnicodeString& path,
                    const CKOBSharedBuffer& bytes, bool append) {
  NativeWideText native(path);
  if (append) {
    AppendFileBytes(native.Get(), bytes);
  } else if (!platform::ReplaceFileSafely(native.Get(), bytes.Bytes(),
                                          bytes.Size())) {
    ThrowFileError();
  }
}

CKOBPositionableStream ReadFileStream(const SharedUnicodeString& path) {
  return CKOBPositionableStream::OverBuffer(ReadFileBytes(path));
}

}  // namespace PDFSettingsImpl
