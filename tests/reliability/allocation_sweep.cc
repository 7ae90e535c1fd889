/*
 * Measures how many allocations a fault-free call makes, then repeats the call with a fault at
 * point 1, 2, 3 and so on, holding each run against that first outcome. Every run builds a new
 * case, calls it with the fault armed, disarms, freezes the outcome, checks it and gives
 * everything back before the component is terminated and the host's live counts are compared. The
 * fault setting, the counters and the reported errors are state of the host shared by all runs, so
 * they are cleared or read as differences around each call. The fault-free outcome stays alive
 * through the whole loop and is part of the baseline.
 */
#include "reliability/allocation_sweep.h"

#include <gtest/gtest.h>

#include <iostream>

#include "binding/exports.h"
#include "pdfsettings/host.h"
#include "reliability/host_handles.h"

namespace reliability {
namespace {

using pdfhost::Resource;

// Reports that would pass a failure of memory off as something else.
const std::set<std::string> kWrongCauses = {
    "Error",
    "Joboptions_To_CPOSDict joboptions file is invalid",
    "GetValue for joboptions is unknow type",
    "GetValue for POSObject is unknow type",
    "Invalid CompatibilityLevel",
    "Invalid ImageDepth",
    "FileMgmtUtil::GetTimeStamp Invalid searchHandle",
    "unknown KOB error",
    "",
};

// Points count from 1, beginning at the moment of arming: with k = 3 two allocations succeed and
// the third fails. The once form lets the fourth succeed again; the sticky form fails it too.
void Arm(FaultForm form, std::uint64_t k) {
  if (form == FaultForm::kOnce) {
    pdfhost::FailNth(Resource::Any, k);
  } else {
    pdfhost::FailFrom(Resource::Any, k);
  }
}

// Point 0 means no fault. The sweep calls this after either form.
void Disarm() { pdfhost::FailFrom(Resource::Any, 0); }

// Comparing the counts by type as well keeps a leaked container of one type from hiding behind one
// of another type released too often.
bool SameLive(const pdfhost::LiveCounts& a, const pdfhost::LiveCounts& b) {
  return a.atoms == b.atoms && a.blocks == b.blocks && a.bytes == b.bytes &&
         a.containers == b.containers && a.buffers == b.buffers &&
         a.errors == b.errors && a.containersByType == b.containersByType;
}

// Terminates, expects the host to hold just what it held at the baseline
// (the fault-free outcome) and no misuse, initialises again.
void EndRun(const std::string& where, const pdfhost::LiveCounts& baseline) {
  // Terminates before counting, so that what the component itself keeps while it runs is not taken
  // for a leak.
  PDFSettingsTerminate();
  const pdfhost::LiveCounts now = pdfhost::Live();
  EXPECT_TRUE(SameLive(now, baseline))
      << where << " left behind (now/before): atoms " << now.atoms << "/"
      << baseline.atoms << ", blocks " << now.blocks << "/" << baseline.blocks
      << ", bytes " << now.bytes << "/" << baseline.bytes << ", containers "
      << ::testing::PrintToString(now.containersByType) << "/"
      << ::testing::PrintToString(baseline.containersByType) << ", buffers "
      << now.buffers << "/" << baseline.buffers << ", errors " << now.errors
      << "/" << baseline.errors;
  EXPECT_TRUE(pdfhost::Misuses().empty())
      << where << ": " << ::testing::PrintToString(pdfhost::Misuses());
  // A failed ASSERT leaves only this function; the sweep's loop then stops through HasFailure.
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  pdfhost::ClearReportedErrors();
}

}  // namespace

// Two null objects with equal text are the same result; one null object is a difference. The
// buffer and settingsAfter are not looked at, so a case whose result lies there needs its own
// override.
bool SweepCase::SameResult(const Outcome& a, const Outcome& b) const {
  if (a.text != b.text) return false;
  if ((a.object == nullptr) != (b.object == nullptr)) return false;
  return a.object == nullptr || Equal(a.object, b.object);
}

void SweepCase::Snapshot() {}

// ReleaseOutcome drops one reference of object, so a handle returned without one must gain it here
// first. Call it once per outcome, or the second reference is never dropped.
void SweepCase::Freeze(Outcome& outcome) {
  if (outcome.unowned != nullptr) outcome.object = Hold(outcome.unowned);
}

bool IsWrongCause(const std::string& text) {
  return kWrongCauses.count(text) != 0;
}

void SweepCase::CheckAfter(const Outcome&, const Outcome&) {}

bool SweepCase::FailureIsReported(const Outcome&) const { return true; }

// Clearing the fields makes a second call harmless. The unowned handle carries no reference of its
// own and is not released.
void ReleaseOutcome(Outcome& outcome) {
  Drop(outcome.object);
  DropError(outcome.error);
  Drop(outcome.settingsAfter);
  DropBuffer(outcome.buffer);
  outcome.buffer = nullptr;
  outcome.object = nullptr;
  outcome.error = nullptr;
  outcome.settingsAfter = nullptr;
}

SweepSummary SweepAllocations(const std::string& name, const CaseFactory& make,
                              Warmth warmth, FaultForm form) {
  SweepSummary summary;
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);

