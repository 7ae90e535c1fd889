/*
 * Turns failures into C++ exceptions and ties the lifetime of a broker error object to the
 * CKOBError holding it. Errors raised by the component get their object from NewHostError, while
 * one that a host procedure returned enters through RaiseHostError. The message, component and
 * number are not cached: each query reads them from the error object through the core error table.
 */
#include "binding/errors.h"

#include <cstring>
#include <utility>

#include "binding/host_calls.h"
#include "binding/interface_tables.h"

namespace KOB_T_NMT {
namespace {

// Null when the NewError slot is empty or the host answers null; the exception is then thrown all
// the same, without an error object.
KOBError NewHostError(const char* message, const char* component,
                      int32_t number) {
  const auto make = CoreError().NewError();
  return make != nullptr ? make(message, component, number, nullptr, nullptr)
                         : nullptr;
}

// The text of an atom that the error object keeps, or null.
template <typename Getter>
const char* KeptText(Getter getter, KOBError error) noexcept {
  if (error == nullptr || getter == nullptr) return nullptr;
  return HostAtomText(getter(error));
}

}  // namespace

CKOBError::CKOBError(const char* message, const char* component, int32_t number)
    : error_(NewHostError(message, component, number)) {}

CKOBError::CKOBError(KOBError adopted) noexcept : error_(adopted) {}

CKOBError::CKOBError(const CKOBError& other) noexcept
    : std::exception(other), error_(HostAddRefError(other.error_)) {}

CKOBError::CKOBError(CKOBError&& other) noexcept
    : std::exception(other), error_(std::exchange(other.error_, nullptr)) {}

// Takes the new reference before giving up the old one, so that self-assignment cannot release the
// last reference while it is still needed. After the swap, taken holds the old handle.
CKOBError& CKOBError::operator=(const CKOBError& other) noexcept {
  KOBError taken = HostAddRefError(other.error_);
  std::swap(error_, taken);
  HostReleaseError(taken);
  return *this;
}

CKOBError& CKOBError::operator=(CKOBError&& other) noexcept {
  if (this != &other) {
    // The inner exchange empties the source, the outer one stores its handle and yields the old
    // one for release.
    HostReleaseError(
        std::exchange(error_, std::exchange(other.error_, nullptr)));
  }
  return *this;
}

CKOBError::~CKOBError() { HostReleaseError(error_); }

const char* CKOBError::what() const noexcept {
  // Only a null handle gives this text; an error object whose message cannot be read gives "".
  if (error_ == nullptr) return "Invalid CKOBError";
  const char* text = KeptText(CoreError().GetErrorMessage(), error_);
  return text != nullptr ? text : "";
}

const char* CKOBError::Component() const noexcept {
  const char* text = KeptText(CoreError().GetComponent(), error_);
  return text != nullptr ? text : "";
}

int32_t CKOBError::Number() const noexcept {
  const auto getId = CoreError().GetID();
  return error_ != nullptr && getId != nullptr ? getId(error_) : 0;
}

// A null error object compares as "" and 0, so Is("", 0) is true for it. The component argument
// must not be null, as strcmp reads it.
bool CKOBError::Is(const char* component, int32_t number) const noexcept {
  return std::strcmp(Component(), component) == 0 && Number() == number;
}

CPDFSettingsError::CPDFSettingsError(const char* message, int32_t number)
    : CKOBError(message, "PDFSettings", number) {}

void ThrowKOBError(const char* message, const char* component, int32_t number) {
  throw CKOBError(message, component, number);
}

void ThrowFrameError(const char* message) { ThrowKOBError(message, "", 0); }

void ThrowPDFSettingsError(const char* message, int32_t number) {
  throw CPDFSettingsError(message, number);
}

void ThrowPOSException(const char* fixedMessage) {
  throw POSException(fixedMessage);
}

void ThrowMURException(const char* fixedMessage) {
  throw MURException(fixedMessage);
}

void ThrowBadAlloc() { throw BadAllocation(); }

void RaiseHostError(KOBError error) {
  CKOBError wrapped(error);
  // The error is wrapped before this test, so the reference is released during unwinding when
  // bad_alloc is thrown in its place.
  if (wrapped.Is("MUR", 1)) ThrowBadAlloc();
  throw wrapped;
}

}  // namespace KOB_T_NMT
