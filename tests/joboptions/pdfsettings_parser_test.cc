// PDFSettingsParser as its callers use it: made from a stream it holds the
// settings read and a reference to that stream; made from a dictionary it
// holds that dictionary and a new stream with the text at its start; it
// lives in broker memory and gives back both references when destroyed.
#include "joboptions/pdfsettings_parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "binding/errors.h"
#include "joboptions_test.h"

namespace {

using namespace KOB_T_NMT;

class PDFSettingsParserTest : public JoboptionsTest {};

TEST_F(PDFSettingsParserTest, MadeFromAStreamItHoldsTheSettingsAndTheStream) {
  const std::string text =
      "<< /Binding /Left /N 150 >> setkalderparams\r\ntail";
  CKOBPositionableStream stream = StreamOf(text);
  {
    PDFSettingsParser parser(stream);
    CPOSDict expected = Dict({{"Binding", Str("Left")},
                              {"N", Num(150)},
                              {"KalderData", Bin("KalderData", "tail")}});
    EXPECT_TRUE(parser.Settings().IsEqual(expected))
        << Describe(parser.Settings());
    EXPECT_EQ(parser.Stream().Handle(), stream.Handle());
    EXPECT_EQ(HostRefCount(stream.Handle()), 2);
    EXPECT_EQ(HostRefCount(parser.Settings().Handle()), 1);
    EXPECT_EQ(stream.Mark(), static_cast<int64_t>(text.size()));
  }
  EXPECT_EQ(HostRefCount(stream.Handle()), 1);
}

TEST_F(PDFSettingsParserTest, AReaderErrorLeavesTheConstructor) {
  CKOBPositionableStream stream = StreamOf("<< /A 1 >> setpagedevice");
  try {
    PDFSettingsParser parser(stream);
    ADD_FAILURE() << "a parser was made";
  } catch (const CPDFSettingsError& e) {
    EXPECT_EQ(e.Number(), 6);
  }
  EXPECT_EQ(HostRefCount(stream.Handle()), 1);
}

TEST_F(PDFSettingsParserTest, MadeFromADictionaryItHoldsItAndTheText) {
  CPOSDict settings = Dict({{"CompatibilityLevel", Num(1.4)}});
  PDFSettingsParser parser(settings);
  EXPECT_EQ(parser.Settings().Handle(), settings.Handle());
  EXPECT_EQ(HostRefCount(settings.Handle()), 2);
  EXPECT_EQ(ContentsOf(parser.Stream()),
            "<<\r\n  /CompatibilityLevel 1.4\r\n>> setkalderparams\r\n"
            "<<\r\n>> setpagedevice\r\n");
  EXPECT_EQ(HostRefCount(parser.Stream().Handle()), 1);
  CKOBPositionableStream taken = parser.Stream();
  EXPECT_EQ(taken.Mark(), 0);
}

TEST_F(PDFSettingsParserTest, ItLivesInBrokerMemory) {
  CPOSDict settings = Dict({});
  WriteText(settings);  // fills the method caches first
  const std::size_t blocks = pdfhost::Live().blocks;
  std::unique_ptr<CKOBVirtualClientBase> parser(
      new PDFSettingsParser(settings));
  EXPECT_EQ(pdfhost::Live().blocks, blocks + 1);
  parser.reset();
  EXPECT_EQ(pdfhost::Live().blocks, blocks);
  EXPECT_EQ(HostRefCount(settings.Handle()), 1);

  pdfhost::FailNth(pdfhost::Resource::Alloc, 1);
  EXPECT_THROW(new PDFSettingsParser(settings), std::bad_alloc);
  pdfhost::FailNth(pdfhost::Resource::Alloc, 0);
}

}  // namespace
