// The allocation-failure sweep of every registered procedure, cold and
// warm, with the fault once and sticky: one test per procedure and way, so
// that each runs in a process of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "reliability/allocation_sweep.h"
#include "reliability/settings_cases.h"
#include "reliability/statics_cases.h"
#include "support/host_test.h"
#include "support/temp_folder.h"

namespace {

using reliability::FaultForm;
using reliability::Warmth;

// The parameter is the procedure's name, the warmth and the form of the fault. The name is looked
// up only when the test runs.
class AllocationSweepTest : public HostTest,
                            public ::testing::WithParamInterface<
                                std::tuple<std::string, Warmth, FaultForm>> {};

TEST_P(AllocationSweepTest, EveryFailurePointIsSurvived) {
  const auto& [procedure, warmth, form] = GetParam();
  TempFolder folder;
  const reliability::StaticsMachine machine(folder.Path());
  const std::string writeFolder = folder / "write";
  // create_directory gives false for a folder that exists already, so this also proves that the
  // write folder starts out new.
  ASSERT_TRUE(std::filesystem::create_directory(writeFolder));
  std::vector<reliability::NamedCase> cases =
      reliability::SettingsInterfaceCases(writeFolder);
  // Joins both lists of cases into one, so that the search below finds a procedure by name
  // whichever list it came from.
  for (reliability::NamedCase& named :
       reliability::SettingsStaticsCases(folder.Path())) {
    cases.push_back(std::move(named));
  }
  for (const reliability::NamedCase& named : cases) {
    // The first case of that name is swept and ends the test. A name that matches no case reaches
    // the FAIL below, so a misspelt entry in the instantiation cannot pass unnoticed.
    if (named.name != procedure) continue;
    const std::string name = procedure +
                             (warmth == Warmth::kCold ? " cold" : " warm") +
                             (form == FaultForm::kOnce ? " once" : " sticky");
    const reliability::SweepSummary summary =
        reliability::SweepAllocations(name, named.make, warmth, form);
    RecordProperty("failure_points", static_cast<int>(summary.points));
    return;
  }
  FAIL() << "no case " << procedure;
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each to be
// unique, hence underscores here where the sweep's own label has spaces. Write, cold and once
// gives "Write_Cold_Once".
std::string Name(
    const ::testing::TestParamInfo<AllocationSweepTest::ParamType>& info) {
  return std::get<0>(info.param) +
         (std::get<1>(info.param) == Warmth::kCold ? "_Cold" : "_Warm") +
         (std::get<2>(info.param) == FaultForm::kOnce ? "_Once" : "_Sticky");
}

// 11 procedures, 2 warmths and 2 forms make 44 tests. Each name must match that of a case exactly.
INSTANTIATE_TEST_SUITE_P(
    SettingsInterface, AllocationSweepTest,
    ::testing::Combine(::testing::Values("GetDefaultPDFSettingsDirectory",
                                         "GetListofPDFSettings",
                                         "NewFromStream", "NewFromFile",
                                         "NewFromDict", "GetJobOptionsData",
                                         "GetSettings", "SetSettings",
                                         "IsPDFSettingsValid", "IsDirty",
                                         "Write"),
                       ::testing::Values(Warmth::kCold, Warmth::kWarm),
                       ::testing::Values(FaultForm::kOnce, FaultForm::kSticky)),
    Name);

}  // namespace
