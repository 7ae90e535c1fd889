// The procedure rule: no exception leaves a registered procedure; the text
// reported to the host for each kind of exception, and the failure value.
#include "binding/procedure_rule.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "binding/errors.h"
#include "support/component_test.h"

namespace {

using KOB_T_NMT::RunProcedure;

// One kind of exception: the name used for the test, a body that throws it, and the text the host
// must receive.
struct RuleCase {
  const char* name;
  std::function<void()> body;
  const char* reported;
};

// Found by GoogleTest when it prints a parameter, so that a failing case shows its name instead of
// the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Covers the component's own exceptions, standard ones and thrown values that are no exception
// class. std::bad_array_new_length derives from std::bad_alloc and must be reported with the same
// text; an int or a char pointer carries no text that is used, so both get the general one.
const std::vector<RuleCase> kCases = {
    {"PDFSettingsError",
     [] { KOB_T_NMT::ThrowPDFSettingsError("Write Failed", 7); },
     "Write Failed"},
    {"FrameError", [] { KOB_T_NMT::ThrowFrameError("invalid container"); },
     "invalid container"},
    {"EmptyKOBError", [] { throw KOB_T_NMT::CKOBError(); },
     "Invalid CKOBError"},
    {"POSException",
     [] { KOB_T_NMT::ThrowPOSException("CPOSArray::GetAt subscript failed"); },
     "CPOSArray::GetAt subscript failed"},
    {"MURException",
     [] { KOB_T_NMT::ThrowMURException("Math overflow exception"); },
     "Math overflow exception"},
    {"OwnBadAlloc", [] { KOB_T_NMT::ThrowBadAlloc(); }, "bad allocation"},
    {"StandardBadAlloc", [] { throw std::bad_alloc(); }, "bad allocation"},
    {"BadArrayNewLength", [] { throw std::bad_array_new_length(); },
     "bad allocation"},
    {"OtherStandard", [] { throw std::runtime_error("boom"); }, "boom"},
    {"NonStandard", [] { throw 42; }, "unknown KOB error"},
    {"NonStandardText", [] { throw "text"; }, "unknown KOB error"},
};

// Adds the parameter interface to the existing fixture, which TEST_P needs when the fixture does
// not derive from TestWithParam.
class ProcedureRuleTest : public ComponentTest,
                          public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ProcedureRuleTest, ReportsTheTextAndAnswersTheFailureValue) {
  const RuleCase& c = GetParam();
  const int32_t result = RunProcedure<int32_t>(0, [&]() -> int32_t {
    c.body();
    // Differs from the failure value, so a body that returned instead of throwing would be
    // noticed.
    return 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(pdfhost::ReportedErrors(), std::vector<std::string>{c.reported});
}

INSTANTIATE_TEST_SUITE_P(EachKind, ProcedureRuleTest,
                         ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                           // Becomes part of the test's name, so each case name must be unique and
                           // made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

class ProcedureRuleResultTest : public ComponentTest {};

TEST_F(ProcedureRuleResultTest, SuccessReportsNothingAndPassesTheResult) {
  KOBContainer failure = nullptr;
  int marker = 0;
  KOBContainer result = RunProcedure<KOBContainer>(
      failure, [&] { return reinterpret_cast<KOBContainer>(&marker); });
  EXPECT_EQ(result, reinterpret_cast<KOBContainer>(&marker));
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());
}

// The failure value is whatever the caller passes, not a fixed zero: here an error has to read as
// 1.
TEST_F(ProcedureRuleResultTest, FailureValueMayBeTrue) {
  const uint8_t dirty = RunProcedure<uint8_t>(1, []() -> uint8_t {
    KOB_T_NMT::ThrowPDFSettingsError(
        "FileMgmtUtil::GetTimeStamp Invalid searchHandle", 7);
  });
  EXPECT_EQ(dirty, 1);
  EXPECT_EQ(pdfhost::ReportedErrors(),
            std::vector<std::string>{
                "FileMgmtUtil::GetTimeStamp Invalid searchHandle"});
}

// Without a bound KOBReportError the report is dropped and the failure
// value is answered all the same.
class ProcedureRuleUnboundTest : public HostTest {};

// Runs on HostTest without an initialise, so there is no bound procedure to report through. The
// unchanged call count shows that the host was not reached.
TEST_F(ProcedureRuleUnboundTest, ReportIsDroppedBeforeBootstrap) {
  const std::uint64_t calls = pdfhost::CallCount();
  EXPECT_EQ(RunProcedure<int32_t>(-1, []() -> int32_t { throw 1; }), -1);
  EXPECT_EQ(pdfhost::CallCount(), calls);
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());
}

}  // namespace
