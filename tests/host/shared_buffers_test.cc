/*
 * Checks who owns the bytes behind a shared buffer. Without bytes from the caller the host
 * supplies zeroed ones, with bytes and a free procedure the buffer takes them over, and with bytes
 * alone it makes a copy. RecordingFree notes its arguments in the list behind FreeCalls(), so a
 * test can tell when the last Release gave the bytes back and with which context.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

struct FreeCall {
  void* bytes;
  void* context;
};

std::vector<FreeCall>& FreeCalls() {
  static std::vector<FreeCall> calls;
  return calls;
}

void RecordingFree(void* bytes, void* context) {
  FreeCalls().push_back({bytes, context});
  std::free(bytes);
}

class SharedBuffersTest : public HostTest {
 protected:
  // The list is static and outlives a test, so it is emptied before the next test counts its
  // calls.
  void SetUp() override { FreeCalls().clear(); }

  pdfhost::SharedBuffProcs buffers;
};

TEST_F(SharedBuffersTest, HostBytesAreZeroedForAnySize) {
  for (std::size_t size : {0, 1, 100}) {
    SCOPED_TRACE(size);
    KOBSharedBuffer buffer =
        buffers.NewBuffer(size, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffers.GetSize(buffer), size);
    auto* bytes = static_cast<unsigned char*>(buffers.GetBuffer(buffer));
    ASSERT_NE(bytes, nullptr);
    for (std::size_t i = 0; i < size; ++i) EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(pdfhost::Live().buffers, 1u);
    buffers.Release(buffer);
  }
}

TEST_F(SharedBuffersTest, CallerBytesAreFreedOnceWhenTheLastReferenceGoes) {
  void* bytes = std::malloc(4);
  int context = 0;
  KOBSharedBuffer buffer =
      buffers.NewBuffer(4, bytes, RecordingFree, &context, 0);
  EXPECT_EQ(buffers.GetBuffer(buffer), bytes);
  // AddRef returns the same handle and raises the references from one to two, so it takes two
  // Releases to reach the free procedure.
  EXPECT_EQ(buffers.AddRef(buffer), buffer);
  buffers.Release(buffer);
  EXPECT_TRUE(FreeCalls().empty());
  buffers.Release(buffer);
  ASSERT_EQ(FreeCalls().size(), 1u);
  EXPECT_EQ(FreeCalls()[0].bytes, bytes);
  EXPECT_EQ(FreeCalls()[0].context, &context);
  EXPECT_EQ(pdfhost::Live().buffers, 0u);
}

TEST_F(SharedBuffersTest, CallerBytesWithoutFreeProcedureAreCopied) {
  char text[] = "C:/Settings/Standard.joboptions";
  KOBSharedBuffer buffer =
      buffers.NewBuffer(sizeof text, text, nullptr, nullptr, 0);
  // A different address proves the copy. sizeof text includes the closing zero, so the copy can be
  // compared as a C string.
  ASSERT_NE(buffers.GetBuffer(buffer), text);
  EXPECT_STREQ(static_cast<char*>(buffers.GetBuffer(buffer)), text);
  buffers.Release(buffer);
}

TEST_F(SharedBuffersTest, FailedNewBufferLeavesTheBytesToTheCaller) {
  void* bytes = std::malloc(8);
  pdfhost::FailNth(pdfhost::Resource::Buffer, 1);
  EXPECT_EQ(buffers.NewBuffer(8, bytes, RecordingFree, nullptr, 0), nullptr);
  EXPECT_TRUE(FreeCalls().empty());
  EXPECT_EQ(pdfhost::Live().buffers, 0u);
  std::free(bytes);
}

TEST_F(SharedBuffersTest, ReleaseOfAGoneBufferIsMisuse) {
  KOBSharedBuffer buffer = buffers.NewBuffer(1, nullptr, nullptr, nullptr, 0);
  buffers.Release(buffer);
  buffers.Release(buffer);
  EXPECT_EQ(buffers.AddRef(buffer), nullptr);
  EXPECT_EQ(buffers.GetBuffer(buffer), nullptr);
  EXPECT_EQ(buffers.GetSize(buffer), 0u);
  // Four calls use the gone handle, yet two misuses are recorded, so not every refused call adds
  // an entry.
  EXPECT_EQ(pdfhost::Misuses().size(), 2u);
  pdfhost::ClearMisuses();
}

}  // namespace
