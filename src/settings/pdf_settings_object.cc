#include "settings/pdf_settings_object.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <utility>

#include "binding/shared_buffer.h"
#include "binding/static_objects.h"
#include "filemgmt/time_stamp.h"
#include "joboptions/pdfsettings_parser.h"
#include "settings/file_helpers.h"

using KOB_T_NMT::CKOBByteBlock;
using KOB_T_NMT::CKOBError;
using KOB_T_NMT::CKOBPositionableStream;
using KOB_T_NMT::CKOBSharedBuffer;
using KOB_T_NMT::CPDFSettingsError;
using KOB_T_NMT::CPOSDict;

namespace PDFSettingsImpl {
namespace {

constexpr const char* kWriteFailed = "PDFSettingsObject::Write";

CKOBByteBlock CopyText(const char* text) {
  if (text == nullptr) text = "";
  return CKOBByteBlock(text, std::strlen(text) + 1);
}

[[noreturn]] void ThrowWriteFailed() {
  KOB_T_NMT::ThrowPDFSettingsError(kWriteFailed, 8);
}

// An error made while the broker had no memory for its object is empty,
// which Write's caller would take for success: the broker's own
// out-of-memory error stands in for it.
CKOBError NeverEmpty(CKOBError error) noexcept {
  if (error.Handle() != nullptr) return error;
  const CKOBError& outOfMemory = KOB_T_NMT::HeldCoreError(1);
  return outOfMemory.Handle() != nullptr ? outOfMemory
                                         : KOB_T_NMT::HeldCoreError(0);
}

}  // namespace

PDFSettingsObject::PDFSettingsObject(const CPOSDict& settings,
                                     const char* schemaText)
    : settings_(settings), schemaText_(CopyText(schemaText)) {}

PDFSettingsObject::~PDFSettingsObject() = default;

bool PDFSettingsObject::IsDirty() {
  if (timeStamp_.IsEmpty()) return true;
  const CKOBByteBlock current = FileMgmtUtil::GetTimeStamp(filePath_);
  return !SameTimeStamp(timeStamp_, current);
}

CKOBError PDFSettingsObject::Write(const SharedUnicodeString& path) {
  try {
    WriteFile(path);
    return CKOBError();
  } catch (const CPDFSettingsError& error) {
    return NeverEmpty(error);
  } catch (...) {
    return NeverEmpty(CPDFSettingsError(kWriteFailed, 8));
  }
}

CKOBPositionableStream PDFSettingsObject::GetJobOptionsData() {
  joboptions::DiscardReason discarded;
  return MakeText(discarded);
}

void PDFSettingsObject::BindToFile(const SharedUnicodeString& path) {
  CKOBByteBlock stamp = FileMgmtUtil::GetTimeStamp(path);
  SharedUnicodeString boundPath(path);
  filePath_ = std::move(boundPath);
  timeStamp_ = std::move(stamp);
}

CKOBPositionableStream PDFSettingsObject::MakeText(
    joboptions::DiscardReason& discarded) {
  PDFSettingsParser parser(settings_);
  discarded = parser.Discarded();
  // The near-empty text that the writer leaves after a failure of memory or
  // of a stream write would pass for the settings: that failure is raised.
  if (discarded == joboptions::DiscardReason::kFailure) {
    const std::exception_ptr failure = parser.Failure();
    if (failure == nullptr) throw std::bad_alloc();
    std::rethrow_exception(failure);
  }
  return parser.Stream();
}

void PDFSettingsObject::WriteFile(const SharedUnicodeString& path) {
  joboptions::DiscardReason discarded;
  CKOBPositionableStream text = MakeText(discarded);
  // The near-empty text of a discarded write must never replace a file
  // (MakeText raised the failures already).
  if (discarded == joboptions::DiscardReason::kUnwritableValue) {
    KOB_T_NMT::ThrowPDFSettingsError("GetValue for POSObject is unknow type",
                                     7);
  }
  text.Seek(0, KOB_SEEK_FROM_END);
  const std::int64_t length = text.Mark();
  text.Seek(0, KOB_SEEK_FROM_START);
  if (length < 0 || static_cast<std::uint64_t>(length) >
                        std::numeric_limits<std::size_t>::max()) {
    ThrowWriteFailed();
  }
  const auto size = static_cast<std::size_t>(length);
  CKOBSharedBuffer bytes = CKOBSharedBuffer::Allocate(size);
  // A short read would store a cut text.
  if (text.Read(bytes.Bytes(), size) != size) ThrowWriteFailed();
  WriteFileBytes(path, bytes, false);
  BindToFile(path);
}

}  // namespace PDFSettingsImpl
