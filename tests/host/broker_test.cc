/*
 * Checks the test host's own broker, which keeps registered procedures as rows and serves them
 * through the lookup function. A row is identified by its interface, method and type texts
 * together. Registering adds or replaces a row, and unregistering an interface drops its rows and
 * moves a counter whose address the component can hold. The tests also cover the broker's logs and
 * the refusal that other tests arm, since those tests draw their conclusions from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

// Two bodies with different answers, so that the procedures stand for distinct functions.
std::int32_t AnswerOne() { return 1; }
std::int32_t AnswerTwo() { return 2; }

KOBProc One() { return reinterpret_cast<KOBProc>(&AnswerOne); }
KOBProc Two() { return reinterpret_cast<KOBProc>(&AnswerTwo); }

class BrokerTest : public HostTest {
 protected:
  pdfhost::BrokerProcs broker;
};

TEST_F(BrokerTest, RegisteredProcedureIsFoundByItsThreeTexts) {
  ASSERT_NE(
      broker.RegisterProcAddress("PDFSettingsStatics", "GetListofPDFSettings",
                                 "PDFSettingsGetListofPDFSettingsProc", One()),
      0);
  KOBLookupProc lookup = pdfhost::Lookup();
  EXPECT_EQ(lookup("PDFSettingsStatics", "GetListofPDFSettings",
                   "PDFSettingsGetListofPDFSettingsProc"),
            One());
  // One differing text is enough for a miss: here the type, below the interface.
  EXPECT_EQ(lookup("PDFSettingsStatics", "GetListofPDFSettings", "OtherProc"),
            nullptr);
  EXPECT_EQ(lookup("PDFSettingsInterface", "GetListofPDFSettings",
                   "PDFSettingsGetListofPDFSettingsProc"),
            nullptr);
}

TEST_F(BrokerTest, RowsAreKeptInOrderAndARepeatReplacesItsProcedure) {
  broker.RegisterProcAddress("I", "A", "IAProc", One());
  broker.RegisterProcAddress("I", "B", "IBProc", One());
  // Repeats all three texts of the first row, so the procedure is replaced in place: the row stays
  // at index 0 and no third row is added.
  broker.RegisterProcAddress("I", "A", "IAProc", Two());
  std::vector<pdfhost::RegisteredRow> rows = pdfhost::RegisteredRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].methodName, "A");
  EXPECT_EQ(rows[0].proc, Two());
  EXPECT_EQ(rows[1].methodName, "B");
}

TEST_F(BrokerTest, IncompleteRowsAreRefused) {
  EXPECT_EQ(broker.RegisterProcAddress(nullptr, "A", "T", One()), 0);
  EXPECT_EQ(broker.RegisterProcAddress("I", nullptr, "T", One()), 0);
  EXPECT_EQ(broker.RegisterProcAddress("I", "A", nullptr, One()), 0);
  // A null procedure is refused just like a missing text, so a row that is found has something to
  // call.
  EXPECT_EQ(broker.RegisterProcAddress("I", "A", "T", nullptr), 0);
  EXPECT_TRUE(pdfhost::RegisteredRows().empty());
}

TEST_F(BrokerTest, NthRegistrationIsRefused) {
  // Counts attempts from 1 and refuses that one only: the first and third registrations go
  // through, and the third becomes the second row.
  pdfhost::RefuseNthRegistration(2);
  EXPECT_NE(broker.RegisterProcAddress("I", "A", "IAProc", One()), 0);
  EXPECT_EQ(broker.RegisterProcAddress("I", "B", "IBProc", One()), 0);
  EXPECT_NE(broker.RegisterProcAddress("I", "C", "ICProc", One()), 0);
  std::vector<pdfhost::RegisteredRow> rows = pdfhost::RegisteredRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].methodName, "C");
  EXPECT_EQ(pdfhost::Lookup()("I", "B", "IBProc"), nullptr);
}

TEST_F(BrokerTest, UnregisterDropsRowsAndMovesTheCountOnlyThen) {
  std::int32_t* count = broker.GetUnregisterCountAddr();
  std::int32_t start = *count;
  broker.RegisterProcAddress("PDFSettingsStatics", "A", "AProc", One());
  broker.RegisterProcAddress("PDFSettingsInterface", "B", "BProc", One());
  broker.RegisterProcAddress("PDFSettingsStatics", "C", "CProc", One());

  // No row has this name, so the count must stay. A needless move would make every cached method
  // table due for another fetch.
  broker.UnregisterInterface("PDFSettingsVirtualInterface");
  EXPECT_EQ(*count, start);
  broker.UnregisterInterface("PDFSettingsStatics");
  // Two rows were dropped, but the count moves by one for the call, not by one for each row.
  EXPECT_EQ(*count, start + 1);
  ASSERT_EQ(pdfhost::RegisteredRows().size(), 1u);
  EXPECT_EQ(pdfhost::RegisteredRows()[0].interfaceName, "PDFSettingsInterface");
  EXPECT_EQ(pdfhost::Lookup()("PDFSettingsStatics", "A", "AProc"), nullptr);
  broker.UnregisterInterface("PDFSettingsStatics");
  EXPECT_EQ(*count, start + 1);

  // The log records each call, including the two that found no rows.
  EXPECT_EQ(
      pdfhost::UnregisterLog(),
      (std::vector<std::string>{"PDFSettingsVirtualInterface",
                                "PDFSettingsStatics", "PDFSettingsStatics"}));
}

// Whoever keeps the address goes on reading it across tests. If a reset moved the count back, an
// old stored value could match it again and pass for current.
TEST_F(BrokerTest, UnregisterCountKeepsItsAddressAndNeverMovesBack) {
  std::int32_t* count = broker.GetUnregisterCountAddr();
  pdfhost::BumpUnregisterCount();
  std::int32_t bumped = *count;
  // Gives the reset a row to remove, so that the empty list below means something.
  broker.RegisterProcAddress("I", "A", "IAProc", One());
  pdfhost::Reset();
  EXPECT_EQ(pdfhost::BrokerProcs().GetUnregisterCountAddr(), count);
  EXPECT_EQ(*count, bumped);
  EXPECT_TRUE(pdfhost::RegisteredRows().empty());
  EXPECT_TRUE(pdfhost::UnregisterLog().empty());
}

TEST_F(BrokerTest, ReportedErrorsAreKeptInOrder) {
  broker.ReportError("first");
  broker.ReportError("bad allocation");
  // A null text is still recorded, as an empty string, so the number of reports stays right.
  broker.ReportError(nullptr);
  EXPECT_EQ(pdfhost::ReportedErrors(),
            (std::vector<std::string>{"first", "bad allocation", ""}));
  pdfhost::ClearReportedErrors();
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());
}

}  // namespace
