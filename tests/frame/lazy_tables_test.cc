// The lazily bound interfaces: bound on first use, bound again only when the
// broker's unregister count moved, and what their accessors do when the
// interface cannot be bound.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "binding/errors.h"
#include "binding/exports.h"
#include "binding/interface_tables.h"
#include "frame/frame_support.h"
#include "support/host_test.h"

namespace {

using KOB_T_NMT::CKOBError;

// One row for each interface under test. The accessors return different table types, so each is
// wrapped in a function that answers yes or no and a single test body can run them all.
struct LazyInterface {
  // Besides being the lookup name, this becomes the suffix of the test name, so it must be unique
  // and consist of letters, digits or underscores.
  const char* name;
  std::vector<std::string> methods;  // in table order
  std::vector<std::string> types;    // their procedure type names
  // Calls the accessor; true when it gave a table.
  std::function<bool()> access;
};

void PrintTo(const LazyInterface& i, std::ostream* os) { *os << i.name; }

// These two split one list macro into its method names and its type names; both keep the table's
// order, so entry i of one belongs to entry i of the other.
#define METHOD_NAME(method, type) #method,
#define TYPE_NAME(method, type) #type,
// Builds a row for an accessor that returns a pointer and reports failure with null. The lambda
// captures nothing, since the accessor's name is pasted into its body.
#define LAZY(name, LIST, accessor)                \
  LazyInterface {                                 \
    name, {LIST(METHOD_NAME)}, {LIST(TYPE_NAME)}, \
        [] { return accessor() != nullptr; }      \
  }

const std::vector<LazyInterface> kLazyInterfaces = {
    LazyInterface{"KOBSharedBuffInterface",
                  {KOB_SHARED_BUFF_INTERFACE_METHODS(METHOD_NAME)},
                  {KOB_SHARED_BUFF_INTERFACE_METHODS(TYPE_NAME)},
                  [] {
                    // This accessor has no null result to test: it either returns a table or
                    // raises. The row is therefore written out by hand, and reaching the next line
                    // is the success.
                    KOB_T_NMT::SharedBuffInterface();
                    return true;
                  }},
    LAZY("KOBStreamFactoryInterface", KOB_STREAM_FACTORY_INTERFACE_METHODS,
         KOB_T_NMT::StreamFactoryInterface),
    LAZY("POSNumberInterface", POS_NUMBER_INTERFACE_METHODS,
         KOB_T_NMT::POSNumberInterface),
    LAZY("POSStringInterface", POS_STRING_INTERFACE_METHODS,
         KOB_T_NMT::POSStringInterface),
    LAZY("POSUnicodeStringInterface", POS_UNICODE_STRING_INTERFACE_METHODS,
         KOB_T_NMT::POSUnicodeStringInterface),
    LAZY("POSBinDataInterface", POS_BIN_DATA_INTERFACE_METHODS,
         KOB_T_NMT::POSBinDataInterface),
    LAZY("POSArrayInterface", POS_ARRAY_INTERFACE_METHODS,
         KOB_T_NMT::POSArrayInterface),
    LAZY("POSDictInterface", POS_DICT_INTERFACE_METHODS,
         KOB_T_NMT::POSDictInterface),
    LAZY("POSDictIteratorInterface", POS_DICT_ITERATOR_INTERFACE_METHODS,
         KOB_T_NMT::POSDictIteratorInterface),
    LAZY("POSObjectStatics", POS_OBJECT_STATICS_METHODS,
         KOB_T_NMT::POSObjectStaticsInterface),
    LAZY("POSStructValidatorInterface", POS_STRUCT_VALIDATOR_INTERFACE_METHODS,
         KOB_T_NMT::POSStructValidatorInterface),
};

#undef LAZY
#undef TYPE_NAME
#undef METHOD_NAME

// Lookups run from the last method to the first while the lists are in table order, so
// expectations are turned round before they are compared.
std::vector<std::string> Reversed(const std::vector<std::string>& names) {
  return {names.rbegin(), names.rend()};
}

class LazyTableTest : public HostTest,
                      public ::testing::WithParamInterface<LazyInterface> {};

TEST_P(LazyTableTest, BoundOnFirstUseAndAgainOnlyAfterTheCountMoved) {
  const LazyInterface& lazy = GetParam();
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  // Drops the bootstrap's own lookups, so that whatever the log holds afterwards was caused by the
  // accessor.
  pdfhost::ClearLookupLog();

  EXPECT_TRUE(lazy.access());
  EXPECT_EQ(LookedUp(lazy.name), Reversed(lazy.methods));
  EXPECT_EQ(InterfacesLookedUp(), std::vector<std::string>{lazy.name});

  pdfhost::ClearLookupLog();
  EXPECT_TRUE(lazy.access());
  // A second use with an unchanged count must be answered from the bound table, without a single
  // lookup.
  EXPECT_TRUE(pdfhost::LookupLog().empty());

  // Moving the count marks bound tables as out of date. The log was cleared before the second use,
  // so the full list found next belongs to the rebinding.
  pdfhost::BumpUnregisterCount();
  EXPECT_TRUE(lazy.access());
  EXPECT_EQ(LookedUp(lazy.name), Reversed(lazy.methods));
  // The core interfaces are not looked up again.
  EXPECT_EQ(InterfacesLookedUp(), std::vector<std::string>{lazy.name});
  PDFSettingsTerminate();
}

// Every method of the list must be there, the ones never called too.
TEST_P(LazyTableTest, MissingMethodRaisesTheEmptyKOBError) {
  const LazyInterface& lazy = GetParam();
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  // The first method in the list is the last one asked for, so the failure comes at the very end,
  // after the other lookups have succeeded.
  pdfhost::MissProcedure(lazy.name, lazy.methods.front());
  try {
    lazy.access();
    ADD_FAILURE() << "no exception";
  } catch (const CKOBError& e) {
    // The error has no text but does carry a component and number, the pair "KOB" and 0, unlike an
    // error without an object, whose text is "Invalid CKOBError".
    EXPECT_STREQ(e.what(), "");
    EXPECT_TRUE(e.Is("KOB", 0)) << e.Component();
  }
  PDFSettingsTerminate();
}

// The name generator labels each case with its interface in place of an index, which lets a filter
// pick one interface by name.
INSTANTIATE_TEST_SUITE_P(
    AllEleven, LazyTableTest, ::testing::ValuesIn(kLazyInterfaces),
    [](const ::testing::TestParamInfo<LazyInterface>& info) {
      return std::string(info.param.name);
    });

class LazyTableUnboundTest : public HostTest {};

// After terminate the accessors fail in two ways: those returning pointers give null, while the
// shared buffer accessor raises. Callers of the first kind must check the result.
TEST_F(LazyTableUnboundTest, AfterTerminateOnlySharedBuffersRaise) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  PDFSettingsTerminate();
  // Taken after terminate, so that its own calls into the host are not counted against the
  // accessors.
  const std::uint64_t calls = pdfhost::CallCount();

