// The nine procedures of "PDFSettingsInterface" as a host program meets
// them: the built library loaded with dlopen, every procedure found through
// the host by interface, method and procedure type name, and the host's
// reference rules followed exactly, so that the host's accounting catches
// any slip on either side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pdfsettings/component.h"
#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "pdfsettings/standard_texts.h"
#include "support/host_test.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using PDFSettingsImpl::StandardSchemaText;

// Calls the nine procedures through the test host's tables and checks handles, reference counts,
// reported errors and files on disk. The main fixture loads and initialises the component for each
// test and only then looks its procedures up; helpers build path buffers, open and write files,
// and turn results into text. Streams and failure arrays come back without a reference, so the
// code here takes one before reading them, while settings containers and error objects are simply
// released once. A second, bare fixture serves the test in which registration is refused.
const std::string kStandardFile =
    std::string(PDFSETTINGS_SOURCE_DIR) + "/examples/standard.joboptions";

// Binary mode keeps line endings as stored, so comparisons are byte for byte. A file that cannot
// be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsInterfaceTest : public HostTest {
 protected:
  void SetUp() override {
    std::string error;
    component_ = pdfhost::Component::Load(PDFSETTINGS_COMPONENT_PATH, &error);
    ASSERT_NE(component_, nullptr) << error;
    ASSERT_TRUE(component_->Initialize());
    // Made only after Initialize, which registers the rows these procedures are found by.
    procs_ = std::make_unique<pdfhost::SettingsInterfaceProcs>();
    ASSERT_TRUE(procs_->Complete());
    ASSERT_FALSE(scratch_.Path().empty());
    folder_ = scratch_.Path();
  }
  void TearDown() override {
    // The reverse of SetUp: the procedures point into the library, so they go first, and Terminate
    // must run while the library is still loaded.
    procs_.reset();
    component_->Terminate();
    component_.reset();
    HostTest::TearDown();
  }

  // A path buffer as hosts hand them over: UTF-16 big-endian with the mark.
  KOBSharedBuffer PathBuffer(const std::string& asciiPath) {
    // Each character gets a zero high byte, which is right for ASCII only. The path "/a" becomes
    // FE FF 00 2F 00 61, six bytes, with no zero unit at the end.
    std::string bytes = "\xFE\xFF";
    for (char c : asciiPath) {
      bytes += '\0';
      bytes += c;
    }
    KOBSharedBuffer buffer =
        buffers_.NewBuffer(bytes.size(), nullptr, nullptr, nullptr, 0);
    std::copy(bytes.begin(), bytes.end(),
              static_cast<char*>(buffers_.GetBuffer(buffer)));
    return buffer;
  }

  // The buffer is released as soon as NewFromFile returns. A container that is not null belongs to
  // the test, which must release it.
  KOBContainer OpenFile(const std::string& path) {
    KOBSharedBuffer buffer = PathBuffer(path);
    KOBContainer settings = procs_->NewFromFile(buffer, StandardSchemaText);
    buffers_.Release(buffer);
    return settings;
  }

  // Null means that the write succeeded; an error object carries a reference that the test must
  // release.
  KOBError WriteTo(KOBContainer settings, const std::string& path) {
    KOBSharedBuffer buffer = PathBuffer(path);
    KOBError error = procs_->Write(settings, buffer);
    buffers_.Release(buffer);
    return error;
  }

  std::string Text(KOBContainer settings) {
    KOBStream stream = procs_->GetJobOptionsData(settings);
    // Makes a failed call look different from an empty stream in a failed comparison.
    if (stream == nullptr) return "<null>";
    // The stream comes without a reference for the caller, so one is held while its contents are
    // read.
    containers_.AddRef(stream);
    std::string text = pdfhost::StreamContents(stream);
    containers_.Release(stream);
    return text;
  }

  std::string Message(KOBError error) {
    return strings_.GetCString(errors_.GetErrorMessage(error));
  }

  // The failures of an array from SetSettings or IsPDFSettingsValid, as
  // "Key ErrorMsg" lines.
  std::vector<std::string> Failures(POSObject array) {
    std::vector<std::string> lines;
    // Both atoms serve the whole loop and are deleted after it. What the Get calls return is only
    // borrowed, so nothing is released inside the loop.
    KOBStringAtom key = strings_.NewStringAtom("Key");
    KOBStringAtom message = strings_.NewStringAtom("ErrorMsg");
    for (int32_t i = 0; i < arrays_.Count(array); ++i) {
      POSObject failure = arrays_.GetAt(array, i);
      lines.push_back(std::string(texts_.Get(dicts_.Get(failure, key))) + " " +
                      texts_.Get(dicts_.Get(failure, message)));
    }
    strings_.DeleteStringAtom(key);
    strings_.DeleteStringAtom(message);
    return lines;
  }

  // A new POS object, with a reference for the test to release.
  POSObject FromText(const char* text) {
    const char* message = nullptr;
    POSObject object = statics_.CreateFromText(text, &message);
    EXPECT_NE(object, nullptr) << message;
    // CreateFromText gives no reference to the caller; the one taken here is what each test's
    // Release of the object pays back.
    return containers_.AddRef(object);
  }

  std::unique_ptr<pdfhost::Component> component_;
  std::unique_ptr<pdfhost::SettingsInterfaceProcs> procs_;
  pdfhost::SharedBuffProcs buffers_;
  pdfhost::ContainerProcs containers_;
  pdfhost::ErrorProcs errors_;
  pdfhost::StringProcs strings_;
  pdfhost::POSArrayProcs arrays_;
  pdfhost::POSDictProcs dicts_;
  pdfhost::POSStringProcs texts_;
  pdfhost::POSNumberProcs numbers_;
  pdfhost::POSObjectStaticsProcs statics_;
  TempFolder scratch_;
  fs::path folder_;
};

