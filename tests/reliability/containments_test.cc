// The exact answers of the containments that a failure of memory or an odd
// path buffer must not turn into a wrong answer: GetJobOptionsData fails
// when the writer failed (and keeps the near-empty text for a value of no
// writable kind), a check procedure that runs out of memory says so instead
// of calling a valid value invalid, a path buffer of an odd size or with a
// zero unit inside is a path that cannot be opened, and Write never answers
// a failure with null.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdfsettings/standard_texts.h"
#include "reliability/host_handles.h"
#include "settings/compatibility_level_check.h"
#include "settings/current_collector.h"
#include "settings/pos_validator_error_proc.h"
#include "support/component_test.h"
#include "support/temp_folder.h"

namespace {

using PDFSettingsImpl::StandardSchemaText;
using reliability::Drop;
using reliability::DropBuffer;
using reliability::DropError;
using reliability::MessageOf;
using reliability::NumberOf;

const std::string kPressFile =
    std::string(PDFSETTINGS_SOURCE_DIR) + "/examples/press-quality.joboptions";

class ContainmentsTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    procs_ = std::make_unique<pdfhost::SettingsInterfaceProcs>();
  }

  KOBContainer OpenPress() {
    KOBSharedBuffer path = reliability::PathBuffer(kPressFile);
    KOBContainer settings = procs_->NewFromFile(path, StandardSchemaText);
    DropBuffer(path);
    return settings;
  }

  std::vector<std::string> TakeReports() {
    std::vector<std::string> reports = pdfhost::ReportedErrors();
    pdfhost::ClearReportedErrors();
    return reports;
  }

  std::unique_ptr<pdfhost::SettingsInterfaceProcs> procs_;
  TempFolder folder_;
};

TEST_F(ContainmentsTest, GetJobOptionsDataFailsWhenTheWriterFailed) {
  KOBContainer settings = OpenPress();
  ASSERT_NE(settings, nullptr);
  // Warm: the only allocation left to fail is the writer's own.
  Drop(reliability::Hold(procs_->GetJobOptionsData(settings)));
  pdfhost::FailNth(pdfhost::Resource::PosObject, 1);
  EXPECT_EQ(procs_->GetJobOptionsData(settings), nullptr);
  pdfhost::FailNth(pdfhost::Resource::PosObject, 0);
  const std::vector<std::string> reports = TakeReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0], "");
  Drop(settings);
}

TEST_F(ContainmentsTest, AValueOfNoWritableKindKeepsTheNearEmptyText) {
  static const pdfhost::POSUnicodeStringProcs unicode;
  POSObject dict = reliability::FromText("<A 1>");
  const char units[] = "\xFE\xFF\0x\0\0";
  POSObject text =
      unicode.NewPOSUnicodeString(reinterpret_cast<const uint8_t*>(units));
  KOBStringAtom key = reliability::Host().atoms.NewStringAtom("B");
  reliability::Host().dicts.Put(dict, key, text);
  reliability::Host().atoms.DeleteStringAtom(key);
  KOBContainer settings = procs_->NewFromDict(dict, StandardSchemaText);
  Drop(dict);
  ASSERT_NE(settings, nullptr);

  KOBStream stream = reliability::Hold(procs_->GetJobOptionsData(settings));
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(pdfhost::StreamContents(stream), "<<\r\n>> setpagedevice\r\n");
  Drop(stream);
  EXPECT_TRUE(TakeReports().empty());

  KOBSharedBuffer path = reliability::PathBuffer(folder_ / "out.joboptions");
  KOBError error = procs_->Write(settings, path);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(MessageOf(error), "GetValue for POSObject is unknow type");
  EXPECT_EQ(NumberOf(error), 7);
  EXPECT_EQ(ReadWholeFile(folder_ / "out.joboptions"), "<missing>");
  DropError(error);
  DropBuffer(path);
  Drop(settings);
}