  // The fault-free run: its outcome is the reference of every other.
  std::unique_ptr<SweepCase> reference = make();
  reference->Prepare();
  if (warmth == Warmth::kWarm) {
    Outcome warmUp = reference->Call();
    reference->Freeze(warmUp);
    ReleaseOutcome(warmUp);
  }
  reference->Snapshot();
  pdfhost::ClearReportedErrors();
  // Read after Prepare and the warm-up, so that points counts the allocations of this one call
  // alone.
  const std::uint64_t start = pdfhost::AllocationCount(Resource::Any);
  Outcome faultFree = reference->Call();
  summary.points = pdfhost::AllocationCount(Resource::Any) - start;
  EXPECT_FALSE(faultFree.failed) << name << " failed without a fault";
  EXPECT_TRUE(pdfhost::ReportedErrors().empty())
      << name << ": " << ::testing::PrintToString(pdfhost::ReportedErrors());
  reference->Freeze(faultFree);
  reference->CheckAfter(faultFree, faultFree);
  reference->Release();
  reference.reset();
  PDFSettingsTerminate();
  // Taken while faultFree is still held, as it is at the end of every run; releasing it earlier
  // would make the later comparisons fail.
  const pdfhost::LiveCounts baseline = pdfhost::Live();
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);

  // With 3 failure points, k = 1 to 3 each hit one; k = 4 hits none, must succeed like the
  // fault-free call, and ends the loop after 4 runs.
  for (std::uint64_t k = 1;; ++k) {
    const std::string where = name + ", failure point " + std::to_string(k);
    std::unique_ptr<SweepCase> run = make();
    run->Prepare();
    if (warmth == Warmth::kWarm) {
      Outcome warmUp = run->Call();
      run->Freeze(warmUp);
      ReleaseOutcome(warmUp);
    }
    run->Snapshot();
    pdfhost::ClearReportedErrors();
    const std::uint64_t before = pdfhost::AllocationCount(Resource::Any);
    Arm(form, k);
    Outcome got = run->Call();
    Disarm();
    // Read before Freeze, whose own allocations would otherwise make a point look reached.
    const bool reached = pdfhost::AllocationCount(Resource::Any) - before >= k;
    run->Freeze(got);
    const std::vector<std::string> reports = pdfhost::ReportedErrors();
    pdfhost::ClearReportedErrors();
    ++summary.runs;

    if (got.failed) {
      ++summary.failed;
      const std::size_t expected = run->FailureIsReported(got) ? 1 : 0;
      EXPECT_EQ(reports.size(), expected)
          << where << ": " << ::testing::PrintToString(reports);
      for (const std::string& report : reports) {
        summary.reports.insert(report);
        EXPECT_EQ(kWrongCauses.count(report), 0u)
            << where << " reported " << report;
      }
      if (!got.text.empty()) summary.reports.insert(got.text);
    } else {
      EXPECT_TRUE(reports.empty()) << where << " succeeded, yet reported "
                                   << ::testing::PrintToString(reports);
      EXPECT_TRUE(run->SameResult(got, faultFree))
          << where << " succeeded with another result: " << got.text;
    }
    run->CheckAfter(got, faultFree);
    // The outcome and the inputs must be gone before EndRun, which would count them as left
    // behind.
    ReleaseOutcome(got);
    run->Release();
    run.reset();
    EndRun(where, baseline);
    // HasFailure stays set for the rest of the test, so the first bad point ends the sweep instead
    // of repeating its failure for every later k.
    if (::testing::Test::HasFailure() || !reached) break;
  }

  ReleaseOutcome(faultFree);
  PDFSettingsTerminate();
  EXPECT_EQ(pdfhost::LeakReport(), "") << name;
  std::cout << "sweep " << name << ": " << summary.points << " failure points, "
            << summary.runs << " faulted runs, " << summary.failed
            << " answered a failure; reports "
            << ::testing::PrintToString(summary.reports) << "\n";
  return summary;
}

}  // namespace reliability
