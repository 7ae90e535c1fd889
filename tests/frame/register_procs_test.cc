// RegisterProcs: rows registered in order under one interface name, stopping
// at the first row the broker refuses.
#include "binding/register_procs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/exports.h"
#include "frame/frame_support.h"
#include "support/host_test.h"

namespace {

using KOB_T_NMT::RegisterProcs;
using KOB_T_NMT::RegistrationRow;

// Empty procedures: the tests compare their addresses and never call them.
void First() {}
void Second() {}
void Third() {}

// Registered under a name that terminate unregisters.
constexpr const char* kInterface = "PDFSettingsInterface";

// The order matters: the tests expect the rows at the broker in this order and count how many came
// before a refusal.
const RegistrationRow kRows[] = {
    {"First", "TestFirstProc", &First},
    {"Second", "TestSecondProc", &Second},
    {"Third", "TestThirdProc", &Third},
};

// Flattens each row to "interface.method:type", so that one comparison checks the texts and the
// order together.
std::vector<std::string> RegisteredMethods() {
  std::vector<std::string> methods;
  for (const pdfhost::RegisteredRow& row : pdfhost::RegisteredRows()) {
    methods.push_back(row.interfaceName + "." + row.methodName + ":" +
                      row.typeName);
  }
  return methods;
}

class RegisterProcsTest : public HostTest {};

TEST_F(RegisterProcsTest, RegistersEveryRowInOrderAndTheHostFindsThem) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  // The initialise registered the component's own rows. They are removed here so that only the
  // test's rows are counted.
  UnregisterComponentRows();
  ASSERT_TRUE(RegisterProcs(kInterface, kRows, std::size(kRows)));
  EXPECT_EQ(
      RegisteredMethods(),
      (std::vector<std::string>{"PDFSettingsInterface.First:TestFirstProc",
                                "PDFSettingsInterface.Second:TestSecondProc",
                                "PDFSettingsInterface.Third:TestThirdProc"}));
  EXPECT_EQ(pdfhost::Lookup()(kInterface, "Second", "TestSecondProc"),
            reinterpret_cast<KOBProc>(&Second));

  PDFSettingsTerminate();
  EXPECT_TRUE(pdfhost::RegisteredRows().empty());
}

TEST_F(RegisterProcsTest, StopsAtTheRefusedRowAndKeepsTheRowsBefore) {
  // The refused row is counted from 1, so the rows kept are one fewer: refusing row 3 keeps 2.
  struct Case {
    std::uint64_t refused;
    std::size_t kept;
  };
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}}) {
    ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
    UnregisterComponentRows();
    // Armed after the initialise, whose own registrations would otherwise use up the refusal. With
    // c.refused at 2, the first row is accepted, the second is refused and the third is never
    // offered, which makes two host calls.
    pdfhost::RefuseNthRegistration(c.refused);
    const std::uint64_t calls = pdfhost::CallCount();
    EXPECT_FALSE(RegisterProcs(kInterface, kRows, std::size(kRows)));
    // Nothing asked after the refusal.
    EXPECT_EQ(pdfhost::CallCount() - calls, c.refused) << c.refused;
    EXPECT_EQ(pdfhost::RegisteredRows().size(), c.kept) << c.refused;
    // Disarmed before the next round, which initialises again.
    pdfhost::RefuseNthRegistration(0);
    PDFSettingsTerminate();
    EXPECT_TRUE(pdfhost::RegisteredRows().empty());
  }
}

}  // namespace