TEST_F(SettingsInterfaceTest, RegistersTheNineRowsInOrderAfterTheStatics) {
  std::vector<std::string> rows;
  // The number of Statics rows is left open, but they must all come first: once a row of another
  // interface sets this flag, a later Statics row fails the test.
  bool staticsDone = false;
  for (const pdfhost::RegisteredRow& row : pdfhost::RegisteredRows()) {
    if (row.interfaceName == "PDFSettingsStatics") {
      EXPECT_FALSE(staticsDone) << "a Statics row after the interface rows";
      continue;
    }
    staticsDone = true;
    EXPECT_EQ(row.interfaceName, "PDFSettingsInterface");
    rows.push_back(row.methodName + " " + row.typeName);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "NewFromStream PDFSettingsNewFromStreamProc",
                      "NewFromFile PDFSettingsNewFromFileProc",
                      "NewFromDict PDFSettingsNewFromDictProc",
                      "GetJobOptionsData PDFSettingsGetJobOptionsDataProc",
                      "GetSettings PDFSettingsGetSettingsProc",
                      "SetSettings PDFSettingsSetSettingsProc",
                      "IsPDFSettingsValid PDFSettingsIsPDFSettingsValidProc",
                      "IsDirty PDFSettingsIsDirtyProc",
                      "Write PDFSettingsWriteProc"}));
}

TEST_F(SettingsInterfaceTest, AFileReadsAndGivesBackTheWritersText) {
  KOBContainer settings = OpenFile(kStandardFile);
  ASSERT_NE(settings, nullptr)
      << ::testing::PrintToString(pdfhost::ReportedErrors());
  // The single reference is the caller's, so the Release at the end is the last one.
  EXPECT_EQ(HostRefCount(settings), 1);
  // The example file must stay exactly as GetJobOptionsData renders it: a change of layout alone,
  // with the same settings, fails here.
  EXPECT_EQ(Text(settings), ReadAll(kStandardFile));
  EXPECT_EQ(procs_->IsDirty(settings), 0);
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());
  containers_.Release(settings);
}

