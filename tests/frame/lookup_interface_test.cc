// LookupInterface: methods asked from the last to the first, what the slots
// hold when one is missing, and when a missing method is an error.
#include "binding/lookup_interface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/errors.h"
#include "binding/exports.h"
#include "frame/frame_support.h"
#include "support/host_test.h"

namespace {

using KOB_T_NMT::CKOBError;
using KOB_T_NMT::LookupInterface;
using KOB_T_NMT::MethodName;

// The order is that of the slots: NewPOSNumber is slot 0, IsPOSNumber slot 1 and Get slot 2.
constexpr MethodName kNumberMethods[] = {
    POS_NUMBER_INTERFACE_METHODS(PDFSETTINGS_METHOD_NAME)};
constexpr std::size_t kCount = std::size(kNumberMethods);

// A marker that is neither null nor one of the host's procedures. It lets the tests tell a slot
// that was not written from one into which null was stored.
void Unset() {}
const KOBProc kUnset = &Unset;

struct Slots {
  // The three initialisers match the three methods of the list. With a fourth method the added
  // slot would start as null and not as the marker, so extend both together.
  KOBProc slots[kCount] = {kUnset, kUnset, kUnset};
};

// The expected pointer, asked of the host directly. This goes through the logging lookup function
// as well, so the tests compare the log before they call it.
KOBProc HostProc(const MethodName& m) {
  return pdfhost::Lookup()("POSNumberInterface", m.method, m.typeName);
}

class LookupInterfaceTest : public HostTest {};

TEST_F(LookupInterfaceTest, FillsEverySlotAskingFromTheLast) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  pdfhost::ClearLookupLog();
  Slots table;
  EXPECT_TRUE(LookupInterface(kNumberMethods, kCount, "POSNumberInterface",
                              table.slots));
  EXPECT_EQ(LookedUp("POSNumberInterface"),
            (std::vector<std::string>{"Get", "IsPOSNumber", "NewPOSNumber"}));
  for (std::size_t i = 0; i < kCount; ++i) {
    EXPECT_EQ(table.slots[i], HostProc(kNumberMethods[i])) << i;
  }
  PDFSettingsTerminate();
}

// Before a bootstrap completed, a missing method is a plain failure: the
// missing slot and those after it hold what was just stored, those before
// it keep their old values.
TEST_F(LookupInterfaceTest, MissingMethodBeforeBootstrapCompletedFails) {
  // The memory interface is the last of the core interfaces. Failing there leaves the lookup
  // function in place while the bootstrap does not count as completed, which is the state this
  // test needs.
  pdfhost::MissProcedure("KOBMemoryInterface", "GetBlockSize");
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);
  pdfhost::MissProcedure("POSNumberInterface", "IsPOSNumber");
  pdfhost::ClearLookupLog();

  Slots table;
  EXPECT_FALSE(LookupInterface(kNumberMethods, kCount, "POSNumberInterface",
                               table.slots));
  // The loop stops at the missing method, so NewPOSNumber is not asked for.
  EXPECT_EQ(LookedUp("POSNumberInterface"),
            (std::vector<std::string>{"Get", "IsPOSNumber"}));
  EXPECT_EQ(table.slots[2], HostProc(kNumberMethods[2]));
  EXPECT_EQ(table.slots[1], nullptr);
  EXPECT_EQ(table.slots[0], kUnset);
  PDFSettingsTerminate();
}

TEST_F(LookupInterfaceTest, MissingMethodAfterBootstrapRaisesBeforeStoring) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  pdfhost::MissProcedure("POSNumberInterface", "IsPOSNumber");

  Slots table;
  try {
    // Slot 2 is filled first; then the lookup for slot 1 finds nothing and the call raises.
    LookupInterface(kNumberMethods, kCount, "POSNumberInterface", table.slots);
    ADD_FAILURE() << "no exception";
  } catch (const CKOBError& e) {
    EXPECT_STREQ(e.what(), "");
    EXPECT_TRUE(e.Is("KOB", 0));
  }
  EXPECT_EQ(table.slots[2], HostProc(kNumberMethods[2]));
  // Unlike before a completed bootstrap, null is not stored: the exception leaves the slot with
  // its old value. The table is still half filled, with slot 2 new and slots 1 and 0 old, so it
  // must not be used after the exception.
  EXPECT_EQ(table.slots[1], kUnset);
  EXPECT_EQ(table.slots[0], kUnset);
  PDFSettingsTerminate();
}

TEST_F(LookupInterfaceTest, WithoutLookupFunctionFailsWithoutAHostCall) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  PDFSettingsTerminate();
  const std::uint64_t calls = pdfhost::CallCount();

  Slots table;
  EXPECT_FALSE(LookupInterface(kNumberMethods, kCount, "POSNumberInterface",
                               table.slots));
  EXPECT_EQ(pdfhost::CallCount(), calls);
  // With no lookup function the first step, which is for the last slot, stores null and ends the
  // call. Slot 1 keeps the marker, so a failed call can still change the caller's table.
  EXPECT_EQ(table.slots[2], nullptr);
  EXPECT_EQ(table.slots[1], kUnset);
}

}  // namespace
