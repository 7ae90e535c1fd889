/*
 * Makes single allocations fail through FailNth and checks that the chosen one fails and its
 * neighbours do not, for each resource and for Any. Allocations gives a table of attempts, each of
 * which makes one object, gives it back and reports success, so a test can count in attempts. The
 * attempts capture the fixture, and the container ones use typeName, so that atom must be alive
 * when they run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

using pdfhost::Resource;

// Exactly one allocation of a resource through the host's own procedures;
// answers whether it succeeded, giving back what it made.
struct Allocation {
  const char* what;
  Resource resource;
  // A second counted allocation inside an attempt would shift the later ones, and the planned
  // failure would hit the wrong entry when counting under Any.
  std::function<bool()> attempt;
};

class FaultInjectionTest : public HostTest {
 protected:
  // Made here and not inside an attempt, because a string atom is an allocation too and would
  // count under Any.
  void SetUp() override { typeName = atoms.NewStringAtom("T"); }
  // The atom goes back first, so it is no longer alive when the base class tears down.
  void TearDown() override {
    atoms.DeleteStringAtom(typeName);
    HostTest::TearDown();
  }

  std::vector<Allocation> Allocations() {
    return {
        {"Alloc", Resource::Alloc,
         [this] {
           void* block = memory.Alloc(8);
           // When the allocation was made to fail, block is null and is passed on as it is. The
           // other attempts hand over their null results in the same way.
           memory.Free(block);
           return block != nullptr;
         }},
        {"Realloc", Resource::Alloc,
         [this] {
           void* block = memory.Realloc(nullptr, 8);
           memory.Free(block);
           return block != nullptr;
         }},
        {"NewStringAtom", Resource::StringAtom,
         [this] {
           KOBStringAtom atom = atoms.NewStringAtom("a");
           atoms.DeleteStringAtom(atom);
           return atom != nullptr;
         }},
        {"NewBuffer", Resource::Buffer,
         [this] {
           KOBSharedBuffer buffer =
               buffers.NewBuffer(4, nullptr, nullptr, nullptr, 0);
           buffers.Release(buffer);
           return buffer != nullptr;
         }},
        {"NewFullContainer", Resource::Container,
         [this] {
           KOBContainer container = nullptr;
           KOBError error = containers.NewFullContainer(
               &container, nullptr, typeName, nullptr, nullptr, 0, 0, 0);
           // One of the two is null: the error after success, the container after failure. Both
           // can be released without a branch.
           errors.Release(error);
           containers.Release(container);
           return error == nullptr;
         }},
        {"NewContainer", Resource::Container,
         [this] {
           KOBContainer container = nullptr;
           KOBError error =
               containers.NewContainer(&container, nullptr, typeName, nullptr);
           errors.Release(error);
           containers.Release(container);
           return error == nullptr;
         }},
        {"NewError", Resource::Error,
         [this] {
           KOBError error = errors.NewError("m", "c", 0, nullptr, nullptr);
           errors.Release(error);
           return error != nullptr;
         }},
        {"NewPositionableMemoryStream", Resource::Stream,
         [this] {
           KOBStream stream = nullptr;
           KOBError error = factory.NewPositionableMemoryStream(&stream);
           errors.Release(error);
           // The stream is handled as a container: AddRef takes the reference that Release gives
           // back. After a failure the stream is null, AddRef answers null and Release ignores it.
           containers.Release(containers.AddRef(stream));
           return error == nullptr;
         }},
    };
  }

  pdfhost::MemoryProcs memory;
  pdfhost::StringProcs atoms;
  pdfhost::SharedBuffProcs buffers;
  pdfhost::ContainerProcs containers;
  pdfhost::ErrorProcs errors;
  pdfhost::StreamFactoryProcs factory;
  KOBStringAtom typeName = nullptr;
};

TEST_F(FaultInjectionTest, OnlyTheNthAllocationOfTheResourceFails) {
  for (const Allocation& a : Allocations()) {
    SCOPED_TRACE(a.what);
    std::uint64_t before = pdfhost::AllocationCount(a.resource);
    // Counting starts at this call, so with 2 the attempts go true, false, true: the fault strikes
    // once and is then used up. The failed attempt is counted too, hence before + 3.
    pdfhost::FailNth(a.resource, 2);
    EXPECT_TRUE(a.attempt());
    EXPECT_FALSE(a.attempt());
    EXPECT_TRUE(a.attempt());
    EXPECT_EQ(pdfhost::AllocationCount(a.resource), before + 3);
  }
}

TEST_F(FaultInjectionTest, AnyCountsEveryResource) {
  std::vector<Allocation> allocations = Allocations();
  std::uint64_t before = pdfhost::AllocationCount(Resource::Any);
  for (const Allocation& a : allocations) EXPECT_TRUE(a.attempt()) << a.what;
  // Eight attempts must add exactly 8, which also shows that none of them allocates more than
  // once.
  EXPECT_EQ(pdfhost::AllocationCount(Resource::Any),
            before + allocations.size());

  for (std::size_t n = 1; n <= allocations.size(); ++n) {
    SCOPED_TRACE(allocations[n - 1].what);
    pdfhost::FailNth(Resource::Any, n);
    for (std::size_t i = 0; i < allocations.size(); ++i) {
      // n counts from 1 and i from 0. For n = 3 the attempt at i = 2, NewStringAtom, fails and the
      // other seven succeed. Each round calls FailNth again, so its count starts over.
      EXPECT_EQ(allocations[i].attempt(), i + 1 != n) << i;
    }
  }
}

TEST_F(FaultInjectionTest, ZeroClearsTheFault) {
  pdfhost::FailNth(Resource::Alloc, 1);
  // No allocation comes between the two calls, so a fault left in place would strike the attempt
  // below.
  pdfhost::FailNth(Resource::Alloc, 0);
  EXPECT_TRUE(Allocations()[0].attempt());
}

TEST_F(FaultInjectionTest, ResetClearsFaultsAndCounts) {
  Allocations()[0].attempt();
  pdfhost::FailNth(Resource::Alloc, 1);
  pdfhost::Reset();
  // TearDown deletes this atom, and it must find null there instead of a handle that died in the
  // reset.
  typeName = nullptr;  // gone with the reset
  EXPECT_EQ(pdfhost::AllocationCount(Resource::Alloc), 0u);
  // Entry 0 is the plain Alloc, which does not need typeName.
  EXPECT_TRUE(Allocations()[0].attempt());
}

}  // namespace
