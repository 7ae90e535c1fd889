// What the fuzz targets beside the joboptions one share: the abort that
// libFuzzer turns into a crash file, one round of the component per input
// (initialise, run, terminate, and then the host must hold nothing), and
// small readers of host handles for the checks.
//
// Threads: one, like the host. Failure: Fail aborts the process with the
// reason on stderr, which is how a target reports a finding.
#ifndef PDFSETTINGS_FUZZ_FUZZ_SUPPORT_H
#define PDFSETTINGS_FUZZ_FUZZ_SUPPORT_H

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "pdfsettings/kob_abi.h"

namespace fuzzing {

// The target's name for messages; each target defines it.
extern const char* const kTargetName;

[[noreturn]] void Fail(const std::string& reason);

// One input's life of the component: initialised on construction; Finish
// terminates it, fails when the host still holds anything, resets the host
// (emptying its logs) and fails when the input took longer than the bound.
class Round {
 public:
  explicit Round(std::chrono::milliseconds bound = std::chrono::seconds(1));
  Round(const Round&) = delete;
  Round& operator=(const Round&) = delete;
  void Finish();

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::milliseconds bound_;
};

// The messages reported to KOBReportError since the last call, which
// forgets them.
std::vector<std::string> TakeReports();

// A new shared buffer holding bytes, with one reference for the caller.
KOBSharedBuffer NewBufferOf(const std::string& bytes);
void ReleaseBuffer(KOBSharedBuffer buffer);
void ReleaseContainer(KOBContainer container);
void ReleaseError(KOBError error);

std::string ErrorMessage(KOBError error);
int32_t ErrorNumber(KOBError error);
std::string ErrorComponent(KOBError error);

// The whole content of a stream (GetJobOptionsData's result, which comes
// without a reference), taking and giving back a reference for the read.
std::string ContentsOf(KOBStream stream);

// Fails unless failures is an array of dictionaries, each with the POS
// strings "Key" and "ErrorMsg".
void CheckFailureArray(POSObject failures, const char* what);

}  // namespace fuzzing

#endif  // PDFSETTINGS_FUZZ_FUZZ_SUPPORT_H