  for (const LazyInterface& lazy : kLazyInterfaces) {
    // Its accessor would throw out of the loop, so it is checked separately below, after the call
    // count has been compared.
    if (std::string(lazy.name) == "KOBSharedBuffInterface") continue;
    EXPECT_FALSE(lazy.access()) << lazy.name;
  }
  EXPECT_EQ(pdfhost::CallCount(), calls);

  try {
    KOB_T_NMT::SharedBuffInterface();
    ADD_FAILURE() << "no exception";
  } catch (const CKOBError& e) {
    // The text and component are readable, so an error object can still be made after terminate.
    // Before any bootstrap that is not possible, as the next test shows.
    EXPECT_STREQ(e.what(), "Missing Interface");
    EXPECT_TRUE(e.Is("KOB", 0));
  }
}

TEST_F(LazyTableUnboundTest, BeforeAnyBootstrapSharedBuffersRaiseUnmade) {
  try {
    KOB_T_NMT::SharedBuffInterface();
    ADD_FAILURE() << "no exception";
  } catch (const CKOBError& e) {
    // No error interface to make the error object with.
    EXPECT_EQ(e.Handle(), nullptr);
    EXPECT_STREQ(e.what(), "Invalid CKOBError");
  }
  // The accessors that return pointers need no error object to report failure, so null works even
  // in a process that was never initialised.
  EXPECT_EQ(KOB_T_NMT::POSDictInterface(), nullptr);
}

// A table bound before terminate is still the table until the count moves;
// then, with no lookup function held, there is none.
TEST_F(LazyTableUnboundTest, TableBoundBeforeTerminateLastsUntilCountMoves) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  const KOB_T_NMT::POSArrayTable* bound = KOB_T_NMT::POSArrayInterface();
  ASSERT_NE(bound, nullptr);
  PDFSettingsTerminate();

  // Terminate alone does not move the count, so the accessor has no cause to bind again and
  // returns the table it already had.
  EXPECT_EQ(KOB_T_NMT::POSArrayInterface(), bound);
  pdfhost::BumpUnregisterCount();
  EXPECT_EQ(KOB_T_NMT::POSArrayInterface(), nullptr);

  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  // The new binding appears at the same address as the old one, so an unchanged pointer does not
  // show that the table stayed valid in between. Ask the accessor at each use and do not keep its
  // result.
  EXPECT_EQ(KOB_T_NMT::POSArrayInterface(), bound);
  PDFSettingsTerminate();
}

}  // namespace
