/*
 * Creates atoms, memory blocks, containers, buffers and errors through the host's procedure
 * structs, leaves them alive or gives them back, and compares the host's report, live counts and
 * peaks with what must remain. The containers' destroy callback and the buffers' free function
 * both count their runs, so a test can tell that Reset ran them and how often. The free counter is
 * a global zeroed before each test, while destroy counts live in locals that must outlast the
 * containers pointing at them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

// A container's instance. Destroy writes to it, so it has to stay in scope until the container is
// released or Reset has run.
struct Counted {
  int destroyed = 0;
  KOBContainer partner = nullptr;
};

int freeCalls = 0;

void CountingFree(void* bytes, void*) {
  ++freeCalls;
  std::free(bytes);
}

class LeakReportTest : public HostTest {
 protected:
  void SetUp() override { freeCalls = 0; }

  // The type atom is deleted as soon as the container exists, so a report lists only the atoms a
  // test made itself. The caller gives the container back with one Release or leaves it to Reset.
  KOBContainer Make(Counted* counted, const char* typeName) {
    KOBStringAtom type = atoms.NewStringAtom(typeName);
    KOBContainer container = nullptr;
    errors.Release(containers.NewFullContainer(&container, counted, type,
                                               Destroy, nullptr, 0, 0, 0));
    atoms.DeleteStringAtom(type);
    return container;
  }

  // Releases the partner container, as an owner of another object does.
  static void Destroy(void* instance) {
    auto* counted = static_cast<Counted*>(instance);
    ++counted->destroyed;
    // For a container without a partner this releases null, which the host accepts without noting
    // a misuse.
    pdfhost::ContainerProcs().Release(counted->partner);
  }

  pdfhost::ContainerProcs containers;
  pdfhost::StringProcs atoms;
  pdfhost::ErrorProcs errors;
  pdfhost::MemoryProcs memory;
  pdfhost::SharedBuffProcs buffers;
};

TEST_F(LeakReportTest, EmptyWhenNothingIsAlive) {
  EXPECT_EQ(pdfhost::LeakReport(), "");
  pdfhost::LiveCounts live = pdfhost::Live();
  EXPECT_EQ(live.atoms + live.blocks + live.bytes + live.containers +
                live.buffers + live.errors,
            0u);
}

TEST_F(LeakReportTest, ListsEveryKindLeftAndResetFreesThemAll) {
  Counted counted;
  Make(&counted, "PDFSettingsImpl");
  atoms.NewStringAtom("Key");
  memory.Alloc(12);
  buffers.NewBuffer(3, std::malloc(3), CountingFree, nullptr, 0);
  errors.NewError("Error", "PDFSettings", 2, nullptr, nullptr);
  containers.Release(nullptr);
  // A stack address that Alloc never returned, so the host records a misuse instead of freeing it.
  memory.Free(&counted);

  EXPECT_EQ(pdfhost::LeakReport(),
            "string atoms: 1 (\"Key\")\n"
            "memory blocks: 1 holding 12 bytes\n"
            "containers: 1 (PDFSettingsImpl 1)\n"
            "shared buffers: 1\n"
            "error objects: 1 (\"Error\" PDFSettings 2)\n"
            "misuse: Free of a memory block not alive\n");

  pdfhost::Reset();
  EXPECT_EQ(counted.destroyed, 1);
  EXPECT_EQ(freeCalls, 1);
  EXPECT_EQ(pdfhost::LeakReport(), "");
}

TEST_F(LeakReportTest, ResetDestroysEachContainerOnceWhateverItsOwners) {
  Counted a, b, c;
  KOBContainer first = Make(&a, "A");
  KOBContainer second = Make(&b, "B");
  Make(&c, "C");
  // A cycle: each destroy releases the other.
  a.partner = second;
  b.partner = first;
  EXPECT_EQ(pdfhost::Live().containers, 3u);
  // Destroying A releases B and destroying B releases A, yet each callback must run once and no
  // misuse be noted.
  pdfhost::Reset();
  EXPECT_EQ(a.destroyed, 1);
  EXPECT_EQ(b.destroyed, 1);
  EXPECT_EQ(c.destroyed, 1);
  EXPECT_TRUE(pdfhost::Misuses().empty());
}

TEST_F(LeakReportTest, ResetForgetsLogsAndReports) {
  pdfhost::BrokerProcs broker;
  broker.ReportError("reported");
  pdfhost::Reset();
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());
  EXPECT_TRUE(pdfhost::LookupLog().empty());
  EXPECT_EQ(pdfhost::CallCount(), 0u);
  EXPECT_EQ(pdfhost::ErrorAddRefCount(), 0u);
}

// The peaks are the most alive at once since ResetPeaks, also after
// everything was given back; ResetPeaks starts them over from what is
// alive then.
TEST_F(LeakReportTest, PeaksKeepTheMostAliveAtOnceSinceTheirReset) {
  Counted first;
  KOBContainer kept = Make(&first, "PeakKept");
  pdfhost::ResetPeaks();
  const pdfhost::PeakCounts start = pdfhost::Peaks();
  EXPECT_EQ(start.blockBytes, 0u);

  Counted second;
  KOBContainer passing = Make(&second, "PeakPassing");
  void* block = memory.Alloc(100);
  void* other = memory.Alloc(28);
  memory.Free(block);
  memory.Free(other);
  containers.Release(passing);

  const pdfhost::PeakCounts peaks = pdfhost::Peaks();
  EXPECT_EQ(peaks.containers, start.containers + 1);
  // Both blocks were alive together, 100 + 28 bytes, before either was freed.
  EXPECT_EQ(peaks.blockBytes, 128u);
  EXPECT_GE(peaks.atomEntries, start.atomEntries);
  EXPECT_EQ(peaks.HostBytes() - start.HostBytes(),
            pdfhost::kContainerSlotBytes + 128u +
                64u * (peaks.atomEntries - start.atomEntries));

  pdfhost::ResetPeaks();
  // Only the kept container is alive now, so the peak falls back to the starting figure.
  EXPECT_EQ(pdfhost::Peaks().containers, start.containers);
  EXPECT_EQ(pdfhost::Peaks().blockBytes, 0u);
  containers.Release(kept);
}

}  // namespace
