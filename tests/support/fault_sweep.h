// SweepFaults: an allocation-failure sweep of one operation of the
// component, in-process. A clean run counts the failure points the
// operation reaches (the host allocations of one resource, AllocationCount);
// then the operation runs once for every point, with that point failing
// (FailNth), or with that point and every later one failing (FailFrom, the
// sticky form, for operations that contain a failure and go on). No run ends
// the sweep early: every point of the clean run is failed in turn.
//
// Each run starts from a freshly initialised component and ends with the
// component terminated and the host holding nothing. The operation comes in
// two pieces: `call`, the work under fault, which either returns its result
// or throws; and `check`, which gets the result of a call that returned,
// with the fault cleared, and judges it (a contained failure must still give
// a sound result). What a failed run threw is given back with its point, for
// the caller to judge; every failure of a check, of a leak check or of a
// point that a run did not reach names the point.
//
// Ownership: call and check must make everything they use and let it go
// before they return or throw; call's result is destroyed before the
// component terminates.
// Threads: single-threaded, like the host.
#ifndef PDFSETTINGS_TESTS_SUPPORT_FAULT_SWEEP_H
#define PDFSETTINGS_TESTS_SUPPORT_FAULT_SWEEP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "binding/exports.h"
#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"

enum class FaultForm { kOnce, kSticky };

// Which allocations a sweep fails, and how; a resource alone stands for its
// once form.
struct FaultPlan {
  FaultPlan(pdfhost::Resource failing, FaultForm how = FaultForm::kOnce)
      : resource(failing), form(how) {}
  pdfhost::Resource resource;
  FaultForm form;
};

// The resource as a failure message names it.
inline const char* ResourceName(pdfhost::Resource resource) {
  switch (resource) {
    case pdfhost::Resource::Alloc:
      return "memory";
    case pdfhost::Resource::StringAtom:
      return "atoms";
    case pdfhost::Resource::Buffer:
      return "buffers";
    case pdfhost::Resource::Container:
      return "containers";
    case pdfhost::Resource::Error:
      return "errors";
    case pdfhost::Resource::Stream:
      return "streams";
    case pdfhost::Resource::PosObject:
      return "POS objects";
    case pdfhost::Resource::Any:
      break;
  }
  return "any allocation";
}

// The words for one failure point: "point P of N of memory (once)", or
// "(sticky)".
inline std::string PointText(std::uint64_t point, std::uint64_t points,
                             const FaultPlan& plan) {
  return "point " + std::to_string(point) + " of " + std::to_string(points) +
         " of " + ResourceName(plan.resource) +
         (plan.form == FaultForm::kOnce ? " (once)" : " (sticky)");
}

// A run that threw: its failure point (1 for the first allocation) and what
// it threw. Streams as "point P of N of RESOURCE (once): WHAT".
struct SweepFailure {
  std::uint64_t point = 0;
  std::uint64_t points = 0;
  FaultPlan plan = pdfhost::Resource::Any;
  std::string what;
};

inline std::ostream& operator<<(std::ostream& out, const SweepFailure& f) {
  return out << PointText(f.point, f.points, f.plan) << ": " << f.what;
}

struct SweepResult {
  std::uint64_t points = 0;            // failure points of the clean run
  std::vector<SweepFailure> failures;  // the runs that threw, in order
};

namespace sweep_internal {

inline void Arm(const FaultPlan& plan, std::uint64_t point) {
  if (plan.form == FaultForm::kOnce) {
    pdfhost::FailNth(plan.resource, point);
  } else {
    pdfhost::FailFrom(plan.resource, point);
  }
}

// Terminates the component, expects the host to hold nothing, initialises
// it again.
inline void Restart(const std::string& where) {
  PDFSettingsTerminate();
  EXPECT_EQ(pdfhost::LeakReport(), "") << where;
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1) << where;
}

// One run with `point` failing (0: none). Answers the allocations the call
// made; adds a failure to result when the call threw.
template <typename Call, typename Check>
std::uint64_t Run(const FaultPlan& plan, std::uint64_t point,
                  std::uint64_t points, Call& call, Check& check,
                  SweepResult& result) {
  const std::string where = point == 0
                                ? "the clean run"
                                : "fault at " + PointText(point, points, plan);
  SCOPED_TRACE(where);
  const std::uint64_t start = pdfhost::AllocationCount(plan.resource);
  // The call's result, when it returned; checked with the fault cleared.
  using Result = decltype(call());
  constexpr bool kVoid = std::is_void_v<Result>;
  std::optional<std::conditional_t<kVoid, bool, Result>> got;
  if (point != 0) Arm(plan, point);
  try {
    if constexpr (kVoid) {
      call();
      got.emplace(true);
    } else {
      got.emplace(call());
    }
  } catch (const std::exception& e) {
    result.failures.push_back({point, points, plan, e.what()});
  }
  const std::uint64_t made = pdfhost::AllocationCount(plan.resource) - start;
  pdfhost::FailNth(plan.resource, 0);
  if (got.has_value()) {
    if constexpr (kVoid) {
      check();
    } else {
      check(std::move(*got));
    }
  }
  got.reset();
  EXPECT_TRUE(point == 0 || made >= point)
      << where << " was never reached: the run made " << made << " allocations";
  Restart(where);
  return made;
}

}  // namespace sweep_internal

// Sweeps call under plan; check judges every result that call returns (for
// a call that returns nothing, check takes no argument). The clean run must
// return. Starts and ends with an initialised component.
template <typename Call, typename Check>
SweepResult SweepFaults(const FaultPlan& plan, Call call, Check check) {
  SweepResult result;
  sweep_internal::Restart("before the sweep");
  result.points = sweep_internal::Run(plan, 0, 0, call, check, result);
  for (const SweepFailure& failure : result.failures) {
    ADD_FAILURE() << "the clean run threw: " << failure.what;
  }
  result.failures.clear();
  for (std::uint64_t point = 1; point <= result.points; ++point) {
    sweep_internal::Run(plan, point, result.points, call, check, result);
  }
  return result;
}

// The sweep of a call whose checks are its own.
template <typename Call>
SweepResult SweepFaults(const FaultPlan& plan, Call call) {
  return SweepFaults(plan, std::move(call), [](auto&&...) {});
}

#endif  // PDFSETTINGS_TESTS_SUPPORT_FAULT_SWEEP_H
