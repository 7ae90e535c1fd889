// POSValidatorErrorProc: the collector of the failures of one settings
// validation. It points to the result array, which it does not own; the
// error procedure (OnValidationError) appends one entry per failure to it,
// and a check procedure that ran out of memory notes it here.
//
// A collector lives on the stack of one validation, which makes it the
// current collector (current_collector.h) for its duration; destroying it
// clears the current collector, so that no exit of a validation, by return
// or by exception, leaves a pointer to a collector that is gone.
//
// Ownership: heap objects of the class take their memory from the broker;
// the result array stays its owner's and must outlive the collector.
// Threads: one validation in the process at a time.
#ifndef PDFSETTINGS_SETTINGS_POS_VALIDATOR_ERROR_PROC_H
#define PDFSETTINGS_SETTINGS_POS_VALIDATOR_ERROR_PROC_H

#include "binding/client_base.h"
#include "pos/pos_array.h"

namespace PDFSettingsImpl {

class POSValidatorErrorProc : public KOB_T_NMT::CKOBClientBase {
 public:
  explicit POSValidatorErrorProc(KOB_T_NMT::CPOSArray* result) noexcept
      : result_(result) {}
  POSValidatorErrorProc(const POSValidatorErrorProc&) = delete;
  POSValidatorErrorProc& operator=(const POSValidatorErrorProc&) = delete;
  // Clears the current collector.
  virtual ~POSValidatorErrorProc();

  KOB_T_NMT::CPOSArray& Result() const noexcept { return *result_; }

  // A check procedure met std::bad_alloc, which it may not let through the
  // host's validator; the validation raises it once Validate returns.
  void NoteOutOfMemory() noexcept { outOfMemory_ = true; }
  bool OutOfMemory() const noexcept { return outOfMemory_; }

 private:
  KOB_T_NMT::CPOSArray* result_;
  bool outOfMemory_ = false;
};

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_POS_VALIDATOR_ERROR_PROC_H
