// Objects of classes derived from CKOBClientBase live in broker memory.
#include "binding/client_base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>

#include "support/component_test.h"

namespace {

using KOB_T_NMT::CKOBClientBase;
using KOB_T_NMT::CKOBVirtualClientBase;

// Watches the host's block count around new and delete for classes derived from the two client
// bases. Plain stands for the plain base and can throw from its constructor, while Derived counts
// its constructions and destructions in two variables shared by the tests. Those variables keep
// their values between tests, so a test that reads one sets it to zero first.
struct Plain : CKOBClientBase {
  explicit Plain(bool fail) {
    if (fail) throw std::runtime_error("constructor failed");
  }
  int64_t payload[5] = {};
};

int constructed = 0;
int destroyed = 0;

struct Base : CKOBVirtualClientBase {};
struct Derived : Base {
  Derived() { ++constructed; }
  ~Derived() override { ++destroyed; }
  double payload[3] = {};
};

class ClientBaseTest : public ComponentTest {};

TEST_F(ClientBaseTest, NewTakesOneBrokerBlockAndDeleteGivesItBack) {
  const pdfhost::LiveCounts before = pdfhost::Live();
  Plain* object = new Plain(false);
  EXPECT_EQ(pdfhost::Live().blocks, before.blocks + 1);
  EXPECT_EQ(pdfhost::Live().bytes, before.bytes + sizeof(Plain));
  delete object;
  EXPECT_EQ(pdfhost::Live().blocks, before.blocks);
}

TEST_F(ClientBaseTest,
       ARefusedAllocationRaisesBadAllocationBeforeConstruction) {
  pdfhost::FailNth(pdfhost::Resource::Alloc, 1);
  constructed = 0;
  try {
    new Derived;
    FAIL() << "allocation succeeded";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "bad allocation");
  }
  EXPECT_EQ(constructed, 0);
}

TEST_F(ClientBaseTest, AConstructorThatThrowsGivesTheMemoryBack) {
  const std::size_t blocks = pdfhost::Live().blocks;
  // When a constructor throws, the language calls the matching operator delete, so no code here
  // frees the object.
  EXPECT_THROW(new Plain(true), std::runtime_error);
  EXPECT_EQ(pdfhost::Live().blocks, blocks);
}

TEST_F(ClientBaseTest, DeletingThroughTheVirtualBaseRunsTheDerivedDestructor) {
  destroyed = 0;
  const std::size_t blocks = pdfhost::Live().blocks;
  // The pointer type is Base, so reset reaches ~Derived only through the virtual destructor.
  std::unique_ptr<Base> object(new Derived);
  EXPECT_EQ(pdfhost::Live().blocks, blocks + 1);
  object.reset();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(pdfhost::Live().blocks, blocks);
}

TEST_F(ClientBaseTest, ArraysLiveInBrokerMemoryToo) {
  const std::size_t blocks = pdfhost::Live().blocks;
  destroyed = 0;
  Derived* array = new Derived[3];
  // One block serves all three elements, and delete[] still has to run three destructors before
  // giving it back.
  EXPECT_EQ(pdfhost::Live().blocks, blocks + 1);
  delete[] array;
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(pdfhost::Live().blocks, blocks);
}

}  // namespace
