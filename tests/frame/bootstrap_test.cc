// The bootstrap: what PDFSettingsInitialize asks of the host, in which
// order, and every way in which it fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/exports.h"
#include "binding/interface_tables.h"
#include "binding/static_objects.h"
#include "frame/frame_support.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

using KOB_T_NMT::HeldCoreError;

// The order is part of the expectation: this list is compared as a whole with the lookup log, so
// swapping two names fails the tests even if all five are asked. It also feeds the parameterised
// suite below, so a name added here becomes a missing-procedure case as well.
const std::vector<std::string> kBrokerProcs = {
    "KOBRegisterProcAddress", "KOBReportError", "KOBUnregisterInterface",
    "KOBGetUnregisterCountAddr", "KOBIsMultiThreaded"};

// Listed in the order in which initialisation looks them up. The index is shared with
// kCoreMethods, which the first test reads with the same i and no bounds check, so a change to one
// list needs the same change at the same position in the other.
const std::vector<std::string> kCoreInterfaces = {
    "KOBContainerInterface", "KOBErrorInterface", "KOBStringInterface",
    "KOBMemoryInterface"};

// The order in which terminate is expected to unregister, compared as a whole with the host's
// unregister log.
const std::vector<std::string> kUnregistered = {"PDFSettingsStatics",
                                                "PDFSettingsInterface",
                                                "PDFSettingsVirtualInterface"};

// Each list macro applies this to its (method, type) pairs. The type is dropped and the method
// becomes a string literal with a trailing comma, so the expanded list can stand directly inside
// the braces of an initialiser.
#define METHOD_NAME(method, type) #method,
const std::vector<std::vector<std::string>> kCoreMethods = {
    {KOB_CONTAINER_INTERFACE_METHODS(METHOD_NAME)},
    {KOB_ERROR_INTERFACE_METHODS(METHOD_NAME)},
    {KOB_STRING_INTERFACE_METHODS(METHOD_NAME)},
    {KOB_MEMORY_INTERFACE_METHODS(METHOD_NAME)}};
#undef METHOD_NAME

// The two reverse iterators select the range constructor of vector, so {"a", "b", "c"} comes back
// as {"c", "b", "a"}. The caller's list is untouched because the parameter is a copy.
std::vector<std::string> Reversed(std::vector<std::string> names) {
  return {names.rbegin(), names.rend()};
}

// The first list is taken by value and extended in place, so the constants passed as the second
// argument stay as they are.
std::vector<std::string> Concat(std::vector<std::string> a,
                                const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class BootstrapTest : public HostTest {};

TEST_F(BootstrapTest, AsksBrokerFirstThenCoreMethodsLastToFirst) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);

  // InterfacesLookedUp folds a run of asks for one name into one entry, so exactly five entries
  // are expected here: the broker and the four core interfaces. Going back to the broker after a
  // core interface would add a sixth and fail.
  EXPECT_EQ(InterfacesLookedUp(), Concat({"KOB"}, kCoreInterfaces));
  EXPECT_EQ(LookedUp("KOB"), kBrokerProcs);
  for (std::size_t i = 0; i < kCoreInterfaces.size(); ++i) {
    // The method lists are in table order while the lookups run from the last slot to the first,
    // hence the reversal. The broker's procedures above are compared without it.
    EXPECT_EQ(LookedUp(kCoreInterfaces[i]), Reversed(kCoreMethods[i]))
        << kCoreInterfaces[i];
  }
  for (const pdfhost::LookupRecord& record : pdfhost::LookupLog()) {
    // For a broker procedure the type name handed to the lookup function is the procedure name
    // itself. Interface methods have separate type names in their lists, so they are left out of
    // this check.
    if (record.component == "KOB") {
      EXPECT_EQ(record.typeName, record.name);
    }
    EXPECT_TRUE(record.found) << record.component << " " << record.name;
  }
  PDFSettingsTerminate();
}

TEST_F(BootstrapTest, TakesBothCoreErrorsAndTheContainerOffset) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  // This gives the test its own way to the container procedures, so that the offset the binding
  // stored is compared with a fresh answer from the host.
  pdfhost::ContainerProcs host;
  EXPECT_EQ(KOB_T_NMT::PrimaryInstanceOffset(),
            host.GetOffsetToPrimaryInstance());
  EXPECT_TRUE(HeldCoreError(0).Is("KOB", 0)) << HeldCoreError(0).Component();
  EXPECT_TRUE(HeldCoreError(1).Is("MUR", 1)) << HeldCoreError(1).Component();
  // Exactly two error objects are alive after a successful start, one for each held slot. The
  // error counts in the other tests build on this base.
  EXPECT_EQ(pdfhost::Live().errors, 2u);

  PDFSettingsTerminate();
  EXPECT_EQ(HeldCoreError(0).Handle(), nullptr);
  EXPECT_EQ(HeldCoreError(1).Handle(), nullptr);
}

// Every broker procedure must exist, KOBIsMultiThreaded too although its
// answer is never asked for; all five are asked before any answer counts.
class MissingBrokerProcTest
    : public HostTest,
      public ::testing::WithParamInterface<std::string> {};

TEST_P(MissingBrokerProcTest, FailsAfterAskingAllFive) {
  pdfhost::MissProcedure("KOB", GetParam());
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);
  // A gap in the broker's procedures ends initialisation before the first core interface is asked
  // for.
  EXPECT_EQ(InterfacesLookedUp(), std::vector<std::string>{"KOB"});
  // The log records failed lookups too, so the full list is expected even though one of the five
  // was not found.
  EXPECT_EQ(LookedUp("KOB"), kBrokerProcs);

  // Terminate is called after a failed initialisation as well, and the unregister log checked next
  // is the result of that call.
  PDFSettingsTerminate();
  // Terminate unregisters through the broker only when it was found.
  EXPECT_EQ(pdfhost::UnregisterLog(), GetParam() == "KOBUnregisterInterface"
                                          ? std::vector<std::string>{}
                                          : kUnregistered);
}