TEST_F(SettingsInterfaceTest, GetSettingsLendsTheSameDictionaryEveryTime) {
  KOBContainer settings = OpenFile(kStandardFile);
  ASSERT_NE(settings, nullptr);
  POSObject first = procs_->GetSettings(settings);
  // Taken after the first call and compared after the second, so a procedure that added a
  // reference with each call would be noticed. Neither pointer is released, because both are
  // borrowed.
  const int32_t count = HostRefCount(first);
  POSObject second = procs_->GetSettings(settings);
  EXPECT_EQ(first, second);
  EXPECT_EQ(HostRefCount(second), count);
  containers_.Release(settings);
}

TEST_F(SettingsInterfaceTest, AMissingFileIsReportedAndLeavesNothing) {
  EXPECT_EQ(OpenFile((folder_ / "missing.joboptions").string()), nullptr);
  EXPECT_EQ(pdfhost::ReportedErrors(), std::vector<std::string>{"Error"});
  // Cleared so that the last comparison sees the report of the second call alone.
  pdfhost::ClearReportedErrors();
  // A null buffer counts as a path that cannot be opened and gives the same report as a missing
  // file.
  EXPECT_EQ(procs_->NewFromFile(nullptr, StandardSchemaText), nullptr);
  EXPECT_EQ(pdfhost::ReportedErrors(), std::vector<std::string>{"Error"});
}

TEST_F(SettingsInterfaceTest, WriteToANullPathBufferIsError2WithoutAReport) {
  KOBContainer settings = OpenFile(kStandardFile);
  ASSERT_NE(settings, nullptr);
  KOBError error = procs_->Write(settings, nullptr);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(Message(error), "Error");
  EXPECT_EQ(errors_.GetID(error), 2);
  // The caller already holds the error that the write failed with, so reporting it too would
  // announce one failure twice.
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());
  errors_.Release(error);
  containers_.Release(settings);
}

// A host finds a settings object by its container's type name; the
// container names the interface of its procedures.
TEST_F(SettingsInterfaceTest, AContainerIsOfTypePDFSettingsImpl) {
  KOBContainer settings = OpenFile(kStandardFile);
  ASSERT_NE(settings, nullptr);
  KOBStringAtom type = strings_.NewStringAtom("PDFSettingsImpl");
  KOBStringAtom other = strings_.NewStringAtom("PDFSettingsObject");
  EXPECT_NE(containers_.GetInstance(settings, type), nullptr);
  // The null answer for another name shows that the lookup above succeeded by its type name and
  // not merely because the container is alive.
  EXPECT_EQ(containers_.GetInstance(settings, other), nullptr);
  // Made with the interface its procedures are registered under.
  const std::vector<pdfhost::FullContainerRecord> made =
      pdfhost::FullContainerLog();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].typeName, "PDFSettingsImpl");
  EXPECT_EQ(made[0].interfaceName, "PDFSettingsInterface");
  strings_.DeleteStringAtom(other);
  strings_.DeleteStringAtom(type);
  containers_.Release(settings);
}

TEST_F(SettingsInterfaceTest, NullHandlesAreInvalidContainers) {
  EXPECT_EQ(procs_->NewFromStream(nullptr, StandardSchemaText), nullptr);
  EXPECT_EQ(procs_->NewFromDict(nullptr, StandardSchemaText), nullptr);
  EXPECT_EQ(
      pdfhost::ReportedErrors(),
      (std::vector<std::string>{"invalid container", "invalid container"}));
}

TEST_F(SettingsInterfaceTest, ProceduresOnAForeignContainerAnswerTheirFailure) {
  // A memory stream is a live container of another type, so these calls get past a plain null test
  // and must fail on the type.
  KOBStream stream = pdfhost::NewMemoryStream("<< >> setkalderparams");
  EXPECT_EQ(procs_->GetSettings(stream), nullptr);
  EXPECT_EQ(procs_->GetJobOptionsData(stream), nullptr);
  EXPECT_EQ(procs_->IsPDFSettingsValid(stream), nullptr);
  EXPECT_EQ(procs_->IsDirty(stream), 1);
  EXPECT_EQ(procs_->GetSettings(nullptr), nullptr);
  // Four reports come from the calls on the stream and one from the call on null.
  EXPECT_EQ(pdfhost::ReportedErrors().size(), 5u);
  pdfhost::ClearReportedErrors();

  // Here the error object comes with a report, unlike a write that fails on its path: no settings
  // object was found, so nothing was written and no file may appear.
  KOBError error = WriteTo(stream, (folder_ / "a.joboptions").string());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(Message(error), "Write Failed");
  EXPECT_EQ(errors_.GetID(error), 7);
  EXPECT_EQ(pdfhost::ReportedErrors().size(), 1u);
  errors_.Release(error);
  EXPECT_FALSE(fs::exists(folder_ / "a.joboptions"));
  containers_.Release(stream);
}

