// The allocation-failure sweep of a registered procedure: run it once
// without faults and count the failure points it reaches (every host
// allocation of pdfhost::Resource::Any: memory, atoms, buffers, streams,
// POS objects, containers, error objects), then run it again for every k,
// with the k-th point failing (once, or sticky: from k on), until point k
// is no longer reached. Each run starts from a freshly initialised
// component, cold (the procedure under test is the first to fill the
// component's tables and caches beyond what making its inputs needed) or
// warm (after one fault-free call), and from the same file-system state.
//
// A run passes when the procedure either fails as it must (its failure
// value, exactly one report, or for Write the error without or with its
// one report, and no report that names a wrong cause) with its inputs as
// they were, or succeeds with the fault-free result; and when, once the
// test let go of everything and the component terminated, the host holds
// nothing more than before the run. Case-specific checks come from the case
// (SweepCase::CheckAfter).
//
// Threads: one, like the host.
#ifndef PDFSETTINGS_TESTS_RELIABILITY_ALLOCATION_SWEEP_H
#define PDFSETTINGS_TESTS_RELIABILITY_ALLOCATION_SWEEP_H

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pdfsettings/kob_abi.h"

namespace reliability {

enum class Warmth { kCold, kWarm };
enum class FaultForm { kOnce, kSticky };

// What one call of the procedure gave.
struct Outcome {
  bool failed = false;
  // A result object with a reference held for the test (array, dictionary,
  // stream, container), or null.
  KOBContainer object = nullptr;
  // A result handle returned without a reference for the caller, as the
  // procedure gave it; Freeze takes one into object.
  KOBContainer unowned = nullptr;
  // A result error object with a reference (Write), or null.
  KOBError error = nullptr;
  // A result shared buffer with a reference (the settings folder), or null.
  KOBSharedBuffer buffer = nullptr;
  // A result in words: stream text, error message, a boolean.
  std::string text;
  // For procedures on a settings object: a copy of the object's settings
  // after the call (Freeze makes it), with a reference.
  POSObject settingsAfter = nullptr;
};

// One procedure with its inputs. Made afresh for every run.
class SweepCase {
 public:
  virtual ~SweepCase() = default;
  // Makes the inputs, without faults.
  virtual void Prepare() = 0;
  // Called right before the fault window (after a warm-up call): notes the
  // state that a failed call must leave as it is.
  virtual void Snapshot();
  // The procedure, inside the fault window: nothing else may be called.
  virtual Outcome Call() = 0;
  // After the fault window: turns the outcome into host objects alone (a
  // returned settings container becomes a copy of its settings), so that
  // it can outlive the component's termination; fills settingsAfter.
  virtual void Freeze(Outcome& outcome);
  // Whether two successful outcomes are the same result.
  virtual bool SameResult(const Outcome& a, const Outcome& b) const;
  // Checks of the case after a run, faults cleared: inputs and object as
  // they must be, given the outcome and the fault-free one.
  virtual void CheckAfter(const Outcome& got, const Outcome& faultFree);
  // Whether a failed outcome must come with a report (false only for the
  // errors that Write returns without one).
  virtual bool FailureIsReported(const Outcome& got) const;
  // Gives back every input.
  virtual void Release() = 0;
};

using CaseFactory = std::function<std::unique_ptr<SweepCase>()>;

struct SweepSummary {
  std::uint64_t points = 0;       // failure points of the fault-free run
  std::uint64_t runs = 0;         // faulted runs made
  std::uint64_t failed = 0;       // runs that answered a failure
  std::set<std::string> reports;  // distinct texts reported or returned
};

// Runs the sweep, from an uninitialised component to a terminated one,
// recording a test failure for every run that does not
// pass. Prints the summary line for the record.
SweepSummary SweepAllocations(const std::string& name, const CaseFactory& make,
                              Warmth warmth, FaultForm form);

void ReleaseOutcome(Outcome& outcome);

// Whether a report or a returned error's message names a wrong cause for a
// failure of memory (a file that cannot be opened, invalid text, an invalid
// value, an empty message).
bool IsWrongCause(const std::string& text);

}  // namespace reliability

#endif  // PDFSETTINGS_TESTS_RELIABILITY_ALLOCATION_SWEEP_H
