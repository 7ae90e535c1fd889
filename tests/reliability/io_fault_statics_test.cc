// The I/O-fault sweep of the two PDFSettingsStatics procedures over the
// machine of statics_cases.h: every named system call of the platform seam
// failing, one call at a time. A registry file that cannot be read holds no
// keys, so the settings folder may rightly become the shell folder; a
// folder that cannot be searched adds no entries, a file that cannot be
// looked at is left out. Neither procedure fails for any of these, nor
// reports anything: the folder is the registry's or the shell's, and the
// list keeps the invariants of the allocation sweep.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/io_faults.h"
#include "reliability/allocation_sweep.h"
#include "reliability/statics_cases.h"
#include "support/component_test.h"
#include "support/temp_folder.h"

namespace {

using platform::IoCall;
using reliability::Outcome;
using reliability::SweepCase;
namespace io_faults = platform::io_faults;

class IoFaultStaticsTest : public ComponentTest {
 protected:
  void SetUp() override {
    machine_.emplace(folder_.Path());
    ComponentTest::SetUp();
  }
  void TearDown() override {
    io_faults::Stop();
    ComponentTest::TearDown();
  }

  const reliability::NamedCase& Case(const std::string& name) {
    cases_ = reliability::SettingsStaticsCases(folder_.Path());
    for (const reliability::NamedCase& named : cases_) {
      if (named.name == name) return named;
    }
    ADD_FAILURE() << "no case " << name;
    return cases_.front();
  }

  // One call, frozen; the case is kept for SameResult.
  Outcome Run(
      std::unique_ptr<SweepCase>& run, const reliability::NamedCase& named,
      const std::function<void()>& before = [] {}) {
    before();
    run = named.make();
    run->Prepare();
    Outcome outcome = run->Call();
    io_faults::Stop();
    run->Freeze(outcome);
    return outcome;
  }

  // The shell's folder: what the procedure answers without the user's
  // registry file.
  Outcome ShellFolder() {
    const std::string userFile = folder_ / "user.reg";
    EXPECT_EQ(std::rename(userFile.c_str(), (userFile + ".away").c_str()), 0);
    std::unique_ptr<SweepCase> shell;
    Outcome folder = Run(shell, Case("GetDefaultPDFSettingsDirectory"));
    EXPECT_EQ(std::rename((userFile + ".away").c_str(), userFile.c_str()), 0);
    return folder;
  }

  // Sweeps every call of every name; other (when given) is a second
  // acceptable successful outcome.
  void Sweep(
      const std::string& name, const Outcome* other,
      const std::function<void()>& before = [] {}) {
    const reliability::NamedCase& named = Case(name);
    std::unique_ptr<SweepCase> reference;
    Outcome faultFree = Run(reference, named, before);
    ASSERT_FALSE(faultFree.failed);
    for (int i = 0; i < platform::kIoCallCount; ++i) {
      const IoCall call = static_cast<IoCall>(i);
      before();
      std::unique_ptr<SweepCase> counted = named.make();
      counted->Prepare();
      io_faults::StartCounting();
      Outcome counting = counted->Call();
      const unsigned calls = io_faults::Calls(call);
      io_faults::Stop();
      counted->Freeze(counting);
      reliability::ReleaseOutcome(counting);
      for (unsigned skip = 0; skip < calls; ++skip) {
        SCOPED_TRACE(name + ", " + platform::IoCallName(call) + " #" +
                     std::to_string(skip + 1));
        pdfhost::ClearReportedErrors();
        before();
        std::unique_ptr<SweepCase> run = named.make();
        run->Prepare();
        io_faults::FailNext(call, EIO, skip);
        Outcome got = run->Call();
        io_faults::Stop();
        run->Freeze(got);
        EXPECT_TRUE(pdfhost::ReportedErrors().empty())
            << ::testing::PrintToString(pdfhost::ReportedErrors());
        EXPECT_FALSE(got.failed);
        if (!got.failed) {
          EXPECT_TRUE(run->SameResult(got, faultFree) ||
                      (other != nullptr && run->SameResult(got, *other)))
              << got.text.size();
        }
        reliability::ReleaseOutcome(got);
        if (HasFailure()) break;
      }
      if (HasFailure()) break;
      std::cout << "io sweep " << name << " " << platform::IoCallName(call)
                << ": " << calls << " calls\n";
    }
    reliability::ReleaseOutcome(faultFree);
  }

  TempFolder folder_;
  std::optional<reliability::StaticsMachine> machine_;
  std::vector<reliability::NamedCase> cases_;
};

TEST_F(IoFaultStaticsTest, TheFolderIsTheRegistrysOrTheShellsWhateverFails) {
  Outcome shellFolder = ShellFolder();
  Sweep("GetDefaultPDFSettingsDirectory", &shellFolder);
  reliability::ReleaseOutcome(shellFolder);
}

TEST_F(IoFaultStaticsTest, AUserFolderThatCannotBeMadeIsStillTheAnswer) {
  Outcome shellFolder = ShellFolder();
  Sweep("GetDefaultPDFSettingsDirectory", &shellFolder,
        [&] { std::filesystem::remove_all(folder_ / "user"); });
  reliability::ReleaseOutcome(shellFolder);
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "user"));
}

TEST_F(IoFaultStaticsTest, TheListKeepsItsInvariantsWhateverFails) {
  Sweep("GetListofPDFSettings", nullptr);
}

}  // namespace