TEST_F(SettingsInterfaceTest, AStreamMakesAnUnboundObject) {
  const std::string text = ReadAll(kStandardFile);
  KOBStream stream = pdfhost::NewMemoryStream(text);
  KOBContainer settings = procs_->NewFromStream(stream, StandardSchemaText);
  ASSERT_NE(settings, nullptr);
  // Released before the text is asked for, so the settings object has to manage without the test's
  // reference to the stream.
  containers_.Release(stream);
  EXPECT_EQ(Text(settings), text);
  // No file stands behind an object made from a stream, so it counts as dirty although nothing was
  // changed.
  EXPECT_EQ(procs_->IsDirty(settings), 1);
  containers_.Release(settings);
}

TEST_F(SettingsInterfaceTest, WriteBindsTheObjectAndAnswersNullOnSuccess) {
  POSObject dict = FromText("<Binding Left ColorImageResolution 300>");
  KOBContainer settings = procs_->NewFromDict(dict, StandardSchemaText);
  ASSERT_NE(settings, nullptr);
  // The object holds the very dictionary it was given, not a copy, and has to keep it alive after
  // the test's Release in the next line.
  EXPECT_EQ(procs_->GetSettings(settings), dict);
  containers_.Release(dict);
  EXPECT_EQ(procs_->IsDirty(settings), 1);

  const fs::path target = folder_ / "new.joboptions";
  EXPECT_EQ(WriteTo(settings, target.string()), nullptr);
  // The successful write ties the object to the new file, which turns the answer from 1 to 0.
  EXPECT_EQ(procs_->IsDirty(settings), 0);
  EXPECT_EQ(ReadAll(target), Text(settings));

  // Another program rewrites the file: its time stamp moves.
  ASSERT_TRUE(SetWriteTime(target.string(), 1000000000, 0));
  // The contents of the file are as written: the moved time stamp alone makes the object dirty,
  // and that is an ordinary answer without a report.
  EXPECT_EQ(procs_->IsDirty(settings), 1);
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());

  // The file is deleted: the stamp cannot be taken.
  fs::remove(target);
  // Again 1, but this time as the procedure's failure value, which is why a report follows.
  EXPECT_EQ(procs_->IsDirty(settings), 1);
  EXPECT_EQ(pdfhost::ReportedErrors(),
            std::vector<std::string>{
                "FileMgmtUtil::GetTimeStamp Invalid searchHandle"});
  containers_.Release(settings);
}

TEST_F(SettingsInterfaceTest, AFailedWriteAnswersItsErrorWithoutAReport) {
  KOBContainer settings = OpenFile(kStandardFile);
  ASSERT_NE(settings, nullptr);
  KOBError error =
      WriteTo(settings, (folder_ / "no-such-folder" / "x.joboptions").string());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(Message(error), "Error");
  EXPECT_EQ(errors_.GetID(error), 2);
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());
  errors_.Release(error);
  // The failed write leaves the object tied to the file it was read from, so it is still not
  // dirty.
  EXPECT_EQ(procs_->IsDirty(settings), 0);
  containers_.Release(settings);
}

