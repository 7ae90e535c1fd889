// The method-table caches: one entry per container type signature, found by
// pointer, fetched again after the unregister count moved, and left as they
// were when a fetch fails.
#include "binding/method_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "binding/errors.h"
#include "binding/interface_tables.h"
#include "binding/method_tables.h"
#include "pdfsettings/host_procedures.h"
#include "support/component_test.h"

namespace {

using KOB_T_NMT::CKOBError;
using KOB_T_NMT::KOBVTabGeneric;
using KOB_T_NMT::SimpleStreamCache;

// One reference to a host stream, given back at the end of the scope.
class Stream {
 public:
  // Takes over the reference it is given and adds none of its own, so a stream handed to this
  // class must not be released anywhere else.
  explicit Stream(KOBStream stream) : stream_(stream) {}
  // A copy would hold the same single reference, and the two destructors would release it twice.
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  ~Stream() { pdfhost::ContainerProcs().Release(stream_); }
  KOBStream get() const { return stream_; }

 private:
  KOBStream stream_;
};

// Memory laid out like a container as far as the component reads one: the
// type-name text, the signature text and the instance at the primary
// offset. The host knows nothing of it.
class FakeContainer {
 public:
  // Three pointers are laid down in a row from the primary offset: type name, signature, instance.
  // Only the pointer to the signature is stored, so its text must outlive this object. Passing
  // null makes a container that has no signature.
  explicit FakeContainer(const char* signature) {
    const char* fields[3] = {"FakeType", signature, nullptr};
    std::memcpy(bytes_ + KOB_T_NMT::PrimaryInstanceOffset(), fields,
                sizeof fields);
  }
  KOBContainer get() { return reinterpret_cast<KOBContainer>(bytes_); }

 private:
  // Aligned for pointers because the fields are read back as pointers. The bytes not written by
  // the constructor stay zero.
  alignas(void*) unsigned char bytes_[512] = {};
};

class MethodCacheTest : public ComponentTest {};

TEST_F(MethodCacheTest, EntryHoldsWhatGetMethodGivesForEachMethod) {
  Stream stream(pdfhost::NewMemoryStream());
  const KOB_T_NMT::PositionableStreamMethods methods =
      KOB_T_NMT::GetPositionableStreamMethods(stream.get());
  ASSERT_TRUE(methods);

  pdfhost::ContainerProcs host;
  pdfhost::StringProcs atoms;
  // Asks the host directly, past the cache, so that the cached pointers are compared with an
  // independent answer. Both atoms are deleted here because the test made them. The check inside
  // is an EXPECT because the ASSERT macros need a function that returns void.
  auto hostMethod = [&](const char* name, const char* type) {
    KOBStringAtom method = atoms.NewStringAtom(name);
    KOBStringAtom typeName = atoms.NewStringAtom(type);
    KOBProc proc = nullptr;
    EXPECT_EQ(host.GetMethod(&proc, stream.get(), method, typeName, 0),
              nullptr);
    atoms.DeleteStringAtom(method);
    atoms.DeleteStringAtom(typeName);
    return proc;
  };
  // Each method has its own function type, so it is cast to the generic KOBProc before the
  // comparison.
  EXPECT_EQ(reinterpret_cast<KOBProc>(methods.Mark()),
            hostMethod("Mark", "KOBPositionableStreamMarkProc"));
  EXPECT_EQ(reinterpret_cast<KOBProc>(methods.Seek()),
            hostMethod("Seek", "KOBPositionableStreamSeekProc"));
  EXPECT_EQ(reinterpret_cast<KOBProc>(
                methods.CreateIndependentlyPositionableStream()),
            hostMethod("CreateIndependentlyPositionableStream",
                       "KOBPositionableStreamCreateIndependentlyPositionable"
                       "StreamProc"));
}

TEST_F(MethodCacheTest, SameSignatureSharesOneEntryAnotherAddsOneAtTheHead) {
  Stream first(pdfhost::NewMemoryStream("one"));
  Stream second(pdfhost::NewMemoryStream("two"));
  Stream other(pdfhost::NewStreamLacking(pdfhost::MethodSet::RewindableStream));
  // These compare the addresses of the signature texts, not their characters, which is also how
  // the cache finds an entry. Without both preconditions the counts below would prove nothing.
  ASSERT_EQ(KOB_T_NMT::ContainerSignature(first.get()),
            KOB_T_NMT::ContainerSignature(second.get()));
  ASSERT_NE(KOB_T_NMT::ContainerSignature(first.get()),
            KOB_T_NMT::ContainerSignature(other.get()));

  const KOBProc* shared = SimpleStreamCache().GetMethodTable(first.get());
  ASSERT_NE(shared, nullptr);
  // Fetching a table makes string atoms, so the running total of atoms made tells a fetch from a
  // cache hit: if it stands still, nothing was asked of the host by name.
  const std::uint64_t atoms =
      pdfhost::AllocationCount(pdfhost::Resource::StringAtom);
  EXPECT_EQ(SimpleStreamCache().GetMethodTable(second.get()), shared);
  EXPECT_EQ(pdfhost::AllocationCount(pdfhost::Resource::StringAtom), atoms);
  EXPECT_EQ(SimpleStreamCache().Count(), 1u);

  const KOBProc* added = SimpleStreamCache().GetMethodTable(other.get());
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added, shared);
  EXPECT_EQ(SimpleStreamCache().Count(), 2u);
  // A new entry goes in at the head, so the first entry is now the one for the other signature.
  EXPECT_EQ(SimpleStreamCache().First()->signatureText,
            KOB_T_NMT::ContainerSignature(other.get()));
  // The older entry is still found behind the new head, and its table has not moved.
  EXPECT_EQ(SimpleStreamCache().GetMethodTable(first.get()), shared);
}

