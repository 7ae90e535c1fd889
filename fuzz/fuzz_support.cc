/*
 * Wraps each fuzz input in a start and stop of the component, and gives the targets access to host
 * handles through shared procedure tables. A target constructs a Round, runs its checks, gives
 * back every handle it took and then calls Finish, which would otherwise count those handles as
 * leaks. Any broken expectation ends in Fail, which does not return, so the code after a check can
 * rely on it.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "binding/exports.h"
#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"

namespace fuzzing {
namespace {

// Each of these four tables is built on first use and then kept for all later rounds.
const pdfhost::ContainerProcs& Containers() {
  static const pdfhost::ContainerProcs procs;
  return procs;
}
const pdfhost::SharedBuffProcs& Buffers() {
  static const pdfhost::SharedBuffProcs procs;
  return procs;
}
const pdfhost::ErrorProcs& Errors() {
  static const pdfhost::ErrorProcs procs;
  return procs;
}
const pdfhost::StringProcs& Atoms() {
  static const pdfhost::StringProcs procs;
  return procs;
}

}  // namespace

void Fail(const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", kTargetName, reason.c_str());
  std::abort();
}

// The clock starts before the component initialises, so that time counts towards the bound too.
Round::Round(std::chrono::milliseconds bound)
    : start_(std::chrono::steady_clock::now()), bound_(bound) {
  if (PDFSettingsInitialize(pdfhost::Lookup()) != 1) {
    Fail("the component did not initialise");
  }
}

void Round::Finish() {
  // Terminating comes first, so that what the component itself still held is not reported as a
  // leak.
  PDFSettingsTerminate();
  const std::string leaks = pdfhost::LeakReport();
  if (!leaks.empty()) Fail("the host holds what the input left:\n" + leaks);
  pdfhost::Reset();
  // The time also covers termination, the leak report and the reset. Taking exactly the bound
  // passes. The message drops fractions, so 1000.4 ms over a bound of 1000 prints as 1000 ms.
  const auto took = std::chrono::steady_clock::now() - start_;
  if (took > bound_) {
    Fail("one input took " +
         std::to_string(
             std::chrono::duration_cast<std::chrono::milliseconds>(took)
                 .count()) +
         " ms");
  }
}

std::vector<std::string> TakeReports() {
  // The reports are copied out before the clearing, which would otherwise lose them.
  std::vector<std::string> reports = pdfhost::ReportedErrors();
  pdfhost::ClearReportedErrors();
  return reports;
}

KOBSharedBuffer NewBufferOf(const std::string& bytes) {
  KOBSharedBuffer buffer =
      Buffers().NewBuffer(bytes.size(), nullptr, nullptr, nullptr, 0);
  if (buffer == nullptr) Fail("the host made no buffer");
  // memcpy needs valid pointers even for zero bytes, so an empty input skips it.
  if (!bytes.empty()) {
    std::memcpy(Buffers().GetBuffer(buffer), bytes.data(), bytes.size());
  }
  return buffer;
}

void ReleaseBuffer(KOBSharedBuffer buffer) { Buffers().Release(buffer); }

void ReleaseContainer(KOBContainer container) {
  if (container != nullptr) Containers().Release(container);
}

void ReleaseError(KOBError error) {
  if (error != nullptr) Errors().Release(error);
}

std::string ErrorMessage(KOBError error) {
  // A std::string cannot be made from a null pointer, so missing text becomes an empty string.
  const char* text = Atoms().GetCString(Errors().GetErrorMessage(error));
  return text != nullptr ? text : "";
}

int32_t ErrorNumber(KOBError error) { return Errors().GetID(error); }

std::string ErrorComponent(KOBError error) {
  const char* text = Atoms().GetCString(Errors().GetComponent(error));
  return text != nullptr ? text : "";
}

std::string ContentsOf(KOBStream stream) {
  if (stream == nullptr) Fail("no stream to read");
  Containers().AddRef(stream);
  std::string text = pdfhost::StreamContents(stream);
  Containers().Release(stream);
  return text;
}

// An empty array passes, as the loop then has nothing to check. The text in what only names the
// checked call in the messages.
void CheckFailureArray(POSObject failures, const char* what) {
  static const pdfhost::POSArrayProcs arrays;
  static const pdfhost::POSDictProcs dicts;
  static const pdfhost::POSStringProcs strings;
  if (failures == nullptr || arrays.IsPOSArray(failures) == 0) {
    Fail(std::string(what) + " gave no array");
  }
  // Both atoms serve the whole loop and are deleted after it. The failing branches skip that,
  // since Fail ends the process.
  KOBStringAtom key = Atoms().NewStringAtom("Key");
  KOBStringAtom message = Atoms().NewStringAtom("ErrorMsg");
  for (int32_t i = 0; i < arrays.Count(failures); ++i) {
    POSObject failure = arrays.GetAt(failures, i);
    // The null test comes first, so IsPOSDict is not called on a null entry.
    if (failure == nullptr || dicts.IsPOSDict(failure) == 0) {
      Fail(std::string(what) + " gave a failure that is no dictionary");
    }
    for (KOBStringAtom name : {key, message}) {
      POSObject text = dicts.Get(failure, name);
      if (text == nullptr || strings.IsPOSString(text) == 0) {
        Fail(std::string(what) + " gave a failure without its two texts");
      }
    }
  }
  Atoms().DeleteStringAtom(message);
  Atoms().DeleteStringAtom(key);
}

}  // namespace fuzzing
