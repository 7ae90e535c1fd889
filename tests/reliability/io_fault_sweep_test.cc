// The I/O-fault sweep: every named operating-system call of the platform
// seam (open, read, write, seek, tell, fstat, stat, access, mkstemp, fsync,
// close, rename, unlink, realpath, opendir, readdir, mkdir, chmod, chown)
// made to fail, one call at a time, in NewFromFile, NewFromStream, Write
// and IsDirty. A failing file read is "Error" (number 2), or the time-stamp
// error when the file's time cannot be taken; a failed Write returns its
// error without a report and leaves the target holding its old bytes or its
// whole new text, and no temporary file; a failed IsDirty answers true with
// the time-stamp error reported. A call that survives its fault gives the
// fault-free result. The host holds nothing afterwards.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/io_faults.h"
#include "reliability/host_handles.h"
#include "pdfsettings/standard_texts.h"
#include "support/component_test.h"
#include "support/temp_folder.h"

namespace {

using platform::IoCall;
using reliability::DropBuffer;
using reliability::DropError;
using reliability::FileBytes;
using reliability::MessageOf;
using reliability::NumberOf;
using reliability::PathBuffer;
namespace io_faults = platform::io_faults;

const std::string kPressFile =
    std::string(PDFSETTINGS_SOURCE_DIR) + "/examples/press-quality.joboptions";
const char kTimeStampError[] =
    "FileMgmtUtil::GetTimeStamp Invalid searchHandle";
const char kOldTarget[] = "old bytes of the target\r\n";

std::vector<IoCall> AllCalls() {
  std::vector<IoCall> calls;
  for (int i = 0; i < platform::kIoCallCount; ++i) {
    calls.push_back(static_cast<IoCall>(i));
  }
  return calls;
}

std::string StreamText(KOBStream stream) {
  reliability::Hold(stream);
  std::string text = pdfhost::StreamContents(stream);
  reliability::Drop(stream);
  return text;
}

class IoFaultSweepTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    procs_ = std::make_unique<pdfhost::SettingsInterfaceProcs>();
  }
  void TearDown() override {
    io_faults::Stop();
    ComponentTest::TearDown();
  }

  // Runs run once counting the calls named call, then once per such call
  // with that one failing; check judges each faulted run (index, whether
  // the fault fired). Returns the number of faulted runs.
  unsigned Sweep(IoCall call, const std::function<void()>& prepare,
                 const std::function<void(bool faulted)>& run) {
    prepare();
    io_faults::StartCounting();
    run(false);
    const unsigned calls = io_faults::Calls(call);
    io_faults::Stop();
    for (unsigned skip = 0; skip < calls; ++skip) {
      SCOPED_TRACE(std::string(platform::IoCallName(call)) + " #" +
                   std::to_string(skip + 1));
      prepare();
      pdfhost::ClearReportedErrors();
      io_faults::FailNext(call, EIO, skip);
      run(true);
      io_faults::Stop();
      if (HasFailure()) break;
    }
    return calls;
  }

  // Looked up once the component has registered its procedures.
  std::unique_ptr<pdfhost::SettingsInterfaceProcs> procs_;
  TempFolder folder_;
};

TEST_F(IoFaultSweepTest, NewFromFileFailsAsAnUnreadableFileOrReadsWhole) {
  KOBSharedBuffer path = PathBuffer(kPressFile);
  KOBContainer reference =
      procs_->NewFromFile(path, PDFSettingsImpl::StandardSchemaText);
  ASSERT_NE(reference, nullptr);
  const std::string text = StreamText(procs_->GetJobOptionsData(reference));
  reliability::Drop(reference);
  for (IoCall call : AllCalls()) {
    const unsigned points = Sweep(
        call, [] {},
        [&](bool) {
          KOBContainer settings =
              procs_->NewFromFile(path, PDFSettingsImpl::StandardSchemaText);
          const std::vector<std::string> reports = pdfhost::ReportedErrors();
          pdfhost::ClearReportedErrors();
          if (settings == nullptr) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_TRUE(reports[0] == "Error" || reports[0] == kTimeStampError)
                << reports[0];
            return;
          }
          EXPECT_TRUE(reports.empty());
          EXPECT_EQ(StreamText(procs_->GetJobOptionsData(settings)), text);
          reliability::Drop(settings);
        });
    std::cout << "io sweep NewFromFile " << platform::IoCallName(call) << ": "
              << points << " calls\n";
  }
  DropBuffer(path);
}

