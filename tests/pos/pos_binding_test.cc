// How the wrappers reach the host's POS interfaces: each make and downcast
// asks its interface's accessor, so that after the broker's unregister count
// moved the next one looks the interface up again, while the other
// operations call through the table as it was last bound; and without an
// interface, makes end in "invalid container" and may-fail tests in empty
// results.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "binding/errors.h"
#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_dict.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_number.h"
#include "pos/pos_object.h"
#include "pos/pos_string.h"
#include "pos/pos_unicode_string.h"
#include "raw_pos.h"
#include "support/component_test.h"

namespace {

using namespace KOB_T_NMT;

// Runs each way of reaching a host interface and reads the lookup log to see when its method table
// is bound again. Moving the unregister count makes the next make, downcast or kind test look its
// interface up, while calls on existing wrappers go on using the table they have. The log is
// cleared just before each step under test, so it holds only the lookups of that step. The last
// tests take a method or the whole lookup function away and check which calls raise and which
// return empty wrappers.
const uint8_t kUnicodeA[] = {0xFE, 0xFF, 0x00, 0x41, 0x00, 0x00};

// The methods of an interface that the lookup function was asked for, in
// the order asked.
std::vector<std::string> LookedUp(const std::string& interfaceName) {
  std::vector<std::string> methods;
  // Filtering by interface matters because one use can touch several: making an iterator also
  // makes a dictionary. The log's order is kept, since the tests compare it.
  for (const pdfhost::LookupRecord& record : pdfhost::LookupLog()) {
    if (record.component == interfaceName) methods.push_back(record.name);
  }
  return methods;
}

// One way to reach an interface, with the methods that must be looked up for it in the exact order
// expected.
struct Use {
  const char* interfaceName;
  std::vector<std::string> methodsLastToFirst;
  std::function<void()> run;
};

// An interface appears more than once where different entry points must each bind it: a dictionary
// is made, downcast from an empty object and taken unchecked. Every lookup covers the full table,
// so even a kind test alone asks for all three string methods.
std::vector<Use> Uses() {
  return {
      {"POSNumberInterface",
       {"Get", "IsPOSNumber", "NewPOSNumber"},
       [] { CPOSNumber(1); }},
      {"POSStringInterface",
       {"Get", "IsPOSString", "NewPOSString"},
       [] { CPOSString("x"); }},
      {"POSStringInterface",
       {"Get", "IsPOSString", "NewPOSString"},
       [] { CPOSString::IsPOSString(CPOSObject()); }},
      {"POSUnicodeStringInterface",
       {"Get", "IsPOSUnicodeString", "NewPOSUnicodeString"},
       [] { CPOSUnicodeString{kUnicodeA}; }},
      {"POSBinDataInterface",
       {"GetSize", "GetBinData", "GetTypeName", "IsPOSBinData",
        "NewPOSBinData"},
       [] { CPOSBinData("T", "x", 1); }},
      {"POSArrayInterface",
       {"Remove", "Append", "SetAt", "Count", "GetAt", "IsPOSArray",
        "NewPOSArray"},
       [] { CPOSArray::New(); }},
      {"POSDictInterface",
       {"Remove", "Put", "DeepGet", "Get", "IsPOSDict", "NewPOSDict"},
       [] { CPOSDict::New(); }},
      {"POSDictInterface",
       {"Remove", "Put", "DeepGet", "Get", "IsPOSDict", "NewPOSDict"},
       [] { CPOSDict(CPOSObject(), true); }},
      {"POSDictInterface",
       {"Remove", "Put", "DeepGet", "Get", "IsPOSDict", "NewPOSDict"},
       [] { CPOSDict::TakeUnchecked(RawDict()); }},
      {"POSDictIteratorInterface",
       {"CurKey", "IsDone", "Next", "Begin", "NewPOSDictIterator"},
       [] { CPOSDictIterator it(CPOSDict::New()); }},
      {"POSObjectStatics",
       {"CreateFromText", "DebugDumpRewind", "DebugDumpWithHeader",
        "DebugDump"},
       [] { CPOSObject::CreateFromText("<>", nullptr, true); }},
  };
}

class POSBindingTest : public ComponentTest {};

TEST_F(POSBindingTest, EachUseLooksItsInterfaceUpAgainAfterTheCountMoved) {
  for (const Use& use : Uses()) {
    SCOPED_TRACE(use.interfaceName);
    // The first run binds whatever is not bound yet, so that the second run can be expected to
    // look nothing up.
    use.run();
    pdfhost::ClearLookupLog();
    use.run();
    EXPECT_TRUE(LookedUp(use.interfaceName).empty())
        << "looked up again although the count did not move";

    pdfhost::BumpUnregisterCount();
    // Cleared after the count moved, so that the comparison below sees just one binding.
    pdfhost::ClearLookupLog();
    use.run();
    // Comparing whole vectors checks the order and also that no method is asked for twice.
    EXPECT_EQ(LookedUp(use.interfaceName), use.methodsLastToFirst);
    // These four interfaces are not looked up again, although the same count moved for them too.
    for (const char* core : {"KOBContainerInterface", "KOBErrorInterface",
                             "KOBStringInterface", "KOBMemoryInterface"}) {
      EXPECT_TRUE(LookedUp(core).empty()) << core;
    }
  }
}

TEST_F(POSBindingTest, OtherOperationsCallThroughTheTableAsLastBound) {
  CPOSDict dict = CPOSDict::New();
  CPOSNumber number(2);
  // The make and this call happen before the count moves, so both tables are already bound when
  // Get and Has are tried.
  dict.Put("N", number);
  pdfhost::BumpUnregisterCount();
  pdfhost::ClearLookupLog();
  EXPECT_EQ(number.Get(), 2);
  EXPECT_TRUE(dict.Has("N"));
  EXPECT_TRUE(LookedUp("POSNumberInterface").empty());
  EXPECT_TRUE(LookedUp("POSDictInterface").empty());
}

TEST_F(POSBindingTest, TheFirstStringTestOfAProcessBindsTheStringInterface) {
  // Nothing has touched the string interface in this process yet.
  CPOSNumber number(1);
  // Cleared after the number was made, so the log shows only what the string test asks for.
  pdfhost::ClearLookupLog();
  EXPECT_FALSE(CPOSString::IsPOSString(number));
  // The three are Get, IsPOSString and NewPOSString, as in the table above.
  EXPECT_EQ(LookedUp("POSStringInterface").size(), 3u);
}

TEST_F(POSBindingTest, AMissingMethodRaisesTheEmptyKOBError) {
  pdfhost::MissProcedure("POSNumberInterface", "IsPOSNumber");
  // Moving the count keeps a table bound earlier from hiding the missing method.
  pdfhost::BumpUnregisterCount();
  try {
    CPOSNumber number(1);
    FAIL() << "made a number without its interface";
  } catch (const CKOBError& e) {
    // The text is empty here, while a make without any lookup function ends in "invalid container"
    // in the next test.
    EXPECT_STREQ(e.what(), "");
    EXPECT_STREQ(e.Component(), "KOB");
    EXPECT_EQ(e.Number(), 0);
  }
  EXPECT_EQ(pdfhost::Live().containers, 0u);
}

TEST_F(POSBindingTest, WithoutInterfacesMakesFailAndTestsComeOutEmpty) {
  // These values must exist before the terminate call, because nothing can be made after it.
  POSObject rawDict = RawDict();
  CPOSNumber number(1);
  CPOSDict dict = CPOSDict::New();
  // After terminate no lookup function is held; once the count moved, no
  // POS interface can be bound.
  PDFSettingsTerminate();
  pdfhost::BumpUnregisterCount();

  const std::function<void()> makes[] = {
      [] { CPOSNumber(1); },
      [] { CPOSString("x"); },
      [] { CPOSUnicodeString{kUnicodeA}; },
      [] { CPOSBinData("T", "x", 1); },
      [] { CPOSArray::New(); },
      [] { CPOSDict::New(); },
      [&] { CPOSDictIterator it(dict); },
  };
  for (std::size_t i = 0; i < std::size(makes); ++i) {
    SCOPED_TRACE(i);
    try {
      makes[i]();
      ADD_FAILURE() << "made without an interface";
    } catch (const CKOBError& e) {
      EXPECT_STREQ(e.what(), "invalid container");
    }
  }
  EXPECT_TRUE(CPOSDict(number, true).IsEmpty());
  EXPECT_TRUE(CPOSArray(number, true).IsEmpty());
  // The value really is a number, but its kind cannot be tested without the interface, so the
  // downcast fails as it would for another kind.
  EXPECT_THROW(CPOSNumber(number, false), POSException);
  EXPECT_FALSE(CPOSString::IsPOSString(number));
  // The result is empty even though the may-fail flag is false; an unreadable text would raise an
  // exception instead.
  EXPECT_TRUE(CPOSObject::CreateFromText("<>", nullptr, false).IsEmpty());
  EXPECT_TRUE(CPOSDict::TakeUnchecked(rawDict).IsEmpty());
  EXPECT_EQ(HostRefCount(number.Handle()), 1);
  // The raw dictionary started without a reference. The failed take must add one and give it back,
  // which destroys the object, and the count then reads -1.
  EXPECT_EQ(HostRefCount(rawDict), -1) << "the untested dictionary leaked";

  // Brings back the initialized state that the terminate call above ended.
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
}

}  // namespace
