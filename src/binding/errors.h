// The component's exceptions. Inside the component every failure is one of
// these (or std::bad_alloc); at the boundary the procedure rule turns it into
// a report to the host and a failure value.
//
// CKOBError owns one reference to a broker error object (or none): copies
// AddRef, destruction Releases (calls that do nothing before the error
// interface is bound and after process detach). MURException and
// POSException carry a pointer to a fixed text of the component.
//
// Threads: none of their own; an exception object belongs to the thread that
// threw it.
#ifndef PDFSETTINGS_BINDING_ERRORS_H
#define PDFSETTINGS_BINDING_ERRORS_H

#include <cstdint>
#include <exception>
#include <new>

#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

class CKOBError : public std::exception {
 public:
  // Empty: no error object; what() is "Invalid CKOBError".
  CKOBError() noexcept = default;
  // NewError(message, component, number, null, null); a null result is kept.
  CKOBError(const char* message, const char* component, int32_t number);
  // Takes over the reference of an error object a host procedure returned.
  explicit CKOBError(KOBError adopted) noexcept;
  CKOBError(const CKOBError& other) noexcept;
  // Moving hands the reference over without AddRef; the source is empty.
  CKOBError(CKOBError&& other) noexcept;
  CKOBError& operator=(const CKOBError& other) noexcept;
  CKOBError& operator=(CKOBError&& other) noexcept;
  ~CKOBError() override;

  const char* what() const noexcept override;
  // The component text, or "" for a null error object.
  const char* Component() const noexcept;
  // The number, or 0 for a null error object.
  int32_t Number() const noexcept;
  bool Is(const char* component, int32_t number) const noexcept;
  KOBError Handle() const noexcept { return error_; }

 private:
  KOBError error_ = nullptr;
};

// Always of the component "PDFSettings".
class CPDFSettingsError : public CKOBError {
 public:
  CPDFSettingsError(const char* message, int32_t number);
};

class MURException : public std::exception {
 public:
  explicit MURException(const char* fixedMessage) noexcept
      : message_(fixedMessage) {}
  const char* what() const noexcept override { return message_; }

 private:
  const char* message_;
};

class POSException : public MURException {
 public:
  using MURException::MURException;
};

// std::bad_alloc whose what() is "bad allocation".
class BadAllocation : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

// Frame errors of number 0.
inline constexpr const char* kMissingInterface = "Missing Interface";
inline constexpr const char* kInvalidContainer = "invalid container";
inline constexpr const char* kCouldntGetSignature = "couldn't get signature";
inline constexpr const char* kMathOverflow = "Math overflow exception";

[[noreturn]] void ThrowKOBError(const char* message, const char* component,
                                int32_t number);
// The CKOBError of an empty component and number 0: "invalid container",
// "couldn't get signature".
[[noreturn]] void ThrowFrameError(const char* message);
[[noreturn]] void ThrowPDFSettingsError(const char* message, int32_t number);
[[noreturn]] void ThrowPOSException(const char* fixedMessage);
[[noreturn]] void ThrowMURException(const char* fixedMessage);
[[noreturn]] void ThrowBadAlloc();

// Raises an error object that a host procedure returned: std::bad_alloc for
// the out-of-memory error (component "MUR", number 1), otherwise a CKOBError
// holding the reference.
[[noreturn]] void RaiseHostError(KOBError error);

// RaiseHostError when error is not null.
inline void CheckHostError(KOBError error) {
  if (error != nullptr) RaiseHostError(error);
}

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_ERRORS_H
