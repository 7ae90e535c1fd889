// Settings objects made from a file, a stream and a dictionary: what they
// hold, the dictionary they share, the text they give, when they are
// dirty, and the constructions that fail and leave nothing behind.
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "binding/errors.h"
#include "filemgmt/time_stamp.h"
#include "pos/pos_dict.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"
#include "settings/pdf_settings_object.h"
#include "settings/pdf_settings_stream.h"
#include "settings_test.h"

namespace {

using namespace KOB_T_NMT;
using namespace std::string_literals;
using PDFSettingsImpl::PDFSettingsFile;
using PDFSettingsImpl::PDFSettingsObject;
using PDFSettingsImpl::PDFSettingsStream;

class SettingsObjectTest : public SettingsTest {};

TEST_F(SettingsObjectTest, AFileObjectHoldsItsSettingsAndIsBoundToItsFile) {
  const std::string path = SettingsFile("Press.joboptions");
  auto object = ReadSettingsFile(path);
  EXPECT_EQ(NumberAt(*object, "ColorImageResolution"), 300);
  EXPECT_STREQ(CPOSString(object->GetSettings().Get("Binding", false)).Get(),
               "Left");
  EXPECT_EQ(Utf8Of(object->FilePath()), path);
  EXPECT_EQ(BytesOf(object->TimeStamp()),
            BytesOf(FileMgmtUtil::GetTimeStamp(PathOf(path))));
  EXPECT_STREQ(object->SchemaText(), kSchema);
  EXPECT_FALSE(object->IsDirty());
  EXPECT_EQ(ContentsOf(object->GetJobOptionsData()), kSampleText);
}

#if !defined(_WIN32)
// A "*" in a Linux file name is the name's own: the object's file is that
// one, not the first file the name would match as a pattern.
TEST_F(SettingsObjectTest, AFileNamedWithAStarIsDirtyWhenItselfIsRewritten) {
  const std::string path = SettingsFile("x*.joboptions");
  const std::string other = SettingsFile("x!.joboptions");
  ASSERT_TRUE(SetWriteTime(path, 1'500'000'000, 0));
  ASSERT_TRUE(SetWriteTime(other, 1'400'000'000, 0));
  auto object = ReadSettingsFile(path);
  EXPECT_EQ(BytesOf(object->TimeStamp()),
            BytesOf(FileMgmtUtil::GetTimeStamp(PathOf(path))));
  EXPECT_FALSE(object->IsDirty());
  WriteWholeFile(path, kSampleText);
  ASSERT_TRUE(SetWriteTime(path, 1'600'000'000, 0));
  EXPECT_TRUE(object->IsDirty());
}
#endif

TEST_F(SettingsObjectTest, AFileObjectIsDirtyOnceAnotherProgramRewroteTheFile) {
  const std::string path = SettingsFile("Press.joboptions");
  auto object = ReadSettingsFile(path);
  EXPECT_FALSE(object->IsDirty());
  // Another program writes the same text back a moment later.
  WriteWholeFile(path, kSampleText);
  ASSERT_TRUE(SetWriteTime(path, 1'600'000'000, 100));
  EXPECT_TRUE(object->IsDirty());
  // Only the time stamp counts: set back, the file is the one read.
  ASSERT_TRUE(SetWriteTime(path, 1'600'000'000, 0));
  EXPECT_FALSE(object->IsDirty());

  ASSERT_EQ(std::remove(path.c_str()), 0);
  try {
    object->IsDirty();
    ADD_FAILURE() << "an answer for a missing file";
  } catch (const CPDFSettingsError& e) {
    EXPECT_TRUE(e.Is("PDFSettings", 7));
    EXPECT_STREQ(e.what(), "FileMgmtUtil::GetTimeStamp Invalid searchHandle");
  }
}

TEST_F(SettingsObjectTest, AFileWithAnyNameIsReadWholeNulBytesIncluded) {
  // A name beyond ASCII, and a tail holding NUL bytes, which the stream
  // measures by its length.
  const std::string text = "<< /A 1 >> setkalderparams\r\n\0tail\0"s;
  const std::string path = SettingsFile(
      "Dr\xC3\xBC"
      "ck \xF0\x9F\x96\xA8.joboptions",
      text);
  auto object = ReadSettingsFile(path);
  EXPECT_EQ(NumberAt(*object, "A"), 1);
  EXPECT_EQ(Utf8Of(object->FilePath()), path);
  EXPECT_FALSE(object->IsDirty());
  EXPECT_EQ(ContentsOf(object->GetJobOptionsData()),
            "<<\r\n  /A 1\r\n>> setkalderparams\r\n\0tail\0"s);

  const std::string empty = SettingsFile("Empty.joboptions", "");
  auto nothing = ReadSettingsFile(empty);
  EXPECT_EQ(nothing->GetSettings().Count(), 0);
  EXPECT_FALSE(nothing->IsDirty());
}

TEST_F(SettingsObjectTest, WhatIsNoReadableRegularFileIsError2) {
  WriteWholeFile(folder_ / "a.joboptions", kSampleText);
  ASSERT_TRUE(std::filesystem::create_directory(folder_ / "Folder.joboptions"));
  std::vector<std::string> paths = {
      folder_ / "Missing.joboptions",
      folder_ / "Missing/a.joboptions",
      folder_ / "Folder.joboptions",
      folder_ / "a.joboptions/",
      "",
  };
#if defined(_WIN32)
  paths.push_back("NUL");
#else
  ASSERT_EQ(::mkfifo((folder_ / "Fifo.joboptions").c_str(), 0600), 0);
  // A FIFO without a writer: refused, not waited on.
  paths.push_back(folder_ / "Fifo.joboptions");
  paths.push_back("/dev/null");
#endif
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    try {
      ReadSettingsFile(path);
      ADD_FAILURE() << "read";
    } catch (const CPDFSettingsError& e) {
      EXPECT_TRUE(e.Is("PDFSettings", 2));
      EXPECT_STREQ(e.what(), "Error");
    }
  }
}

TEST_F(SettingsObjectTest, AnInvalidTextIsTheReadersError) {
  const std::string path = SettingsFile("Bad.joboptions", "junk << >>");
  try {
    ReadSettingsFile(path);
    ADD_FAILURE() << "read";
  } catch (const CPDFSettingsError& e) {
    EXPECT_TRUE(e.Is("PDFSettings", 6));
    EXPECT_STREQ(e.what(), "Joboptions_To_CPOSDict joboptions file is invalid");
  }
}

TEST_F(SettingsObjectTest, ADictionaryObjectSharesTheDictionaryAndIsDirty) {
  CPOSDict settings = CPOSDict::New();
  settings.Put("A", CPOSNumber(1));
  auto object = std::make_unique<PDFSettingsObject>(settings, kSchema);
  EXPECT_EQ(object->GetSettings().Handle(), settings.Handle());
  EXPECT_TRUE(object->IsDirty());
  EXPECT_TRUE(object->FilePath().IsEmpty());
  EXPECT_TRUE(object->TimeStamp().IsEmpty());

  // A change through GetSettings is in the next text, unvalidated.
  object->GetSettings().Put("B", CPOSString("Custom"));
  EXPECT_EQ(ContentsOf(object->GetJobOptionsData()),
            "<<\r\n  /A 1\r\n  /B /Custom\r\n>> setkalderparams\r\n"
            "<<\r\n>> setpagedevice\r\n");
}

TEST_F(SettingsObjectTest, AStreamObjectParsesTheWholeStreamWherever) {
  CKOBPositionableStream stream = StreamOf(kSampleText);
  stream.Seek(7, KOB_SEEK_FROM_START);
  auto object = std::make_unique<PDFSettingsStream>(stream, kSchema);
  EXPECT_EQ(NumberAt(*object, "ColorImageResolution"), 300);
  EXPECT_TRUE(object->IsDirty());
  EXPECT_TRUE(object->FilePath().IsEmpty());
  EXPECT_EQ(ContentsOf(object->GetJobOptionsData()), kSampleText);
  // The object keeps a reference to the stream.
  const int32_t held = HostRefCount(stream.Handle());
  object.reset();
  EXPECT_EQ(HostRefCount(stream.Handle()), held - 1);
}

TEST_F(SettingsObjectTest, TheSchemaTextIsCopied) {
  std::string schema = "<PDFSettings <category dict>>";
  auto object =
      std::make_unique<PDFSettingsObject>(CPOSDict::New(), schema.c_str());
  schema.assign(schema.size(), 'x');
  EXPECT_STREQ(object->SchemaText(), "<PDFSettings <category dict>>");
  auto unnamed = std::make_unique<PDFSettingsObject>(CPOSDict::New(), nullptr);
  EXPECT_STREQ(unnamed->SchemaText(), "");
}

// Every allocation of a construction from a file fails in turn: each run
// fails or makes the whole object, and leaves nothing behind.
TEST_F(SettingsObjectTest, AnAllocationFaultSweepOverReadingAFile) {
  const std::string path = SettingsFile("Press.joboptions");
  const SweepResult sweep = SweepFaults(
      pdfhost::Resource::Any, [&] { return ReadSettingsFile(path); },
      [](const auto& object) {
        EXPECT_EQ(NumberAt(*object, "ColorImageResolution"), 300);
        EXPECT_FALSE(object->IsDirty());
      });
  EXPECT_GT(sweep.failures.size(), 10u);
}

}  // namespace
