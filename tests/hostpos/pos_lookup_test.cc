// The lookup function answers every POS method only under its exact
// interface name, method name and procedure type name.
#include <string>
#include <vector>

#include "hostpos/pos_test.h"

namespace {

// Asks the host's lookup function for each POS procedure, by its right names and then with one
// name spoiled at a time. The method-list macros expand into one table of name triples, which
// drives the main test through a small wrapper. The other tests check that equal method names in
// different interfaces stay apart and that calls through the looked-up procedures are counted.
class PosLookupTest : public PosTest {};

struct Name {
  std::string interfaceName;
  std::string method;
  std::string type;
};

std::vector<Name> AllPosMethods() {
  std::vector<Name> names;
// The row macro reads the local variable interfaceName, so each list must be expanded after the
// assignment that names its interface.
#define PDFTEST_ROW(name, type) names.push_back({interfaceName, #name, #type});
  const char* interfaceName = "POSNumberInterface";
  POS_NUMBER_INTERFACE_METHODS(PDFTEST_ROW)
  interfaceName = "POSStringInterface";
  POS_STRING_INTERFACE_METHODS(PDFTEST_ROW)
  interfaceName = "POSUnicodeStringInterface";
  POS_UNICODE_STRING_INTERFACE_METHODS(PDFTEST_ROW)
  interfaceName = "POSBinDataInterface";
  POS_BIN_DATA_INTERFACE_METHODS(PDFTEST_ROW)
  interfaceName = "POSArrayInterface";
  POS_ARRAY_INTERFACE_METHODS(PDFTEST_ROW)
  interfaceName = "POSDictInterface";
  POS_DICT_INTERFACE_METHODS(PDFTEST_ROW)
  interfaceName = "POSDictIteratorInterface";
  POS_DICT_ITERATOR_INTERFACE_METHODS(PDFTEST_ROW)
  interfaceName = "POSObjectStatics";
  POS_OBJECT_STATICS_METHODS(PDFTEST_ROW)
#undef PDFTEST_ROW
  return names;
}

KOBProc Look(const std::string& interfaceName, const std::string& method,
             const std::string& type) {
  return pdfhost::Lookup()(interfaceName.c_str(), method.c_str(), type.c_str());
}

TEST_F(PosLookupTest, EveryMethodIsFoundOnlyUnderItsExactNames) {
  std::vector<Name> names = AllPosMethods();
  // The loop below would pass on an empty table, so the size is pinned. Adding a method to a list,
  // or dropping one, changes this number.
  EXPECT_EQ(names.size(), 36u);
  for (const Name& n : names) {
    SCOPED_TRACE(n.interfaceName + " " + n.method + " " + n.type);
    EXPECT_NE(Look(n.interfaceName, n.method, n.type), nullptr);
    EXPECT_EQ(Look(n.interfaceName, n.method, n.type + "X"), nullptr);
    EXPECT_EQ(Look(n.interfaceName, n.method + "X", n.type), nullptr);
    EXPECT_EQ(Look(n.interfaceName + "X", n.method, n.type), nullptr);
    EXPECT_EQ(Look("KOB", n.method, n.type), nullptr);
  }
}

TEST_F(PosLookupTest, SharedMethodNamesAreToldApartByTheirTypeNames) {
  // "Get" of one interface under another interface's procedure type.
  EXPECT_EQ(Look("POSNumberInterface", "Get", "POSStringGetProc"), nullptr);
  EXPECT_EQ(Look("POSStringInterface", "Get", "POSNumberGetProc"), nullptr);
  EXPECT_NE(Look("POSDictInterface", "Get", "POSDictGetProc"),
            Look("POSStringInterface", "Get", "POSStringGetProc"));
}

TEST_F(PosLookupTest, EveryProcedureCountsAsAHostCall) {
  POSObject number = api.number.NewPOSNumber(1);
  // The baseline is read after the number is made, so the difference covers just the three calls
  // below.
  std::uint64_t before = pdfhost::CallCount();
  api.number.IsPOSNumber(number);
  api.number.Get(number);
  // A call that refuses its handle counts as well: a number is not a dictionary.
  api.dict.IsPOSDict(number);
  EXPECT_EQ(pdfhost::CallCount() - before, 3u);
  // Held after the count is read, so that taking the reference cannot disturb it. Giving the
  // reference back frees the number before the fixture looks for leaks.
  hostpos::Held held = Hold(number);
}

}  // namespace