TEST_F(MethodCacheTest, TypeLackingOneSetHasNoTableForThatSetOnly) {
  Stream stream(
      pdfhost::NewStreamLacking(pdfhost::MethodSet::RewindableStream));
  // A missing set is reported by methods that test false, not by an exception.
  EXPECT_FALSE(KOB_T_NMT::GetRewindableStreamMethods(stream.get()));
  EXPECT_TRUE(KOB_T_NMT::GetSimpleStreamMethods(stream.get()));
  EXPECT_TRUE(KOB_T_NMT::GetPositionableStreamMethods(stream.get()));
  // The answer is cached as well.
  EXPECT_EQ(KOB_T_NMT::RewindableStreamCacheSize(), 1u);
  EXPECT_FALSE(KOB_T_NMT::GetRewindableStreamMethods(stream.get()));
}

TEST_F(MethodCacheTest, ContainerWithoutSignatureCannotBeLookedAt) {
  FakeContainer unsigned_(nullptr);
  // Two ways to have no signature: no container at all, and a container whose signature field is
  // null. Both must end in the same error.
  for (KOBContainer container : {KOBContainer{nullptr}, unsigned_.get()}) {
    try {
      KOB_T_NMT::GetPOSObjectMethods(container);
      ADD_FAILURE() << "no exception";
    } catch (const CKOBError& e) {
      EXPECT_STREQ(e.what(), "couldn't get signature");
      EXPECT_TRUE(e.Is("", 0));
    }
  }
  EXPECT_EQ(KOB_T_NMT::POSObjectCacheSize(), 0u);
}

TEST_F(MethodCacheTest, GetMethodErrorIsRaisedAndNoEntryIsAdded) {
  // A signature that is an atom text, on memory the host does not know as a
  // container: GetMethod answers with an error object.
  Stream real(pdfhost::NewMemoryStream());
  // The signature pointer is borrowed from the real stream, which is declared first and so
  // outlives this object.
  FakeContainer foreign(KOB_T_NMT::ContainerSignature(real.get()));
  EXPECT_THROW(KOB_T_NMT::GetSimpleStreamMethods(foreign.get()), CKOBError);
  EXPECT_EQ(SimpleStreamCache().Count(), 0u);
  // Two error objects stay live for as long as the component is bound, so a count of 2 shows that
  // the one made by GetMethod was given back once the exception was gone.
  EXPECT_EQ(pdfhost::Live().errors, 2u);
}

