// Process detach, simulated in process: after it, releasing any host object
// the component holds calls nothing in the host, and what the binding held
// stays with the host.
#include "binding/detach.h"

#include <gtest/gtest.h>

#include <optional>

#include "binding/errors.h"
#include "binding/exports.h"
#include "binding/host_calls.h"
#include "binding/interface_tables.h"
#include "binding/method_tables.h"
#include "binding/register_procs.h"
#include "frame/frame_support.h"
#include "support/host_test.h"

namespace {

using KOB_T_NMT::CKOBError;

void Registered() {}

class DetachTest : public HostTest {};

TEST_F(DetachTest, ReleasesAfterDetachCallNothingAndAbandonedStaysBehind) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  UnregisterComponentRows();
  const KOB_T_NMT::RegistrationRow row = {"Registered", "TestRegisteredProc",
                                          &Registered};
  ASSERT_TRUE(KOB_T_NMT::RegisterProcs("PDFSettingsInterface", &row, 1));

  KOBContainer number = KOB_T_NMT::HostAddRefContainer(
      KOB_T_NMT::POSNumberInterface()->NewPOSNumber()(1.5));
  ASSERT_NE(number, nullptr);
  ASSERT_TRUE(KOB_T_NMT::GetPOSObjectMethods(number));
  KOBStringAtom atom = KOB_T_NMT::HostNewAtom("held by the test");
  std::optional<CKOBError> error(std::in_place, "held", "KOB", 3);
  KOBSharedBuffer buffer = KOB_T_NMT::SharedBuffInterface().NewBuffer()(
      16, nullptr, nullptr, nullptr, 0);
  void* block = KOB_T_NMT::HostAlloc(32);
  ASSERT_NE(atom, nullptr);
  ASSERT_NE(buffer, nullptr);
  ASSERT_NE(block, nullptr);
  const pdfhost::LiveCounts held = pdfhost::Live();

  const std::uint64_t calls = pdfhost::CallCount();
  KOB_T_NMT::ProcessDetach();
  KOB_T_NMT::HostReleaseContainer(number);
  KOB_T_NMT::HostDeleteAtom(atom);
  {
    const CKOBError copy(*error);
    EXPECT_EQ(copy.Handle(), error->Handle());
  }
  error.reset();
  KOB_T_NMT::HostReleaseBuffer(buffer);
  KOB_T_NMT::HostFree(block);
  EXPECT_EQ(pdfhost::CallCount(), calls);
  EXPECT_EQ(KOB_T_NMT::POSObjectCacheSize(), 0u);

  // Everything above is still alive in the host, with the core errors, the
  // cache entry and its signature atom, and the registered row.
  const pdfhost::LiveCounts left = pdfhost::Live();
  EXPECT_EQ(left.containers, held.containers);
  EXPECT_EQ(left.atoms, held.atoms);
  EXPECT_EQ(left.blocks, held.blocks);
  EXPECT_EQ(left.buffers, 1u);
  EXPECT_EQ(left.errors, 3u);
  EXPECT_EQ(left.containers, 1u);
  EXPECT_EQ(left.blocks, 2u);  // the test's block and the cache entry
  EXPECT_EQ(pdfhost::RegisteredRows().size(), 1u);
  pdfhost::Reset();
}

TEST_F(DetachTest, DetachWithoutBindingMakesNoCall) {
  const std::uint64_t calls = pdfhost::CallCount();
  KOB_T_NMT::ProcessDetach();
  KOB_T_NMT::ProcessDetach();
  EXPECT_EQ(pdfhost::CallCount(), calls);
}

}  // namespace
