// The program's calls of the component's procedures keep the host's
// reference rules and read the report log, shown here with stand-in
// procedures registered as the component registers its own.
#include <gtest/gtest.h>

#include <string>

#include "cliunits/cliunits_test.h"
#include "component/host_stream.h"
#include "component/settings_calls.h"
#include "pdfsettings/host_procedures.h"

namespace {

using pdfcli::ProcedureFailure;

std::string lastPath;

std::string BufferBytes(KOBSharedBuffer buffer) {
  const pdfhost::SharedBuffProcs buffers;
  return std::string(static_cast<const char*>(buffers.GetBuffer(buffer)),
                     buffers.GetSize(buffer));
}

KOBContainer FailingNewFromFile(KOBSharedBuffer path, const char*) {
  lastPath = BufferBytes(path);
  pdfhost::BrokerProcs().ReportError("Error");
  return nullptr;
}

// A stream without a reference for the caller, as the component gives it.
KOBStream StreamWithoutReference(KOBContainer) {
  const pdfhost::StreamFactoryProcs streams;
  KOBStream stream = nullptr;
  streams.NewPositionableMemoryStream(&stream);
  return stream;
}

KOBError WriteFailsWithItsError(KOBContainer, KOBSharedBuffer path) {
  lastPath = BufferBytes(path);
  return pdfhost::ErrorProcs().NewError("Error", "PDFSettings", 2, nullptr,
                                        nullptr);
}

POSObject NoDictionary(KOBContainer) {
  pdfhost::BrokerProcs().ReportError("invalid container");
  return nullptr;
}

template <typename Proc>
void Register(const char* method, const char* typeName, Proc proc) {
  ASSERT_EQ(pdfhost::BrokerProcs().RegisterProcAddress(
                "PDFSettingsInterface", method, typeName,
                reinterpret_cast<KOBProc>(proc)),
            1);
}

class SettingsCallsTest : public CliUnitsTest {
 protected:
  void RegisterAll() {
    Register(
        "NewFromStream", "PDFSettingsNewFromStreamProc",
        +[](KOBStream, const char*) -> KOBContainer { return nullptr; });
    Register("NewFromFile", "PDFSettingsNewFromFileProc", FailingNewFromFile);
    Register(
        "NewFromDict", "PDFSettingsNewFromDictProc",
        +[](POSObject, const char*) -> KOBContainer { return nullptr; });
    Register("GetJobOptionsData", "PDFSettingsGetJobOptionsDataProc",
             StreamWithoutReference);
    Register("GetSettings", "PDFSettingsGetSettingsProc", NoDictionary);
    Register(
        "SetSettings", "PDFSettingsSetSettingsProc",
        +[](KOBContainer, POSObject) -> POSObject { return nullptr; });
    Register("IsPDFSettingsValid", "PDFSettingsIsPDFSettingsValidProc",
             NoDictionary);
    Register(
        "IsDirty", "PDFSettingsIsDirtyProc",
        +[](KOBContainer) -> uint8_t { return 1; });
    Register("Write", "PDFSettingsWriteProc", WriteFailsWithItsError);
  }
};

TEST_F(SettingsCallsTest, AFailedCallCarriesWhatWasReportedAndClearsTheLog) {
  RegisterAll();
  pdfcli::SettingsCalls calls(host);
  try {
    calls.NewFromFile("a\xC3\xA9", "schema");
    ADD_FAILURE() << "no failure";
  } catch (const ProcedureFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), "NewFromFile failed: Error");
    EXPECT_EQ(failure.reports(), std::vector<std::string>{"Error"});
  }
  EXPECT_EQ(lastPath, std::string("\xFE\xFF\x00\x61\x00\xE9", 6));
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());
  EXPECT_THROW(calls.GetSettings(nullptr), ProcedureFailure);
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());
}

TEST_F(SettingsCallsTest, APathThatIsNotUtf8IsRefusedBeforeAnyCall) {
  RegisterAll();
  pdfcli::SettingsCalls calls(host);
  lastPath = "untouched";
  EXPECT_THROW(calls.NewFromFile("bad\xFF", "schema"), ProcedureFailure);
  EXPECT_THROW(calls.Write(nullptr, "bad\xFF"), ProcedureFailure);
  EXPECT_EQ(lastPath, "untouched");
}

// The stream comes without a reference: the call takes one and the holder
// gives it back, so the stream goes (the fixture finds no leak).
TEST_F(SettingsCallsTest, ResultsWithoutAReferenceAreRetained) {
  RegisterAll();
  pdfcli::SettingsCalls calls(host);
  pdfcli::ContainerRef stream = calls.GetJobOptionsData(nullptr);
  ASSERT_TRUE(stream);
  EXPECT_EQ(pdfcli::ReadStream(host, stream.get()), "");
  EXPECT_TRUE(calls.IsDirty(nullptr));
}

// Write's error object comes with a reference of its own, released by its
// holder; it is no thrown failure, since nothing was reported.
TEST_F(SettingsCallsTest, WriteGivesItsErrorObject) {
  RegisterAll();
  pdfcli::SettingsCalls calls(host);
  pdfcli::ErrorRef error = calls.Write(nullptr, "/tmp/out.joboptions");
  ASSERT_TRUE(error);
  EXPECT_EQ(error.Message(), "Error");
  EXPECT_EQ(error.ComponentName(), "PDFSettings");
  EXPECT_EQ(error.Number(), 2);
}

TEST_F(SettingsCallsTest, AComponentWithoutTheProceduresIsNamed) {
  pdfcli::SettingsCalls calls(host);
  try {
    calls.NewFromFile("a", "schema");
    ADD_FAILURE() << "no failure";
  } catch (const ProcedureFailure& failure) {
    EXPECT_NE(std::string(failure.what())
                  .find("does not offer PDFSettingsInterface.NewFromStream"),
              std::string::npos)
        << failure.what();
  }
}

}  // namespace
