// Writing settings objects to files: what is written and what the object is
// bound to afterwards; and writes that fail, before or part way, which
// leave the target byte for byte as it was (or, after the move, whole with
// the new text), no temporary file beside it, and the object's path, stamp
// and dirtiness as they were.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "binding/errors.h"
#include "filemgmt/time_stamp.h"
#include "platform/io_faults.h"
#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_dict.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"
#include "settings/pdf_settings_object.h"
#include "settings_test.h"

namespace {

using namespace KOB_T_NMT;
using PDFSettingsImpl::PDFSettingsObject;

constexpr const char* kOriginal = "<< /Original 1 >> setkalderparams\r\n";

std::string SampleWith(int resolution) {
  return "<<\r\n  /ColorImageResolution " + std::to_string(resolution) +
         "\r\n  /Binding /Left\r\n>> setkalderparams\r\n<<\r\n>> "
         "setpagedevice\r\n";
}

CPOSObject Unwritable() {
  static const char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  return CPOSBinData("MS_FILETIME", bytes, sizeof bytes);
}

class SettingsWriteTest : public SettingsTest {
 protected:
  // A file holding kOriginal, last written at a fixed moment.
  std::string Target(const std::string& name = "Target.joboptions") {
    return SettingsFile(name, kOriginal);
  }
};

TEST_F(SettingsWriteTest, AFileReadChangedAndWrittenElsewhereReadsBack) {
  const std::string source = SettingsFile("Press.joboptions");
  const std::string copy = folder_ / "Copy.joboptions";
  auto object = ReadSettingsFile(source);
  object->GetSettings().Put("ColorImageResolution", CPOSNumber(150));

  CKOBError error = object->Write(PathOf(copy));
  EXPECT_EQ(error.Handle(), nullptr) << error.what();
  EXPECT_EQ(ReadWholeFile(copy), SampleWith(150));
  EXPECT_EQ(ReadWholeFile(source), kSampleText);
  EXPECT_EQ(NumberAt(*ReadSettingsFile(copy), "ColorImageResolution"), 150);

  // Bound to the copy now; the file it was read from is no longer watched.
  EXPECT_EQ(Utf8Of(object->FilePath()), copy);
  EXPECT_EQ(BytesOf(object->TimeStamp()),
            BytesOf(FileMgmtUtil::GetTimeStamp(PathOf(copy))));
  EXPECT_FALSE(object->IsDirty());
  ASSERT_TRUE(SetWriteTime(source, 1'700'000'000, 0));
  EXPECT_FALSE(object->IsDirty());
  ASSERT_TRUE(SetWriteTime(copy, 1'700'000'000, 0));
  EXPECT_TRUE(object->IsDirty());
  EXPECT_EQ(NamesIn(folder_.Path()),
            (std::set<std::string>{"Copy.joboptions", "Press.joboptions"}));
}

TEST_F(SettingsWriteTest,
       ADictionaryObjectIsCleanAfterItsWriteUntilTheFileChanges) {
  CPOSDict settings = CPOSDict::New();
  auto object = std::make_unique<PDFSettingsObject>(settings, kSchema);
  EXPECT_TRUE(object->IsDirty());
  // The text of an empty dictionary is short, but whole: it is written.
  const std::string path = folder_ / "Empty.joboptions";
  EXPECT_EQ(object->Write(PathOf(path)).Handle(), nullptr);
  EXPECT_EQ(ReadWholeFile(path),
            "<<\r\n>> setkalderparams\r\n<<\r\n>> setpagedevice\r\n");
  EXPECT_FALSE(object->IsDirty());
  ASSERT_TRUE(SetWriteTime(path, 1'700'000'000, 0));
  EXPECT_TRUE(object->IsDirty());
  // Writing again over its own file makes it clean again.
  EXPECT_EQ(object->Write(object->FilePath()).Handle(), nullptr);
  EXPECT_FALSE(object->IsDirty());
}

// The file is replaced, not rewritten: its permission bits stay, a symbolic
// link stays a link to the replaced file, and another hard link to the old
// file keeps the old text.
TEST_F(SettingsWriteTest, AReplacedFileKeepsItsModeAndLinks) {
  const std::string target = Target();
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  const std::string link = folder_ / "Link.joboptions";
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  const std::string hard = folder_ / "Hard.joboptions";
  ASSERT_EQ(::link(target.c_str(), hard.c_str()), 0);

  auto object = std::make_unique<PDFSettingsObject>(CPOSDict::New(), kSchema);
  object->GetSettings().Put("A", CPOSNumber(1));
  EXPECT_EQ(object->Write(PathOf(link)).Handle(), nullptr);
  const std::string written =
      "<<\r\n  /A 1\r\n>> setkalderparams\r\n<<\r\n>> setpagedevice\r\n";
  EXPECT_EQ(ReadWholeFile(target), written);
  EXPECT_EQ(ReadWholeFile(hard), kOriginal);
  struct stat status;
  ASSERT_EQ(::lstat(link.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(Utf8Of(object->FilePath()), link);
  EXPECT_FALSE(object->IsDirty());
  EXPECT_EQ(NamesIn(folder_.Path()),
            (std::set<std::string>{"Hard.joboptions", "Link.joboptions",
                                   "Target.joboptions"}));
}

// Everything a failed write must leave alone: the target's bytes, the
// folder's names and the object's binding.
class Unchanged {
 public:
  Unchanged(PDFSettingsObject& object, std::string folder, std::string target)
      : object_(object),
        folder_(std::move(folder)),
        target_(std::move(target)),
        bytes_(ReadWholeFile(target_)),
        names_(NamesIn(folder_)),
        binding_(BindingOf(object)) {}

  // written: the new text, which the target may hold instead when the
  // failure came after it was moved into place; "" when it may not.
  void Check(const std::string& written = "") const {
    const std::string now = ReadWholeFile(target_);
    if (written.empty() || now != written) {
      EXPECT_EQ(now, bytes_);
    }
    EXPECT_EQ(NamesIn(folder_), names_);
    EXPECT_EQ(BindingOf(object_), binding_);
  }

 private:
  PDFSettingsObject& object_;
  std::string folder_;
  std::string target_;
  std::string bytes_;
  std::set<std::string> names_;
  Binding binding_;
};

void ExpectError(const CKOBError& error, int32_t number, const char* message) {
  EXPECT_TRUE(error.Is("PDFSettings", number))
      << error.Component() << " " << error.Number() << " " << error.what();
  EXPECT_STREQ(error.what(), message);
}

TEST_F(SettingsWriteTest, AValueOfNoWritableKindWritesNothing) {
  const std::string target = Target();
  const std::function<void(CPOSDict&)> spoilers[] = {
      [](CPOSDict& settings) { settings.Put("Stamp", Unwritable()); },
      [](CPOSDict& settings) {
        CPOSDict inner = CPOSDict::New();
        inner.Put("Deep", CPOSArray::New());
        inner.GetArray("Deep", false).Append(Unwritable());
        settings.Put("Inner", inner);
      },
  };
  for (bool withTail : {false, true}) {
    for (const auto& spoil : spoilers) {
      SCOPED_TRACE(withTail ? "with KalderData" : "without");
      auto object = ReadSettingsFile(SettingsFile("Source.joboptions"));
      if (!withTail) object->GetSettings().Remove("KalderData");
      CPOSDict settings = object->GetSettings();
      spoil(settings);
      Unchanged unchanged(*object, folder_.Path(), target);
      ExpectError(object->Write(PathOf(target)), 7,
                  "GetValue for POSObject is unknow type");
      unchanged.Check();
      // The text the host asks for is still the near-empty one.
      EXPECT_EQ(ContentsOf(object->GetJobOptionsData()),
                withTail ? "" : "<<\r\n>> setpagedevice\r\n");
    }
  }
}

// A number beyond the double's range reads as an infinity, which the
// writer cannot write: Write refuses it as any value it cannot write.
TEST_F(SettingsWriteTest, ANumberBeyondTheDoublesRangeIsNotWritten) {
  const std::string target = Target();
  for (const char* number : {"1.0e999", "-1.0e999"}) {
    SCOPED_TRACE(number);
    auto object = ReadSettingsFile(SettingsFile(
        "Huge.joboptions",
        std::string("<<\r\n  /EndPage ") + number +
            "\r\n>> setkalderparams\r\n<<\r\n>> setpagedevice\r\n"));
    EXPECT_TRUE(std::isinf(NumberAt(*object, "EndPage")));
    Unchanged unchanged(*object, folder_.Path(), target);
    ExpectError(object->Write(PathOf(target)), 7,
                "GetValue for POSObject is unknow type");
    unchanged.Check();
  }
}

TEST_F(SettingsWriteTest, APathThatCannotBeWrittenIsError2) {
  const std::string target = Target();
  ASSERT_EQ(::mkdir((folder_ / "Folder.joboptions").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo((folder_ / "Fifo.joboptions").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((folder_ / "Gone.joboptions").c_str(),
                      (folder_ / "Dangling.joboptions").c_str()),
            0);
  const std::string paths[] = {
      "",
      folder_.Path(),
      folder_.Path() + "/",
      folder_ / "Folder.joboptions",
      folder_ / "Fifo.joboptions",
      folder_ / "Dangling.joboptions",
      target + "/",
      folder_ / "Missing/Target.joboptions",
      target + "/Target.joboptions",
  };
  auto object = ReadSettingsFile(SettingsFile("Source.joboptions"));
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Unchanged unchanged(*object, folder_.Path(), target);
    ExpectError(object->Write(PathOf(path)), 2, "Error");
    unchanged.Check();
  }
}

// A file the user may not write is refused, although the move over it would
// need only the folder's permission; and a folder the user may not write
// refuses the write (a departure from writing in place, which would have
// worked for the file there). Root may write anything, so as root the
// writes run in a child process that has become an ordinary user.
TEST_F(SettingsWriteTest, WhatTheUserMayNotWriteIsError2) {
  constexpr uid_t kNobody = 65534;
  const std::string target = Target();
  const std::string locked = folder_ / "Locked";
  ASSERT_EQ(::mkdir(locked.c_str(), 0700), 0);
  const std::string inLocked = locked + "/Target.joboptions";
  WriteWholeFile(inLocked, kOriginal);
  auto object = ReadSettingsFile(SettingsFile("Source.joboptions"));
  const bool root = ::geteuid() == 0;
  if (root) {
    for (const std::string& path : {folder_.Path(), target, locked, inLocked,
                                    folder_ / "Source.joboptions"}) {
      ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
    }
  }
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(inLocked.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
  Unchanged unchangedFile(*object, folder_.Path(), target);
  Unchanged unchangedFolder(*object, locked, inLocked);

  auto refused = [&] {
    return object->Write(PathOf(target)).Is("PDFSettings", 2) &&
           object->Write(PathOf(inLocked)).Is("PDFSettings", 2);
  };
  if (root) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
      ::_exit(refused() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 3: no ordinary user";
  } else {
    EXPECT_TRUE(refused());
  }
  unchangedFile.Check();
  unchangedFolder.Check();
}

// Each operating-system call of a successful write fails in turn, at each
// of its occurrences. A write either succeeds whole (a failed close of a
// descriptor that wrote nothing does no harm) or is reported as failed:
// before the move the target keeps its old text, after it the target may
// hold the whole new one; no temporary file remains and the object stays
// bound as it was.
TEST_F(SettingsWriteTest, EachSystemCallOfAWriteFailingInTurn) {
  const std::string target = Target();
  auto object = ReadSettingsFile(SettingsFile("Source.joboptions"));
  object->GetSettings().Put("ColorImageResolution", CPOSNumber(72));
  const std::string written = SampleWith(72);

  // A successful write over an existing file, counted.
  {
    const std::string scratch = Target("Scratch.joboptions");
    auto counted = ReadSettingsFile(folder_ / "Source.joboptions");
    counted->GetSettings().Put("ColorImageResolution", CPOSNumber(72));
    platform::io_faults::StartCounting();
    ASSERT_EQ(counted->Write(PathOf(scratch)).Handle(), nullptr);
  }
  std::vector<unsigned> calls;
  for (int call = 0; call < platform::kIoCallCount; ++call) {
    calls.push_back(
        platform::io_faults::Calls(static_cast<platform::IoCall>(call)));
  }
  platform::io_faults::Stop();
  ASSERT_EQ(std::remove((folder_ / "Scratch.joboptions").c_str()), 0);

  int faults = 0;
  for (int call = 0; call < platform::kIoCallCount; ++call) {
    const auto named = static_cast<platform::IoCall>(call);
    for (unsigned skip = 0; skip < calls[call]; ++skip) {
      SCOPED_TRACE(std::string(platform::IoCallName(named)) + " #" +
                   std::to_string(skip + 1));
      WriteWholeFile(target, kOriginal);
      ASSERT_TRUE(SetWriteTime(target, 1'600'000'000, 0));
      Unchanged unchanged(*object, folder_.Path(), target);
      platform::io_faults::FailNext(named, EIO, skip);
      CKOBError error = object->Write(PathOf(target));
      const bool fired = platform::io_faults::Fired();
      platform::io_faults::Stop();
      ASSERT_TRUE(fired);
      if (error.Handle() == nullptr) {
        EXPECT_EQ(ReadWholeFile(target), written);
        EXPECT_EQ(Utf8Of(object->FilePath()), target);
        EXPECT_FALSE(object->IsDirty());
        continue;
      }
      ++faults;
      EXPECT_TRUE(error.Is("PDFSettings", 2) || error.Is("PDFSettings", 7))
          << error.what();
      const bool beforeTheMove = named == platform::IoCall::kMakeTemporary ||
                                 named == platform::IoCall::kWrite ||
                                 named == platform::IoCall::kRename;
      unchanged.Check(beforeTheMove ? "" : written);
    }
  }
  EXPECT_GT(faults, 5);
  WriteWholeFile(target, kOriginal);
  EXPECT_EQ(object->Write(PathOf(target)).Handle(), nullptr);
  EXPECT_EQ(ReadWholeFile(target), written);
}

// A real write that the system stops part way: the file size limit, lowered
// in a child process that ignores SIGXFSZ, makes the write fail with EFBIG
// after its first bytes.
TEST_F(SettingsWriteTest, AWriteStoppedByTheFileSizeLimit) {
  const std::string target = Target();
  const std::string source = SettingsFile("Source.joboptions");
  auto object = ReadSettingsFile(source);
  for (int i = 0; i < 20; ++i) {
    object->GetSettings().Put(("Key" + std::to_string(i)).c_str(),
                              CPOSString("SomeLongerValue"));
  }
  Unchanged unchanged(*object, folder_.Path(), target);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    CKOBError error = object->Write(PathOf(target));
    if (error.Handle() == nullptr) ::_exit(1);
    const bool stillBound =
        Utf8Of(object->FilePath()) == source && !object->IsDirty();
    ::_exit(error.Is("PDFSettings", 2) && stillBound ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: written, 2: another error or the binding changed";
  unchanged.Check();
}

// A host stream call that fails while the text is made or copied out is
// error 8; nothing is written.
TEST_F(SettingsWriteTest, AFailedStreamCallIsError8) {
  const std::string target = Target();
  auto object = ReadSettingsFile(SettingsFile("Source.joboptions"));
  for (pdfhost::StreamOp op :
       {pdfhost::StreamOp::Write, pdfhost::StreamOp::Seek,
        pdfhost::StreamOp::Mark, pdfhost::StreamOp::Read}) {
    SCOPED_TRACE(static_cast<int>(op));
    Unchanged unchanged(*object, folder_.Path(), target);
    pdfhost::FailNthStreamOp(op, 1);
    CKOBError error = object->Write(PathOf(target));
    pdfhost::FailNthStreamOp(op, 0);
    ExpectError(error, 8, "PDFSettingsObject::Write");
    unchanged.Check();
  }
}

// A failure while the broker has no memory even for the error object is
// still reported as a failure: by the broker's out-of-memory error.
TEST_F(SettingsWriteTest, AFailureWithoutMemoryForItsErrorIsStillAFailure) {
  auto object = ReadSettingsFile(SettingsFile("Source.joboptions"));
  pdfhost::FailNth(pdfhost::Resource::Error, 1);
  CKOBError error = object->Write(PathOf(""));
  pdfhost::FailNth(pdfhost::Resource::Error, 0);
  ASSERT_NE(error.Handle(), nullptr);
  EXPECT_TRUE(error.Is("MUR", 1)) << error.Component() << " " << error.Number();
}

// Every allocation of a write fails in turn. A write that fails says so;
// the target keeps its text or holds the whole new one, and nothing leaks.
TEST_F(SettingsWriteTest, AnAllocationFaultSweepOverAWrite) {
  const std::string source = SettingsFile("Source.joboptions");
  const std::string target = folder_ / "Target.joboptions";
  const SweepResult sweep = SweepFaults(pdfhost::Resource::Any, [&] {
    WriteWholeFile(target, kOriginal);
    auto object = ReadSettingsFile(source);
    Unchanged unchanged(*object, folder_.Path(), target);
    CKOBError error = object->Write(PathOf(target));
    if (error.Handle() == nullptr) {
      EXPECT_EQ(ReadWholeFile(target), kSampleText);
      return;
    }
    EXPECT_TRUE(error.Is("PDFSettings", 8) || error.Is("MUR", 1))
        << error.what();
    unchanged.Check(kSampleText);
    throw std::runtime_error(error.what());
  });
  EXPECT_GT(sweep.failures.size(), 5u);
  for (const SweepFailure& failure : sweep.failures) {
    EXPECT_TRUE(failure.what == "PDFSettingsObject::Write" ||
                failure.what == "bad allocation" ||
                failure.what == "invalid container")
        << failure;
  }
}

}  // namespace
