/*
 * Checks the life of a host container: creation, reference count, destroy callback, and the
 * answers for handles that are dead, null or never were containers. Make plays the component and
 * gives a container at count 1 around a Tracked, whose counter shows how often destroy ran, while
 * Read and Refs look at the container's own memory and count. A Tracked must outlive its
 * container, because destroy writes into it. Tests that provoke misuse clear the record before
 * they end.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

// An instance that counts its destroy calls and may act on the first one.
struct Tracked {
  int destroyed = 0;
  std::function<void()> onDestroy;
};

void DestroyTracked(void* instance) {
  auto* tracked = static_cast<Tracked*>(instance);
  // A container can be made around no instance, as Make(nullptr, ...) does, so null is accepted
  // here.
  if (tracked == nullptr) return;
  // Counted before the callback runs, so the number is right even when onDestroy throws.
  ++tracked->destroyed;
  if (tracked->onDestroy) tracked->onDestroy();
}

// Three consecutive pointers found inside a container, in the order Read copies them. The texts
// are borrowed, and the tests compare their addresses rather than their characters.
struct Primary {
  const char* typeNameText;
  const char* signatureText;
  void* instance;
};

class ContainersTest : public HostTest {
 protected:
  // A container made as a component makes one: its atoms deleted right after.
  KOBContainer Make(Tracked* tracked,
                    const char* typeName = "PDFSettingsImpl") {
    KOBStringAtom type = atoms.NewStringAtom(typeName);
    KOBStringAtom interface = atoms.NewStringAtom("PDFSettingsInterface");
    KOBContainer container = nullptr;
    KOBError error = containers.NewFullContainer(
        &container, tracked, type, DestroyTracked, interface, 0, 0, 0);
    // The atoms go back before the error is looked at, so they are returned even when the creation
    // failed.
    atoms.DeleteStringAtom(type);
    atoms.DeleteStringAtom(interface);
    EXPECT_EQ(error, nullptr);
    return container;
  }

  // Copies each pointer with memcpy, so no Primary object has to exist at that address. With
  // 8-byte pointers the fields lie 0, 8 and 16 bytes after the base.
  Primary Read(KOBContainer container) {
    Primary primary;
    const char* base = reinterpret_cast<const char*>(container) +
                       containers.GetOffsetToPrimaryInstance();
    std::memcpy(&primary.typeNameText, base, sizeof(void*));
    std::memcpy(&primary.signatureText, base + sizeof(void*), sizeof(void*));
    std::memcpy(&primary.instance, base + 2 * sizeof(void*), sizeof(void*));
    return primary;
  }

  // Reads through the address the host gives, so the container must be alive. For a pointer that
  // is no container that address is null.
  std::int32_t Refs(KOBContainer container) {
    return *containers.DebugGetRefCountAddr(container);
  }

  // Expects an error object from a call, and gives it back.
  void ExpectError(KOBError error) {
    EXPECT_NE(error, nullptr);
    errors.Release(error);
  }

  pdfhost::ContainerProcs containers;
  pdfhost::StringProcs atoms;
  pdfhost::ErrorProcs errors;
};

TEST_F(ContainersTest, PrimaryBlockHoldsAtomTextsAndInstance) {
  EXPECT_NE(containers.GetOffsetToPrimaryInstance(), 0);
  Tracked tracked;
  KOBContainer container = Make(&tracked);
  Primary primary = Read(container);

  // The caller's atoms are gone; the texts are still the interned ones.
  KOBStringAtom type = atoms.NewStringAtom("PDFSettingsImpl");
  // This compares addresses. A new atom of the same text must lead to the very characters the
  // container already points to.
  EXPECT_EQ(primary.typeNameText, atoms.GetCString(type));
  EXPECT_EQ(primary.signatureText,
            atoms.GetCString(containers.GetSignature(container)));
  EXPECT_EQ(primary.instance, &tracked);
  atoms.DeleteStringAtom(type);

  containers.Release(container);
  EXPECT_EQ(tracked.destroyed, 1);
}

TEST_F(ContainersTest, ContainersOfOneTypeShareTheirSignatureText) {
  Tracked a, b, c;
  KOBContainer first = Make(&a);
  KOBContainer second = Make(&b);
  KOBContainer other = Make(&c, "OtherImpl");
  // All three containers were made with the same interface name, so the type name alone makes the
  // difference: equal types share one address, another type gets its own.
  EXPECT_EQ(Read(first).signatureText, Read(second).signatureText);
  EXPECT_NE(Read(first).signatureText, Read(other).signatureText);
  EXPECT_EQ(pdfhost::Live().containersByType.at("PDFSettingsImpl"), 2u);
  EXPECT_EQ(pdfhost::Live().containersByType.at("OtherImpl"), 1u);
  for (KOBContainer container : {first, second, other}) {
    containers.Release(container);
  }
}

TEST_F(ContainersTest, DestroyRunsOnceWhenTheLastReferenceGoes) {
  Tracked tracked;
  KOBContainer container = Make(&tracked);
  // The count goes 1, 2, 1, 0, and destroy runs at the last step only.
  EXPECT_EQ(Refs(container), 1);
  EXPECT_EQ(containers.AddRef(container), container);
  EXPECT_EQ(Refs(container), 2);
  containers.Release(container);
  EXPECT_EQ(tracked.destroyed, 0);
  containers.Release(container);
  EXPECT_EQ(tracked.destroyed, 1);
  EXPECT_EQ(pdfhost::Live().containers, 0u);
}

TEST_F(ContainersTest, ReleasedContainerIsDetected) {
  Tracked tracked;
  KOBContainer container = Make(&tracked);
  containers.Release(container);
  // AddRef and NGetInstance refuse a dead handle without recording a misuse. The second Release
  // further down is what records one.
  EXPECT_EQ(containers.AddRef(container), nullptr);
  // Starts as a valid pointer, so the null found afterwards must have been written by the call.
  void* instance = &tracked;
  KOBStringAtom type = atoms.NewStringAtom("PDFSettingsImpl");
  ExpectError(containers.NGetInstance(&instance, container, type));
  EXPECT_EQ(instance, nullptr);
  atoms.DeleteStringAtom(type);
  EXPECT_TRUE(pdfhost::Misuses().empty());

  containers.Release(container);
  EXPECT_EQ(tracked.destroyed, 1);
  ASSERT_EQ(pdfhost::Misuses().size(), 1u);
  EXPECT_EQ(pdfhost::Misuses()[0], "Release of a container not alive");
  pdfhost::ClearMisuses();
}

// Released slots are reused oldest first, so a handle kept after release
// stays dead while other containers come and go.
TEST_F(ContainersTest, AReleasedHandleStaysDeadWhileOthersComeAndGo) {
  Tracked tracked;
  KOBContainer released = Make(&tracked);
  containers.Release(released);
  // Sized once and never grown, because the containers keep the addresses of its elements.
  std::vector<Tracked> others(500);
  for (Tracked& other : others) containers.Release(Make(&other));
  // The first container around others[0] is already gone, so the element can serve again. This one
  // stays alive while the old handle is tried.
  KOBContainer held = Make(&others[0]);

  EXPECT_EQ(containers.AddRef(released), nullptr);
  EXPECT_EQ(containers.GetSignature(released), nullptr);
  containers.Release(released);
  EXPECT_EQ(tracked.destroyed, 1);
  ASSERT_EQ(pdfhost::Misuses().size(), 1u);
  EXPECT_EQ(pdfhost::Misuses()[0], "Release of a container not alive");
  pdfhost::ClearMisuses();
  containers.Release(held);
}

// A pointer into a live container, or just before it, is no container: it
// is refused without being read as one.
TEST_F(ContainersTest, PointersIntoAContainerAreNoContainers) {
  Tracked tracked;
  KOBContainer container = Make(&tracked);
  // Aligned and unaligned offsets on both sides of the handle; 0 is left out because that is the
  // container itself. Of the four calls made per offset only Release records a misuse, so seven
  // offsets give seven misuses.
  for (std::ptrdiff_t offset : {-8, -1, 1, 8, 16, 24, 64}) {
    SCOPED_TRACE(offset);
    auto* inside = reinterpret_cast<KOBContainer>(
        reinterpret_cast<char*>(container) + offset);
    EXPECT_EQ(containers.AddRef(inside), nullptr);
    EXPECT_EQ(containers.GetSignature(inside), nullptr);
    EXPECT_EQ(containers.DebugGetRefCountAddr(inside), nullptr);
    containers.Release(inside);
  }
  EXPECT_EQ(pdfhost::Misuses().size(), 7u);
  pdfhost::ClearMisuses();
  // Still 1, so none of the seven refused releases reached the real container.
  EXPECT_EQ(Refs(container), 1);
  EXPECT_EQ(tracked.destroyed, 0);
  containers.Release(container);
}

// Reset destroys every container left, however many there are, once each.
TEST_F(ContainersTest, ResetDestroysEveryContainerLeftOnce) {
  std::vector<Tracked> tracked(5000);
  // The handles are dropped here, which leaves Reset as the one thing that can end these
  // containers.
  for (Tracked& t : tracked) Make(&t);
  EXPECT_EQ(pdfhost::Live().containers, tracked.size());
  pdfhost::Reset();
  EXPECT_EQ(pdfhost::Live().containers, 0u);
  for (const Tracked& t : tracked) ASSERT_EQ(t.destroyed, 1);
}

TEST_F(ContainersTest, NullHandlesAreHarmless) {
  containers.Release(nullptr);
  containers.DecrementWithoutDelete(nullptr);
  EXPECT_EQ(containers.AddRef(nullptr), nullptr);
  EXPECT_EQ(containers.GetSignature(nullptr), nullptr);
  EXPECT_TRUE(pdfhost::Misuses().empty());
}

TEST_F(ContainersTest, DecrementWithoutDeleteReachesZeroWithoutDestroying) {
  Tracked tracked;
  KOBContainer container = Make(&tracked);
  // The count goes from 1 to 0 but the container stays alive, which is why its count can still be
  // read and the leak report lists it.
  containers.DecrementWithoutDelete(container);
  EXPECT_EQ(tracked.destroyed, 0);
  EXPECT_EQ(Refs(container), 0);
  EXPECT_EQ(pdfhost::LeakReport(), "containers: 1 (PDFSettingsImpl 1)\n");

  // Handed over at count 0, then taken and given back by the receiver.
  EXPECT_EQ(containers.AddRef(container), container);
  // AddRef brought the count from 0 back to 1, so this is an ordinary last release and it
  // destroys.
  containers.Release(container);
  EXPECT_EQ(tracked.destroyed, 1);
}

TEST_F(ContainersTest, CountsBelowZeroAreMisuse) {
  Tracked tracked;
  KOBContainer container = Make(&tracked);
  containers.DecrementWithoutDelete(container);
  // The first decrement goes from 1 to 0 and is allowed. This one finds 0, leaves it there and is
  // recorded. The Release that follows at count 0 is recorded too but still destroys, which makes
  // two misuses.
  containers.DecrementWithoutDelete(container);
  EXPECT_EQ(Refs(container), 0);
  EXPECT_EQ(tracked.destroyed, 0);
  containers.Release(container);
  EXPECT_EQ(tracked.destroyed, 1);
  EXPECT_EQ(pdfhost::Misuses().size(), 2u);
  pdfhost::ClearMisuses();
}

TEST_F(ContainersTest, DestroyMayCallBackIntoTheHost) {
  Tracked inner;
  Tracked outer;
  KOBContainer innerContainer = Make(&inner);
  KOBContainer outerContainer = Make(&outer);
  pdfhost::MemoryProcs memory;
  void* block = memory.Alloc(32);
  // The callback uses the local handles and the block by reference, so the outer container has to
  // be released before this scope ends. It then runs inside Release and calls the host again from
  // there.
  outer.onDestroy = [&] {
    // Its own handle is already gone; everything else still works.
    EXPECT_EQ(containers.AddRef(outerContainer), nullptr);
    containers.Release(innerContainer);
    memory.Free(block);
  };
  containers.Release(outerContainer);
  EXPECT_EQ(outer.destroyed, 1);
  EXPECT_EQ(inner.destroyed, 1);
}

TEST_F(ContainersTest, ExceptionFromDestroyPassesThroughAndTheContainerIsGone) {
  Tracked tracked;
  tracked.onDestroy = [] { throw std::runtime_error("from destroy"); };
  KOBContainer container = Make(&tracked);
  // The exception leaves through Release, yet no container is alive afterwards, so a caller that
  // catches it must not release the handle again.
  EXPECT_THROW(containers.Release(container), std::runtime_error);
  EXPECT_EQ(pdfhost::Live().containers, 0u);
}

TEST_F(ContainersTest, GetMethodOfAMissingMethodIsNullWithoutError) {
  Tracked tracked;
  KOBContainer container = Make(&tracked);
  KOBStringAtom name = atoms.NewStringAtom("Read");
  KOBStringAtom type = atoms.NewStringAtom("KOBSimpleStreamReadProc");
  // Any procedure that is not null will do. It is not called and only shows that GetMethod
  // overwrites the out value.
  KOBProc proc = reinterpret_cast<KOBProc>(&DestroyTracked);
  // A method the container does not have is a normal answer: no error and a null procedure. A dead
  // or null container is a failure and gives an error object, so callers have to check both
  // results.
  EXPECT_EQ(containers.GetMethod(&proc, container, name, type, 0), nullptr);
  EXPECT_EQ(proc, nullptr);

  containers.Release(container);
  proc = reinterpret_cast<KOBProc>(&DestroyTracked);
  ExpectError(containers.GetMethod(&proc, container, name, type, 0));
  EXPECT_EQ(proc, nullptr);
  ExpectError(containers.GetMethod(&proc, nullptr, name, type, 0));
  atoms.DeleteStringAtom(name);
  atoms.DeleteStringAtom(type);
}

TEST_F(ContainersTest, NGetInstanceNeverGivesNullWithoutAnError) {
  Tracked tracked;
  KOBContainer container = Make(&tracked);
  KOBContainer empty = Make(nullptr, "EmptyImpl");
  KOBStringAtom right = atoms.NewStringAtom("PDFSettingsImpl");
  KOBStringAtom wrong = atoms.NewStringAtom("POSDict");
  KOBStringAtom emptyType = atoms.NewStringAtom("EmptyImpl");

  void* instance = nullptr;
  EXPECT_EQ(containers.NGetInstance(&instance, container, right), nullptr);
  EXPECT_EQ(instance, &tracked);
  EXPECT_EQ(containers.GetInstance(container, right), &tracked);

  struct Case {
    const char* what;
    KOBContainer container;
    KOBStringAtom type;
  };
  // Each case breaks one condition: no container, a type other than the container's, or the right
  // type on a container whose instance is null. A caller that gets no error can therefore use the
  // instance without a null check.
  for (Case c : {Case{"null container", nullptr, right},
                 Case{"another type", container, wrong},
                 Case{"no instance", empty, emptyType}}) {
    SCOPED_TRACE(c.what);
    instance = &tracked;
    ExpectError(containers.NGetInstance(&instance, c.container, c.type));
    EXPECT_EQ(instance, nullptr);
  }
  // GetInstance has no error to return, so a wrong type shows as null alone.
  EXPECT_EQ(containers.GetInstance(container, wrong), nullptr);

  for (KOBStringAtom atom : {right, wrong, emptyType}) {
    atoms.DeleteStringAtom(atom);
  }
  containers.Release(container);
  containers.Release(empty);
}

TEST_F(ContainersTest, FailedNewFullContainerIsOutOfMemoryAndDestroysNothing) {
  Tracked tracked;
  KOBStringAtom type = atoms.NewStringAtom("PDFSettingsImpl");
  KOBContainer container = reinterpret_cast<KOBContainer>(&tracked);
  // Counting starts here and covers containers only, so the type atom made above does not use up
  // the fault.
  pdfhost::FailNth(pdfhost::Resource::Container, 1);
  KOBError error = containers.NewFullContainer(
      &container, &tracked, type, DestroyTracked, nullptr, 0, 0, 0);
  ASSERT_NE(error, nullptr);
  // Component MUR with number 1 is how the core error for lack of memory identifies itself.
  EXPECT_STREQ(atoms.GetCString(errors.GetComponent(error)), "MUR");
  EXPECT_EQ(errors.GetID(error), 1);
  EXPECT_EQ(container, nullptr);
  // After a failed creation the instance still belongs to the caller, since destroy was not run on
  // it.
  EXPECT_EQ(tracked.destroyed, 0);
  EXPECT_EQ(pdfhost::Live().containers, 0u);
  errors.Release(error);
  atoms.DeleteStringAtom(type);
}

}  // namespace