TEST_F(SettingsInterfaceTest, ValidityAndReplacementOfSettings) {
  KOBContainer settings = OpenFile(kStandardFile);
  ASSERT_NE(settings, nullptr);

  POSObject failures = procs_->IsPDFSettingsValid(settings);
  ASSERT_NE(failures, nullptr)
      << ::testing::PrintToString(pdfhost::ReportedErrors());
  // The array comes without a reference; this one keeps it alive while Failures reads it through
  // further host calls.
  containers_.AddRef(failures);
  EXPECT_EQ(Failures(failures), std::vector<std::string>{});
  containers_.Release(failures);

  POSObject before = procs_->GetSettings(settings);
  // Keeps the old dictionary alive after it is replaced. Without this reference a new dictionary
  // could be given the same address, and the later comparison of the pointers would prove nothing.
  containers_.AddRef(before);

  POSObject bad = FromText("<CompatibilityLevel 1.25>");
  failures = procs_->SetSettings(settings, bad);
  // Refused settings are a normal result: an array with one entry for each failure. Null would
  // mean that the procedure itself had failed.
  ASSERT_NE(failures, nullptr);
  containers_.AddRef(failures);
  EXPECT_EQ(Failures(failures),
            std::vector<std::string>{
                "CompatibilityLevel Invalid CompatibilityLevel"});
  containers_.Release(failures);
  containers_.Release(bad);
  // A refused dictionary leaves the former one in place, checked by identity and not by content.
  EXPECT_EQ(procs_->GetSettings(settings), before);

  POSObject good = FromText("<ColorImageResolution 450>");
  failures = procs_->SetSettings(settings, good);
  ASSERT_NE(failures, nullptr);
  containers_.AddRef(failures);
  // An empty array is the sign that the new settings were accepted.
  EXPECT_EQ(arrays_.Count(failures), 0);
  containers_.Release(failures);
  containers_.Release(good);
  EXPECT_NE(procs_->GetSettings(settings), before);
  // The text has to follow the replacement, so a text kept from the time of loading would fail
  // here.
  EXPECT_NE(Text(settings).find("/ColorImageResolution 450"),
            std::string::npos);
  containers_.Release(before);
  // Neither the refusal nor the replacement counts as an error to report.
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());
  containers_.Release(settings);
}

TEST_F(SettingsInterfaceTest, ARefusedContainerDestroysTheObject) {
  POSObject dict = FromText("<Binding Left>");
  // Set only after the dictionary exists, so the container that fails is the one NewFromDict makes
  // for the settings object.
  pdfhost::FailNth(pdfhost::Resource::Container, 1);
  EXPECT_EQ(procs_->NewFromDict(dict, StandardSchemaText), nullptr);
  // Switches the forced failure off again before the rest of the test.
  pdfhost::FailNth(pdfhost::Resource::Container, 0);
  EXPECT_EQ(pdfhost::ReportedErrors().size(), 1u);
  // Gives back the test's own reference. One still kept for the settings object that was never
  // handed out would show up in the host's accounting.
  containers_.Release(dict);
}

// Starts from the plain host fixture, because SettingsInterfaceTest asserts in SetUp that
// Initialize succeeds and here it has to fail.
class SettingsRegistrationTest : public HostTest {};

TEST_F(SettingsRegistrationTest, ARefusedInterfaceRowKeepsTheStaticsRows) {
  std::string error;
  auto component = pdfhost::Component::Load(PDFSETTINGS_COMPONENT_PATH, &error);
  ASSERT_NE(component, nullptr) << error;
  ASSERT_TRUE(component->Initialize());
  // A first, complete run counts the Statics rows, so the test does not depend on a fixed number
  // of them.
  std::size_t statics = 0;
  for (const pdfhost::RegisteredRow& row : pdfhost::RegisteredRows())
    if (row.interfaceName == "PDFSettingsStatics") ++statics;
  component->Terminate();

  // The Statics rows are registered first, so the row after them is the first of the interface:
  // with two Statics rows, the third registration is refused.
  pdfhost::RefuseNthRegistration(statics + 1);
  EXPECT_FALSE(component->Initialize());
  std::size_t left = 0;
  for (const pdfhost::RegisteredRow& row : pdfhost::RegisteredRows()) {
    EXPECT_EQ(row.interfaceName, "PDFSettingsStatics");
    ++left;
  }
  // The rows registered before the refusal stay in the host after the failed Initialize; it does
  // not roll them back.
  EXPECT_EQ(left, statics);
  // Still needed after the failed Initialize, since rows of the component remain registered.
  component->Terminate();
}

}  // namespace