TEST_F(IoFaultSweepTest, NewFromStreamMakesNoFileCall) {
  io_faults::StartCounting();
  KOBStream stream = pdfhost::NewMemoryStream(FileBytes(kPressFile));
  KOBContainer settings =
      procs_->NewFromStream(stream, PDFSettingsImpl::StandardSchemaText);
  reliability::Drop(stream);
  ASSERT_NE(settings, nullptr);
  reliability::Drop(settings);
  for (IoCall call : AllCalls()) {
    EXPECT_EQ(io_faults::Calls(call), 0u) << platform::IoCallName(call);
  }
}

TEST_F(IoFaultSweepTest, AFailedWriteLeavesTheOldBytesOrTheWholeNewText) {
  const std::string target = folder_ / "target.joboptions";
  KOBStream stream = pdfhost::NewMemoryStream(FileBytes(kPressFile));
  KOBContainer settings =
      procs_->NewFromStream(stream, PDFSettingsImpl::StandardSchemaText);
  reliability::Drop(stream);
  ASSERT_NE(settings, nullptr);
  const std::string text = StreamText(procs_->GetJobOptionsData(settings));
  KOBSharedBuffer path = PathBuffer(target);
  std::set<std::string> answers;
  for (IoCall call : AllCalls()) {
    const unsigned points = Sweep(
        call, [&] { WriteWholeFile(target, kOldTarget); },
        [&](bool faulted) {
          KOBError error = procs_->Write(settings, path);
          EXPECT_TRUE(pdfhost::ReportedErrors().empty())
              << ::testing::PrintToString(pdfhost::ReportedErrors());
          const std::string now = ReadWholeFile(target);
          EXPECT_EQ(NamesIn(folder_.Path()),
                    std::set<std::string>{"target.joboptions"});
          if (error == nullptr) {
            EXPECT_EQ(now, text);
            return;
          }
          EXPECT_TRUE(faulted) << MessageOf(error);
          EXPECT_TRUE(now == kOldTarget || now == text);
          answers.insert(MessageOf(error) + " (" +
                         std::to_string(NumberOf(error)) + ")");
          EXPECT_TRUE((MessageOf(error) == "Error" && NumberOf(error) == 2) ||
                      MessageOf(error) == kTimeStampError)
              << MessageOf(error);
          DropError(error);
        });
    std::cout << "io sweep Write " << platform::IoCallName(call) << ": "
              << points << " calls\n";
  }
  std::cout << "io sweep Write answers " << ::testing::PrintToString(answers)
            << "\n";
  DropBuffer(path);
  reliability::Drop(settings);
}

TEST_F(IoFaultSweepTest, IsDirtyAnswersTrueWhenTheStampCannotBeTaken) {
  KOBSharedBuffer path = PathBuffer(kPressFile);
  KOBContainer settings =
      procs_->NewFromFile(path, PDFSettingsImpl::StandardSchemaText);
  DropBuffer(path);
  ASSERT_NE(settings, nullptr);
  for (IoCall call : AllCalls()) {
    const unsigned points = Sweep(
        call, [] {},
        [&](bool faulted) {
          const uint8_t dirty = procs_->IsDirty(settings);
          const std::vector<std::string> reports = pdfhost::ReportedErrors();
          pdfhost::ClearReportedErrors();
          if (dirty == 0) {
            EXPECT_TRUE(reports.empty());
            return;
          }
          EXPECT_TRUE(faulted);
          EXPECT_EQ(reports, std::vector<std::string>{kTimeStampError});
        });
    std::cout << "io sweep IsDirty " << platform::IoCallName(call) << ": "
              << points << " calls\n";
  }
  reliability::Drop(settings);
}

}  // namespace
