/*
 * Checks how the host hands out procedures by name. A lookup takes three texts, the interface, the
 * method and the procedure's type name, and answers null unless all of them match. HostInterfaces
 * turns the method lists from the headers into a table of such texts, so a method added to one of
 * these lists is tested without further work. The remaining tests cover the traces lookups leave
 * in the log and the call count, and procedures made to go missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

struct Row {
  const char* method;
  const char* type;
};

struct Interface {
  const char* name;
  std::vector<Row> rows;
};

// Turns one entry of a method list into a Row. The # operator makes a text of each argument as
// spelled, so (Alloc, SomeProc) becomes {"Alloc", "SomeProc"}, and the trailing comma separates it
// from the next row.
#define PDFSETTINGS_TEST_ROW(name, type) Row{#name, #type},

// The host interfaces a component binds by name.
const std::vector<Interface>& HostInterfaces() {
  // Static, so the table is built on the first call and the returned reference stays valid
  // afterwards.
  static const std::vector<Interface> interfaces = {
      {"KOBContainerInterface",
       {KOB_CONTAINER_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"KOBErrorInterface",
       {KOB_ERROR_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"KOBStringInterface",
       {KOB_STRING_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"KOBMemoryInterface",
       {KOB_MEMORY_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"KOBSharedBuffInterface",
       {KOB_SHARED_BUFF_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"KOBStreamFactoryInterface",
       {KOB_STREAM_FACTORY_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"POSNumberInterface",
       {POS_NUMBER_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"POSStringInterface",
       {POS_STRING_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"POSUnicodeStringInterface",
       {POS_UNICODE_STRING_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"POSBinDataInterface",
       {POS_BIN_DATA_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"POSArrayInterface",
       {POS_ARRAY_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"POSDictInterface", {POS_DICT_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"POSDictIteratorInterface",
       {POS_DICT_ITERATOR_INTERFACE_METHODS(PDFSETTINGS_TEST_ROW)}},
      {"POSObjectStatics", {POS_OBJECT_STATICS_METHODS(PDFSETTINGS_TEST_ROW)}},
  };
  return interfaces;
}

#undef PDFSETTINGS_TEST_ROW

using LookupTest = HostTest;

TEST_F(LookupTest, EveryHostMethodIsFoundByAllThreeTextsOnly) {
  KOBLookupProc lookup = pdfhost::Lookup();
  for (const Interface& interface : HostInterfaces()) {
    for (const Row& row : interface.rows) {
      SCOPED_TRACE(std::string(interface.name) + " " + row.method);
      EXPECT_NE(lookup(interface.name, row.method, row.type), nullptr);
      // The right lookup is repeated with one text wrong at a time. Interfaces share method names
      // such as AddRef, so a match on the method alone would give a procedure of the wrong kind.
      EXPECT_EQ(lookup(interface.name, row.method, "OtherProc"), nullptr);
      EXPECT_EQ(lookup("OtherInterface", row.method, row.type), nullptr);
    }
  }
}

TEST_F(LookupTest, SameMethodNameInTwoInterfacesGivesTwoProcedures) {
  KOBLookupProc lookup = pdfhost::Lookup();
  KOBProc container =
      lookup("KOBContainerInterface", "AddRef", "KOBAddRefContainerV2Proc");
  KOBProc error = lookup("KOBErrorInterface", "AddRef", "KOBErrorAddRefProcV2");
  EXPECT_NE(container, error);
  // Interface and method exist and the type name is a real one, but it belongs to the other
  // interface, so nothing is found.
  EXPECT_EQ(lookup("KOBContainerInterface", "AddRef", "KOBErrorAddRefProcV2"),
            nullptr);
}

TEST_F(LookupTest, BrokerProceduresNeedTheirOwnNameAsTypeName) {
  const char* names[] = {"KOBRegisterProcAddress", "KOBReportError",
                         "KOBUnregisterInterface", "KOBGetUnregisterCountAddr",
                         "KOBIsMultiThreaded"};
  KOBLookupProc lookup = pdfhost::Lookup();
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_NE(lookup("KOB", name, name), nullptr);
    // This type name is refused for each of the procedures, KOBReportError included. The next line
    // shows that the component name is compared whole and not by its beginning.
    EXPECT_EQ(lookup("KOB", name, "KOBReportErrorProc"), nullptr);
    EXPECT_EQ(lookup("KOBX", name, name), nullptr);
  }
  EXPECT_EQ(pdfhost::BrokerProcs().IsMultiThreaded(), 0);
}

TEST_F(LookupTest, NullTextsFindNothing) {
  KOBLookupProc lookup = pdfhost::Lookup();
  // Each call leaves out one text and keeps the other two right, so the null alone decides the
  // answer.
  EXPECT_EQ(lookup(nullptr, "KOBReportError", "KOBReportError"), nullptr);
  EXPECT_EQ(lookup("KOB", nullptr, "KOBReportError"), nullptr);
  EXPECT_EQ(lookup("KOB", "KOBReportError", nullptr), nullptr);
}

TEST_F(LookupTest, EveryLookupIsLoggedInOrder) {
  // Drops entries from earlier lookups, so that positions 0 and 1 below are the two made here.
  pdfhost::ClearLookupLog();
  KOBLookupProc lookup = pdfhost::Lookup();
  lookup("KOB", "KOBReportError", "KOBReportError");
  lookup("KOBMemoryInterface", "Alloc", "Wrong");
  // Both lookups are in the log, the failed one too, with the texts as they were asked for.
  std::vector<pdfhost::LookupRecord> log = pdfhost::LookupLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].component, "KOB");
  EXPECT_EQ(log[0].name, "KOBReportError");
  EXPECT_EQ(log[0].typeName, "KOBReportError");
  EXPECT_TRUE(log[0].found);
  EXPECT_EQ(log[1].component, "KOBMemoryInterface");
  EXPECT_EQ(log[1].name, "Alloc");
  EXPECT_EQ(log[1].typeName, "Wrong");
  EXPECT_FALSE(log[1].found);
}

TEST_F(LookupTest, MissedProcedureIsNotFoundUntilReset) {
  // A procedure is named by interface and method, without its type name. Its neighbours in the
  // same interface are still found, as the lookups further down show.
  pdfhost::MissProcedure("KOB", "KOBReportError");
  pdfhost::MissProcedure("KOBErrorInterface", "GetErrorInfo");
  KOBLookupProc lookup = pdfhost::Lookup();
  EXPECT_EQ(lookup("KOB", "KOBReportError", "KOBReportError"), nullptr);
  EXPECT_EQ(lookup("KOBErrorInterface", "GetErrorInfo", "KOBGetErrorInfoProc"),
            nullptr);
  EXPECT_NE(lookup("KOB", "KOBIsMultiThreaded", "KOBIsMultiThreaded"), nullptr);
  EXPECT_NE(lookup("KOBErrorInterface", "NewError", "KOBNewErrorProc"),
            nullptr);
  pdfhost::Reset();
  // The lookup pointer taken before the reset still works after it.
  EXPECT_NE(lookup("KOB", "KOBReportError", "KOBReportError"), nullptr);
}

TEST_F(LookupTest, EveryHostCallIsCounted) {
  std::uint64_t before = pdfhost::CallCount();
  pdfhost::StringProcs atoms;  // four lookups
  std::uint64_t afterLookups = pdfhost::CallCount();
  // Lookups count as host calls, so binding the string procedures adds 4. Making and deleting one
  // atom adds 2 more, which comes to before + 6.
  EXPECT_EQ(afterLookups, before + 4);
  atoms.DeleteStringAtom(atoms.NewStringAtom("x"));
  EXPECT_EQ(pdfhost::CallCount(), afterLookups + 2);
}

}  // namespace