TEST_F(ContainmentsTest, ACheckThatRunsOutOfMemorySaysSo) {
  static const pdfhost::POSNumberProcs numbers;
  // A fresh component: the check's wrapper must fetch the number's methods.
  const POSObject handle = reliability::Hold(numbers.NewPOSNumber(1.4));
  {
    PDFSettingsImpl::POSValidatorErrorProc collector(nullptr);
    PDFSettingsImpl::SetCurrentCollector(&collector);
    pdfhost::FailFrom(pdfhost::Resource::Any, 1);
    EXPECT_EQ(
        PDFSettingsImpl::CheckCompatibilityLevel(handle, nullptr, nullptr), 0);
    pdfhost::FailFrom(pdfhost::Resource::Any, 0);
    EXPECT_TRUE(collector.OutOfMemory());
  }
  {
    PDFSettingsImpl::POSValidatorErrorProc collector(nullptr);
    PDFSettingsImpl::SetCurrentCollector(&collector);
    EXPECT_EQ(
        PDFSettingsImpl::CheckCompatibilityLevel(handle, nullptr, nullptr), 1);
    EXPECT_FALSE(collector.OutOfMemory());
  }
  Drop(handle);
}

// A buffer that holds no one whole path: its odd last byte or what follows
// a zero unit dropped, it would name the file "ab".
TEST_F(ContainmentsTest, APathBufferOfNoOneWholePathCannotBeOpened) {
  const std::string file = folder_ / "ab";
  WriteWholeFile(file, reliability::FileBytes(kPressFile));
  std::string bytes = "\xFE\xFF";
  for (char c : file) {
    bytes += '\0';
    bytes += c;
  }
  const std::string unopenable[] = {
      bytes + "\x01",
      bytes + std::string("\0\0\0c", 4),
      bytes + std::string("\0\0\0.\0b\0a\0k", 10),
  };
  for (const std::string& path : unopenable) {
    KOBSharedBuffer buffer = reliability::BytesBuffer(path);
    EXPECT_EQ(procs_->NewFromFile(buffer, StandardSchemaText), nullptr);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"Error"});

    KOBContainer settings = OpenPress();
    ASSERT_NE(settings, nullptr);
    KOBError error = procs_->Write(settings, buffer);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(MessageOf(error), "Error");
    EXPECT_EQ(NumberOf(error), 2);
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(ReadWholeFile(file), reliability::FileBytes(kPressFile));
    DropError(error);
    DropBuffer(buffer);
    Drop(settings);
  }
  // Zero units at the end are the path's terminator.
  KOBSharedBuffer terminated =
      reliability::BytesBuffer(bytes + std::string("\0\0\0\0", 4));
  KOBContainer read = procs_->NewFromFile(terminated, StandardSchemaText);
  EXPECT_NE(read, nullptr);
  EXPECT_TRUE(TakeReports().empty());
  KOBError written = procs_->Write(read, terminated);
  EXPECT_EQ(written, nullptr);
  if (written != nullptr) DropError(written);
  Drop(read);
  DropBuffer(terminated);
}

TEST_F(ContainmentsTest, WriteNeverAnswersAFailureWithNull) {
  KOBContainer settings = OpenPress();
  ASSERT_NE(settings, nullptr);
  KOBSharedBuffer missing =
      reliability::PathBuffer(folder_ / "no-folder/out.joboptions");
  POSObject wrongType = reliability::FromText("<A 1>");

  pdfhost::FailFrom(pdfhost::Resource::Error, 1);
  KOBError unopenable = procs_->Write(settings, missing);
  KOBError notSettings = procs_->Write(wrongType, missing);
  pdfhost::FailFrom(pdfhost::Resource::Error, 0);

  EXPECT_NE(unopenable, nullptr);
  EXPECT_NE(notSettings, nullptr);
  EXPECT_EQ(TakeReports().size(), 1u) << "only the wrong container is reported";
  DropError(unopenable);
  DropError(notSettings);
  Drop(wrongType);
  DropBuffer(missing);
  Drop(settings);
}

}  // namespace
