#include "settings/settings_procedures.h"

#include "binding/errors.h"
#include "binding/host_calls.h"
#include "binding/positionable_stream.h"
#include "binding/procedure_rule.h"
#include "binding/shared_buffer.h"
#include "binding/static_objects.h"
#include "filemgmt/shared_unicode_string.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "settings/pdf_settings_file.h"
#include "settings/pdf_settings_object.h"
#include "settings/pdf_settings_stream.h"
#include "settings/settings_instance.h"

namespace PDFSettingsImpl {

using KOB_T_NMT::CKOBError;
using KOB_T_NMT::CKOBPositionableStream;
using KOB_T_NMT::CKOBSharedBuffer;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::RunProcedure;

namespace {

// Hands a newly constructed object to a container. The broker does not take
// over an object whose container it refuses to make, so the object is
// destroyed then rather than left behind.
KOBContainer Register(PDFSettingsObject* object) {
  try {
    return RegisterSettingsObject(object);
  } catch (...) {
    DestroySettingsObject(object);
    throw;
  }
}

// A path buffer of an odd size holds no whole UTF-16 text, and one with a
// zero unit before a unit that is not zero holds more than one: dropping
// the odd last byte, or what follows the zero, could name another file, so
// either is a path that cannot be opened. Zero units at the end are the
// text's terminator.
bool IsUnopenable(const CKOBSharedBuffer& path) noexcept {
  if (path.Size() % 2 != 0) return true;
  const auto* bytes = static_cast<const unsigned char*>(path.Bytes());
  bool zero_seen = false;
  for (std::size_t i = 0; i < path.Size(); i += 2) {
    bool zero = bytes[i] == 0 && bytes[i + 1] == 0;
    if (!zero && zero_seen) return true;
    zero_seen = zero_seen || zero;
  }
  return false;
}

[[noreturn]] void ThrowCannotOpen() {
  KOB_T_NMT::ThrowPDFSettingsError("Error", 2);
}

SharedUnicodeString PathFrom(KOBSharedBuffer buffer) {
  const CKOBSharedBuffer bytes = CKOBSharedBuffer::Share(buffer);
  if (IsUnopenable(bytes)) ThrowCannotOpen();
  return SharedUnicodeString(bytes);
}

// A reference for the caller to the error object of error. When the host
// could not make that object, a held core error stands in, so that a
// failure is never answered with null, which means success.
KOBError ErrorForCaller(const CKOBError& error) noexcept {
  if (error.Handle() != nullptr)
    return KOB_T_NMT::HostAddRefError(error.Handle());
  return KOB_T_NMT::HostAddRefError(KOB_T_NMT::HeldCoreError(0).Handle());
}

KOBError WriteFailed() noexcept {
  try {
    return ErrorForCaller(KOB_T_NMT::CPDFSettingsError("Write Failed", 7));
  } catch (...) {
    return ErrorForCaller(CKOBError());
  }
}

}  // namespace

KOBContainer NewFromStream(KOBStream stream, const char* schema) {
  return RunProcedure<KOBContainer>(nullptr, [&] {
    const CKOBPositionableStream holder(stream);
    return Register(new PDFSettingsStream(holder, schema));
  });
}

KOBContainer NewFromFile(KOBSharedBuffer path, const char* schema) {
  return RunProcedure<KOBContainer>(nullptr, [&] {
    const SharedUnicodeString filePath = PathFrom(path);
    return Register(new PDFSettingsFile(filePath, schema));
  });
}

KOBContainer NewFromDict(POSObject settings, const char* schema) {
  return RunProcedure<KOBContainer>(nullptr, [&] {
    const CPOSDict dict = CPOSDict::TakeUnchecked(settings);
    return Register(new PDFSettingsObject(dict, schema));
  });
}

KOBStream GetJobOptionsData(KOBContainer settings) {
  return RunProcedure<KOBStream>(nullptr, [&] {
    return GetSettingsObject(settings)->GetJobOptionsData().GiveUp();
  });
}

POSObject GetSettings(KOBContainer settings) {
  return RunProcedure<POSObject>(nullptr, [&] {
    return GetSettingsObject(settings)->GetSettings().GiveUp();
  });
}

POSObject SetSettings(KOBContainer settings, POSObject newSettings) {
  return RunProcedure<POSObject>(nullptr, [&] {
    const CPOSDict dict = CPOSDict::TakeUnchecked(newSettings);
    return GetSettingsObject(settings)->SetSettings(dict).GiveUp();
  });
}

POSObject IsPDFSettingsValid(KOBContainer settings) {
  return RunProcedure<POSObject>(nullptr, [&] {
    return GetSettingsObject(settings)->IsPDFSettingsValid().GiveUp();
  });
}

uint8_t IsDirty(KOBContainer settings) {
  return RunProcedure<uint8_t>(1, [&]() -> uint8_t {
    return GetSettingsObject(settings)->IsDirty() ? 1 : 0;
  });
}

KOBError Write(KOBContainer settings, KOBSharedBuffer path) {
  try {
    PDFSettingsObject* object = GetSettingsObject(settings);
    const CKOBSharedBuffer bytes = CKOBSharedBuffer::Share(path);
    // Refused as the object's Write refuses a path it cannot open: the
    // error is the answer, nothing is reported.
    if (IsUnopenable(bytes)) {
      return ErrorForCaller(KOB_T_NMT::CPDFSettingsError("Error", 2));
    }
    const SharedUnicodeString filePath(bytes);
    const CKOBError result = object->Write(filePath);
    if (result.Handle() == nullptr) return nullptr;
    return KOB_T_NMT::HostAddRefError(result.Handle());
  } catch (...) {
    KOB_T_NMT::ReportCurrentException();
    return WriteFailed();
  }
}

}  // namespace PDFSettingsImpl
