// The do-nothing procedures in the core tables: in place from load, kept
// when a binding fails half-way, so that releasing a container or an error
// object never calls through an empty slot or into a host half bound.
#include "binding/placeholders.h"

#include <gtest/gtest.h>

#include "binding/errors.h"
#include "binding/exports.h"
#include "binding/host_calls.h"
#include "binding/interface_tables.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

using KOB_T_NMT::CoreContainer;
using KOB_T_NMT::CoreError;

class PlaceholdersTest : public HostTest {};

template <typename Table>
int NonNullSlots(const Table& table) {
  int count = 0;
  for (KOBProc slot : table.slots) count += slot != nullptr;
  return count;
}

TEST_F(PlaceholdersTest, LoadStateHoldsOnlyTheThreePlaceholders) {
  EXPECT_EQ(CoreContainer().Release(), &KOB_T_NMT::IgnoreContainerRelease);
  EXPECT_EQ(CoreError().AddRef(), &KOB_T_NMT::IgnoreErrorAddRef);
  EXPECT_EQ(CoreError().Release(), &KOB_T_NMT::IgnoreErrorRelease);
  EXPECT_EQ(NonNullSlots(CoreContainer()), 1);
  EXPECT_EQ(NonNullSlots(CoreError()), 2);
  EXPECT_EQ(NonNullSlots(KOB_T_NMT::CoreString()), 0);
  EXPECT_EQ(NonNullSlots(KOB_T_NMT::CoreMemory()), 0);
  EXPECT_EQ(NonNullSlots(KOB_T_NMT::SharedBuffTableAsBound()), 0);

  int marker = 0;
  KOBError error = reinterpret_cast<KOBError>(&marker);
  EXPECT_EQ(CoreError().AddRef()(error), error);
}

TEST_F(PlaceholdersTest, CallsBeforeBootstrapReachNothing) {
  const std::uint64_t calls = pdfhost::CallCount();
  int marker = 0;
  auto* fake = reinterpret_cast<KOBContainer>(&marker);
  EXPECT_EQ(KOB_T_NMT::HostAlloc(8), nullptr);
  KOB_T_NMT::HostFree(&marker);
  EXPECT_EQ(KOB_T_NMT::HostNewAtom("text"), nullptr);
  KOB_T_NMT::HostDeleteAtom(reinterpret_cast<KOBStringAtom>(&marker));
  EXPECT_EQ(KOB_T_NMT::HostAddRefContainer(fake), nullptr);
  KOB_T_NMT::HostReleaseContainer(fake);
  KOB_T_NMT::HostDecrementWithoutDelete(fake);
  KOB_T_NMT::HostReleaseBuffer(reinterpret_cast<KOBSharedBuffer>(&marker));
  {
    const KOB_T_NMT::CKOBError error(reinterpret_cast<KOBError>(&marker));
    const KOB_T_NMT::CKOBError copy(error);
    EXPECT_EQ(copy.Handle(), error.Handle());
  }
  EXPECT_EQ(pdfhost::CallCount(), calls);
}

// A lookup that fails at a Release method stores null in its slot; the
// placeholder comes back, so the holder of an error object taken from the
// host directly gives it back into nothing rather than through null.
TEST_F(PlaceholdersTest, FailedBindingKeepsTheErrorReleasePlaceholder) {
  const pdfhost::ErrorProcs host;
  pdfhost::MissProcedure("KOBErrorInterface", "Release");
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);
  EXPECT_EQ(CoreError().Release(), &KOB_T_NMT::IgnoreErrorRelease);
  EXPECT_EQ(CoreError().AddRef(), &KOB_T_NMT::IgnoreErrorAddRef);

  KOBError error = host.NewError("held", "KOB", 1, nullptr, nullptr);
  const std::uint64_t calls = pdfhost::CallCount();
  { const KOB_T_NMT::CKOBError holder(error); }
  EXPECT_EQ(pdfhost::CallCount(), calls);
  host.Release(error);
  PDFSettingsTerminate();
}

TEST_F(PlaceholdersTest, FailedBindingKeepsTheContainerReleasePlaceholder) {
  const pdfhost::ContainerProcs host;
  pdfhost::MissProcedure("KOBContainerInterface", "Release");
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);
  EXPECT_EQ(CoreContainer().Release(), &KOB_T_NMT::IgnoreContainerRelease);

  KOBStream stream = pdfhost::NewMemoryStream();
  const std::uint64_t calls = pdfhost::CallCount();
  KOB_T_NMT::HostReleaseContainer(stream);
  EXPECT_EQ(pdfhost::CallCount(), calls);
  host.Release(stream);
  PDFSettingsTerminate();
}

}  // namespace