TEST_F(MethodCacheTest, EntryIsFetchedAgainOnlyAfterTheCountMoved) {
  Stream stream(pdfhost::NewMemoryStream());
  const KOBProc* table = SimpleStreamCache().GetMethodTable(stream.get());
  const std::uint64_t atoms =
      pdfhost::AllocationCount(pdfhost::Resource::StringAtom);
  SimpleStreamCache().GetMethodTable(stream.get());
  EXPECT_EQ(pdfhost::AllocationCount(pdfhost::Resource::StringAtom), atoms);

  // The entry remembers the count at which it was fetched. Moving the host's count makes the two
  // differ, and that makes the entry due.
  pdfhost::BumpUnregisterCount();
  // The refresh writes into the existing entry, so a table pointer obtained earlier keeps its
  // address, and no second entry appears.
  EXPECT_EQ(SimpleStreamCache().GetMethodTable(stream.get()), table);
  EXPECT_GT(pdfhost::AllocationCount(pdfhost::Resource::StringAtom), atoms);
  EXPECT_EQ(SimpleStreamCache().Count(), 1u);
  EXPECT_EQ(SimpleStreamCache().First()->unregisterCount,
            KOB_T_NMT::CurrentUnregisterCount());
}

// Every atom and block a new entry needs, failed in turn: the fetch raises
// bad_alloc and the cache stays empty, holding nothing.
TEST_F(MethodCacheTest, FailedNewEntryLeavesTheCacheEmpty) {
  // Made before any failure is armed, so that the stream's own allocations are not the ones that
  // fail.
  Stream stream(pdfhost::NewMemoryStream());
  for (pdfhost::Resource resource :
       {pdfhost::Resource::Alloc, pdfhost::Resource::StringAtom}) {
    // Fails the first allocation, then the second, and so on until a fetch gets through. If a
    // fetch needed three atoms, n = 1 to 3 would throw and n = 4 would succeed and end the loop.
    for (std::uint64_t n = 1;; ++n) {
      const pdfhost::LiveCounts before = pdfhost::Live();
      pdfhost::FailNth(resource, n);
      bool fetched = false;
      try {
        fetched = SimpleStreamCache().GetMethodTable(stream.get()) != nullptr;
      } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
        EXPECT_EQ(SimpleStreamCache().Count(), 0u) << n;
        // Whatever was acquired before the failing step must have been given back, so the live
        // counts match those taken at the start of this round.
        EXPECT_EQ(pdfhost::Live().atoms, before.atoms) << n;
        EXPECT_EQ(pdfhost::Live().blocks, before.blocks) << n;
      }
      // Zero disarms the failure. In the round that succeeds the armed failure was never reached
      // and would otherwise strike later code.
      pdfhost::FailNth(resource, 0);
      if (fetched) break;
      // Bounds the loop in case the fetch never succeeds.
      ASSERT_LT(n, 20u);
    }
    // Drops the entry made by the successful round. With it still cached, the round for string
    // atoms would be a hit at n = 1 and test no failure.
    SimpleStreamCache().Terminate();
  }
}

// A refresh that fails keeps the entry's methods and leaves it due for
// another fetch.
TEST_F(MethodCacheTest, FailedRefreshKeepsTheEntryDue) {
  Stream stream(pdfhost::NewMemoryStream());
  const KOBProc* table = SimpleStreamCache().GetMethodTable(stream.get());
  // Keeps the method's value rather than its place, since a refresh writes to the same table and
  // comparing the table with itself would show nothing.
  const KOBProc read = table[0];
  const int32_t fetchedAt = SimpleStreamCache().First()->unregisterCount;
  pdfhost::BumpUnregisterCount();

  for (std::uint64_t n = 1;; ++n) {
    pdfhost::FailNth(pdfhost::Resource::StringAtom, n);
    bool refreshed = false;
    try {
      SimpleStreamCache().GetMethodTable(stream.get());
      refreshed = true;
    } catch (const std::bad_alloc&) {
      EXPECT_EQ(SimpleStreamCache().Count(), 1u);
      // The old count must survive the failure: were the new one stored before all methods were
      // fetched, the next call would take the entry as current and never retry.
      EXPECT_EQ(SimpleStreamCache().First()->unregisterCount, fetchedAt) << n;
      EXPECT_EQ(table[0], read);
    }
    pdfhost::FailNth(pdfhost::Resource::StringAtom, 0);
    if (refreshed) break;
    ASSERT_LT(n, 20u);
  }
  // Only the refresh that ran to its end brings the entry up to the current count.
  EXPECT_EQ(SimpleStreamCache().First()->unregisterCount,
            KOB_T_NMT::CurrentUnregisterCount());
}

}  // namespace
