// The writer when something cannot be written: values of no writable kind
// anywhere in the settings, failed stream operations and allocations, a
// dictionary that holds itself. The text is discarded as a whole, the
// caller's dictionary keeps every entry (KalderData included, put back even
// when an exception leaves), the writer tells why it discarded the text (a
// value of no writable kind or a failure), and what cannot be absorbed
// leaves as an exception.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "binding/errors.h"
#include "joboptions/pdfsettings_parser.h"
#include "joboptions_test.h"
#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_dict.h"
#include "pos/pos_unicode_string.h"

namespace {

using namespace KOB_T_NMT;
using namespace std::string_literals;

constexpr const char* kDefaultTail = "<<\r\n>> setpagedevice\r\n";
constexpr double kInfinity = std::numeric_limits<double>::infinity();

CPOSObject Unwritable() { return Bin("MS_FILETIME", "\1\2\3\4\5\6\7\x08"); }

CPOSObject UnicodeString() {
  static const uint8_t utf16[] = {0xFE, 0xFF, 0x00, 0x41, 0x00, 0x00};
  return CPOSUnicodeString(utf16);
}

using joboptions::DiscardReason;

// Why the writer discarded the text of settings.
DiscardReason DiscardedBy(const CPOSDict& settings) {
  DiscardReason discarded = DiscardReason::kNotDiscarded;
  CPOSDict_To_Joboptions(settings, &discarded);
  return discarded;
}

std::string TailOf(const CPOSDict& settings) {
  CPOSBinData tail(settings.Get("KalderData", false), false);
  return std::string(static_cast<const char*>(tail.GetBinData()),
                     tail.GetSize());
}

class WriterFailureTest : public JoboptionsTest {};

TEST_F(WriterFailureTest, AValueOfNoWritableKindDiscardsTheWholeText) {
  const std::function<CPOSObject()> unwritables[] = {
      Unwritable,
      UnicodeString,
      [] { return Bin("KalderData", "x"); },
      [] { return Num(kInfinity); },
      [] { return Num(-kInfinity); },
      [] { return Num(std::nan("")); },
      [] {
        return Arr({Num(1), Unwritable()});
      },
      [] {
        return Dict({{"A", Num(1)}, {"B", Unwritable()}});
      },
      [] {
        return Arr({Dict({{"C", Arr({Num(kInfinity)})}})});
      },
  };
  const char* const keys[] = {"Key", "CompatibilityLevel", "SyntheticBoldness"};
  for (const auto& unwritable : unwritables) {
    for (const char* key : keys) {
      CPOSDict settings =
          Dict({{"First", Num(1)}, {key, unwritable()}, {"Last", Str("x")}});
      // Described, since a NaN equals nothing.
      const std::string before = Describe(settings);
      SCOPED_TRACE(before);
      EXPECT_EQ(WriteText(settings), kDefaultTail);
      EXPECT_EQ(DiscardedBy(settings), DiscardReason::kUnwritableValue);
      EXPECT_EQ(Describe(settings), before);

      settings.Put("KalderData", Bin("KalderData", "<< >> setpagedevice"));
      const std::string withTail = Describe(settings);
      EXPECT_EQ(WriteText(settings), "");
      EXPECT_EQ(DiscardedBy(settings), DiscardReason::kUnwritableValue);
      EXPECT_EQ(Describe(settings), withTail);
    }
  }
}

// The text of an empty dictionary is short too, but whole.
TEST_F(WriterFailureTest, AWholeTextIsNotDiscarded) {
  EXPECT_EQ(DiscardedBy(Dict({})), DiscardReason::kNotDiscarded);
  EXPECT_EQ(DiscardedBy(Dict({{"KalderData", Bin("KalderData", "")}})),
            DiscardReason::kNotDiscarded);
  PDFSettingsParser parser(Dict({{"A", Arr({Num(1)})}}));
  EXPECT_EQ(parser.Discarded(), DiscardReason::kNotDiscarded);
  PDFSettingsParser refused(Dict({{"A", Arr({Unwritable()})}}));
  EXPECT_EQ(refused.Discarded(), DiscardReason::kUnwritableValue);
}

TEST_F(WriterFailureTest, AKalderDataThatIsNoBindataIsAnError) {
  CPOSDict settings = Dict({{"A", Num(1)}, {"KalderData", Str("tail")}});
  try {
    CPOSDict_To_Joboptions(settings);
    ADD_FAILURE() << "the write succeeded";
  } catch (const POSException& e) {
    EXPECT_STREQ(e.what(), "downcast from CPOSObject to CPOSBinData failed");
  }
  EXPECT_EQ(settings.Count(), 2);
  EXPECT_TRUE(settings.Get("KalderData", false).IsEqual(Str("tail")));
}

// A dictionary that holds itself, directly or through an array, is written
// down to the nesting limit and then discarded like any unwritable value.
TEST_F(WriterFailureTest, ADictionaryHoldingItselfIsDiscarded) {
  CPOSDict settings = Dict({{"A", Num(1)}});
  settings.Put("Self", settings);
  EXPECT_EQ(WriteText(settings), kDefaultTail);
  EXPECT_EQ(DiscardedBy(settings), DiscardReason::kUnwritableValue);
  settings.Remove("Self");

  CPOSArray array = CPOSArray::New();
  settings.Put("Array", array);
  array.Append(settings);
  settings.Put("KalderData", Bin("KalderData", "tail"));
  EXPECT_EQ(WriteText(settings), "");
  EXPECT_EQ(TailOf(settings), "tail");
  array.Remove(0);
}

// The 255 levels that the reader takes are written; one more is not.
TEST_F(WriterFailureTest, NestingIsLimitedAsInTheReader) {
  auto nested = [](int levels) {
    CPOSObject value = Num(1);
    for (int i = 0; i < levels; ++i) value = Arr({value});
    return Dict({{"A", value}});
  };
  CPOSDict deepest = nested(255);
  CPOSDict read = ReadText(WriteText(deepest));
  read.Remove("KalderData");
  EXPECT_TRUE(read.IsEqual(deepest));
  EXPECT_EQ(WriteText(nested(256)), kDefaultTail);
}

// Inside the settings dictionary a failed Write is absorbed: the text is
// discarded. The last Write (the tail) and the final Seek are not.
TEST_F(WriterFailureTest, AFailedWriteDiscardsTheTextOrLeaves) {
  for (bool withTail : {false, true}) {
    SCOPED_TRACE(withTail ? "with KalderData" : "without");
    CPOSDict settings =
        Dict({{"CompatibilityLevel", Num(1.4)},
              {"B", Str("true")},
              {"C", Arr({Num(2.5), Literal("x")})},
              {"D", Dict({{"E", Hex("41")}, {"F", Str("name")}})}});
    if (withTail) settings.Put("KalderData", Bin("KalderData", "tail"));
    CPOSObject before = settings.Clone();
    const std::string full = WriteText(settings);
    const std::uint64_t first =
        pdfhost::StreamOpCount(pdfhost::StreamOp::Write);
    WriteText(settings);
    const std::uint64_t writes =
        pdfhost::StreamOpCount(pdfhost::StreamOp::Write) - first;
    for (std::uint64_t n = 1; n <= writes; ++n) {
      SCOPED_TRACE(n);
      pdfhost::FailNthStreamOp(pdfhost::StreamOp::Write, n);
      if (n < writes) {
        // A failure deep inside keeps its cause, although the levels around
        // it see one more value they cannot write.
        DiscardReason discarded = DiscardReason::kNotDiscarded;
        CKOBPositionableStream text =
            CPOSDict_To_Joboptions(settings, &discarded);
        EXPECT_EQ(ContentsOf(text), withTail ? "" : kDefaultTail);
        EXPECT_EQ(discarded, DiscardReason::kFailure);
      } else {
        EXPECT_THROW(WriteText(settings), CKOBError);
      }
      pdfhost::FailNthStreamOp(pdfhost::StreamOp::Write, 0);
      EXPECT_TRUE(settings.IsEqual(before));
    }
    EXPECT_EQ(WriteText(settings), full);

    pdfhost::FailNthStreamOp(pdfhost::StreamOp::Seek, 1);
    EXPECT_THROW(WriteText(settings), CKOBError);
    pdfhost::FailNthStreamOp(pdfhost::StreamOp::Seek, 0);
    EXPECT_TRUE(settings.IsEqual(before));
  }
}

TEST_F(WriterFailureTest, AStreamThatCannotBeMadeLeavesAsAnError) {
  CPOSDict settings = Dict({{"A", Num(1)}, {"B", Unwritable()}});
  pdfhost::FailNth(pdfhost::Resource::Stream, 1);
  EXPECT_THROW(CPOSDict_To_Joboptions(settings), std::bad_alloc);
  // The output stream is made, but not the one that replaces it.
  pdfhost::FailNth(pdfhost::Resource::Stream, 2);
  EXPECT_THROW(CPOSDict_To_Joboptions(settings), std::bad_alloc);
  pdfhost::FailNth(pdfhost::Resource::Stream, 0);

  settings.Put("KalderData", Bin("KalderData", "tail"));
  pdfhost::FailNth(pdfhost::Resource::Stream, 2);
  EXPECT_THROW(CPOSDict_To_Joboptions(settings), std::bad_alloc);
  pdfhost::FailNth(pdfhost::Resource::Stream, 0);
  EXPECT_EQ(TailOf(settings), "tail");
}

// Every allocation of a write fails in turn. Each write either gives the
// full text, or the discarded result, or leaves with an exception; the
// dictionary comes back complete every time; nothing leaks.
TEST_F(WriterFailureTest, AnAllocationFaultSweepOverAWrite) {
  for (bool withTail : {false, true}) {
    SCOPED_TRACE(withTail ? "with KalderData" : "without");
    auto makeSettings = [&] {
      CPOSDict settings = Dict({{"CompatibilityLevel", Num(1.4)},
                                {"N", Num(1e300)},
                                {"S", Str("name")},
                                {"A", Arr({Num(1), Literal("x")})},
                                {"D", Dict({{"H", Hex("41")}})}});
      if (withTail) settings.Put("KalderData", Bin("KalderData", "tail"));
      return settings;
    };
    std::string full;
    std::uint64_t allocations;
    {
      CPOSDict settings = makeSettings();
      const std::uint64_t first =
          pdfhost::AllocationCount(pdfhost::Resource::Any);
      full = WriteText(settings);
      allocations = pdfhost::AllocationCount(pdfhost::Resource::Any) - first;
    }
    int absorbed = 0;
    int thrown = 0;
    for (std::uint64_t n = 1; n <= allocations; ++n) {
      SCOPED_TRACE(n);
      {
        CPOSDict settings = makeSettings();
        CPOSObject before = settings.Clone();
        pdfhost::FailNth(pdfhost::Resource::Any, n);
        try {
          DiscardReason discarded = DiscardReason::kNotDiscarded;
          CKOBPositionableStream stream =
              CPOSDict_To_Joboptions(settings, &discarded);
          pdfhost::FailNth(pdfhost::Resource::Any, 0);
          const std::string text = ContentsOf(stream);
          if (text != full) {
            EXPECT_EQ(text, withTail ? "" : kDefaultTail);
            EXPECT_EQ(discarded, DiscardReason::kFailure);
            ++absorbed;
          } else {
            EXPECT_EQ(discarded, DiscardReason::kNotDiscarded);
          }
        } catch (const std::exception& e) {
          pdfhost::FailNth(pdfhost::Resource::Any, 0);
          ++thrown;
        }
        EXPECT_TRUE(settings.IsEqual(before));
      }
      PDFSettingsTerminate();
      EXPECT_EQ(pdfhost::LeakReport(), "");
      ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
    }
    EXPECT_GT(absorbed, 0);
    EXPECT_GT(thrown, 0);
  }
}

}  // namespace