INSTANTIATE_TEST_SUITE_P(EachOfFive, MissingBrokerProcTest,
                         ::testing::ValuesIn(kBrokerProcs));

// One case: the interface and the method of it that the host pretends not to have.
struct MissingMethod {
  const char* interfaceName;
  const char* method;
};

// googletest finds this overload by argument type and uses it in failure messages, so that a case
// reads "KOBErrorInterface.Release" and not as raw bytes.
void PrintTo(const MissingMethod& m, std::ostream* os) {
  *os << m.interfaceName << "." << m.method;
}

// A core table is complete only with every method of its list, also those
// the component never calls.
class MissingCoreMethodTest
    : public HostTest,
      public ::testing::WithParamInterface<MissingMethod> {};

TEST_P(MissingCoreMethodTest, FailsAndStopsAtTheMissingMethod) {
  const MissingMethod missing = GetParam();
  pdfhost::MissProcedure(missing.interfaceName, missing.method);
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);

  // The left side is a std::string, so the C string of the case is compared by content and not by
  // address.
  EXPECT_EQ(InterfacesLookedUp().back(), missing.interfaceName);
  const std::vector<std::string> asked = LookedUp(missing.interfaceName);
  ASSERT_FALSE(asked.empty());
  // Methods are asked one by one, so the missing one being the last name in the log shows that the
  // lookup stopped there.
  EXPECT_EQ(asked.back(), missing.method);
  EXPECT_EQ(pdfhost::ReportedErrors(), std::vector<std::string>{});

  PDFSettingsTerminate();
  // All three names are unregistered although initialisation failed, because the broker itself was
  // complete.
  EXPECT_EQ(pdfhost::UnregisterLog(), kUnregistered);
}

// The cases cover all four core interfaces, so the stop is checked at each stage of the bootstrap.
INSTANTIATE_TEST_SUITE_P(
    NeverCalledAndCalled, MissingCoreMethodTest,
    ::testing::Values(MissingMethod{"KOBContainerInterface",
                                    "GetOffsetToPrimaryInstance"},
                      MissingMethod{"KOBContainerInterface", "Release"},
                      MissingMethod{"KOBContainerInterface", "NewContainer"},
                      MissingMethod{"KOBErrorInterface", "GetErrorInfo"},
                      MissingMethod{"KOBErrorInterface", "Release"},
                      MissingMethod{"KOBErrorInterface", "NewError"},
                      MissingMethod{"KOBStringInterface", "AddRef"},
                      MissingMethod{"KOBStringInterface", "NewStringAtom"},
                      MissingMethod{"KOBMemoryInterface", "GetBlockSize"},
                      MissingMethod{"KOBMemoryInterface", "Realloc"},
                      MissingMethod{"KOBMemoryInterface", "Alloc"}));

TEST_F(BootstrapTest, NullLookupFailsWithoutAskingAnything) {
  EXPECT_EQ(PDFSettingsInitialize(nullptr), 0);
  EXPECT_TRUE(pdfhost::LookupLog().empty());
  PDFSettingsTerminate();

  // The matching terminate cleaned up: the next first call binds.
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  // The log was empty after the null call, so these five names come from the second call alone,
  // which starts again from the broker.
  EXPECT_EQ(LookedUp("KOB"), kBrokerProcs);
  PDFSettingsTerminate();
}

TEST_F(BootstrapTest, MissingCoreErrorZeroFailsAndCoreErrorOneIsGivenBack) {
  pdfhost::SetCoreErrorZeroMissing(true);
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);
  // The error interface is second among the core interfaces, so the string and memory interfaces
  // are not reached.
  EXPECT_EQ(InterfacesLookedUp().back(), "KOBErrorInterface");
  EXPECT_EQ(HeldCoreError(0).Handle(), nullptr);
  // Slot 1 is filled although slot 0 stayed null. The failed start therefore leaves one live
  // reference behind, which terminate has to give back.
  EXPECT_NE(HeldCoreError(1).Handle(), nullptr);
  EXPECT_EQ(pdfhost::Live().errors, 1u);

  PDFSettingsTerminate();
  EXPECT_EQ(HeldCoreError(1).Handle(), nullptr);
}

// A lookup function like the host's, except that the broker hands out no
// unregister-count address.
int32_t* NoCountAddress() { return nullptr; }

// Every other name goes on to the host's own function and so still appears in the lookup log. This
// differs from a missing procedure: here the lookup succeeds and it is the call of the procedure
// that yields null.
KOBProc LookupWithoutCountAddress(const char* component, const char* name,
                                  const char* typeName) {
  // The conversion to std::string makes this a comparison of text; == on two char pointers would
  // compare addresses.
  if (std::string(name) == "KOBGetUnregisterCountAddr") {
    return reinterpret_cast<KOBProc>(&NoCountAddress);
  }
  return pdfhost::Lookup()(component, name, typeName);
}

TEST_F(BootstrapTest, BrokerWithoutUnregisterCountAddressFails) {
  EXPECT_EQ(PDFSettingsInitialize(&LookupWithoutCountAddress), 0);
  EXPECT_EQ(InterfacesLookedUp(), std::vector<std::string>{"KOB"});
  // With no address to read, the count reads as 0 and no null pointer is followed.
  EXPECT_EQ(KOB_T_NMT::CurrentUnregisterCount(), 0);
  PDFSettingsTerminate();
}

}  // namespace
