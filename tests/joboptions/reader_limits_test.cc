// The reader against hostile or broken input: how it loads a stream (block
// reads, streams that lie about their length, stream errors), nesting
// beyond the limit, pathological texts of a megabyte that a naive reader
// would scan quadratically, random texts that must end in a result or in
// one of the reader's two errors, and an allocation fault sweep.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "binding/errors.h"
#include "binding/positionable_stream.h"
#include "joboptions/pdfsettings_parser.h"
#include "joboptions_test.h"
#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_dict.h"

namespace {

using namespace KOB_T_NMT;
using namespace std::string_literals;

constexpr std::size_t kMegabyte = 1 << 20;

// A text of exactly length bytes: the empty settings dictionary, then a
// tail of bytes that differ from block to block.
std::string TextOfLength(std::size_t length) {
  std::string text = "<< >> setkalderparams\n";
  for (std::size_t i = text.size(); i < length; ++i) {
    text += static_cast<char>('a' + (i * 7 + i / 1024) % 26);
  }
  return text.substr(0, length);
}

std::string TailOf(const CPOSDict& settings) {
  CPOSBinData tail(settings.Get("KalderData", false), false);
  return std::string(static_cast<const char*>(tail.GetBinData()),
                     tail.GetSize());
}

int32_t ErrorNumberOf(const std::string& text) {
  try {
    ReadText(text);
  } catch (const CPDFSettingsError& e) {
    return e.Number();
  }
  return 0;
}

class ReaderLimitsTest : public JoboptionsTest {};

TEST_F(ReaderLimitsTest, TheStreamIsReadInBlocksUntilAReadComesBackShort) {
  const std::size_t lengths[] = {23, 1023, 1024, 1025, 2047, 2048, 5000};
  for (std::size_t length : lengths) {
    SCOPED_TRACE(length);
    const std::string text = TextOfLength(length);
    const std::uint64_t reads = pdfhost::StreamOpCount(pdfhost::StreamOp::Read);
    CPOSDict settings = ReadText(text);
    EXPECT_EQ(pdfhost::StreamOpCount(pdfhost::StreamOp::Read) - reads,
              length / 1024 + 1);
    EXPECT_EQ(TailOf(settings), text.substr(22));
  }
}

TEST_F(ReaderLimitsTest, TheWholeStreamIsReadWhateverItsPosition) {
  const std::string text = TextOfLength(3000);
  CKOBPositionableStream stream = StreamOf(text);
  stream.Seek(1500, KOB_SEEK_FROM_START);
  CPOSDict settings = Joboptions_To_CPOSDict(stream);
  EXPECT_EQ(TailOf(settings), text.substr(22));
  EXPECT_EQ(stream.Mark(), 3000);
}

TEST_F(ReaderLimitsTest, AStreamThatDeliversMoreThanItsLengthIsCutAtIt) {
  const std::size_t extras[] = {1, 5, 1024, 4096};
  const std::size_t lengths[] = {0, 22, 100, 1024, 3000};
  for (std::size_t extra : extras) {
    for (std::size_t length : lengths) {
      SCOPED_TRACE(std::to_string(length) + " bytes, " + std::to_string(extra) +
                   " more");
      const std::string text = TextOfLength(length);
      pdfhost::SetStreamOverdelivery(extra);
      CKOBPositionableStream stream = StreamOf(text);
      pdfhost::SetStreamOverdelivery(0);
      const std::uint64_t reads =
          pdfhost::StreamOpCount(pdfhost::StreamOp::Read);
      CPOSDict settings = Joboptions_To_CPOSDict(stream);
      EXPECT_LE(pdfhost::StreamOpCount(pdfhost::StreamOp::Read) - reads,
                length / 1024 + 1);
      if (length > 22) {
        EXPECT_EQ(TailOf(settings), text.substr(22));
      } else {
        EXPECT_FALSE(settings.Has("KalderData"));
      }
    }
  }
}

TEST_F(ReaderLimitsTest, AStreamErrorFailsTheRead) {
  struct Fault {
    pdfhost::StreamOp op;
    std::uint64_t nth;
  };
  const Fault faults[] = {
      {pdfhost::StreamOp::Seek, 1}, {pdfhost::StreamOp::Mark, 1},
      {pdfhost::StreamOp::Seek, 2}, {pdfhost::StreamOp::Read, 1},
      {pdfhost::StreamOp::Read, 3},
  };
  const std::string text = TextOfLength(2500);
  for (const Fault& fault : faults) {
    SCOPED_TRACE(static_cast<int>(fault.op) * 10 + fault.nth);
    CKOBPositionableStream stream = StreamOf(text);
    pdfhost::FailNthStreamOp(fault.op, fault.nth);
    try {
      Joboptions_To_CPOSDict(stream);
      ADD_FAILURE() << "the read succeeded";
    } catch (const CKOBError& e) {
      EXPECT_STREQ(e.what(), "stream I/O error");
    }
    pdfhost::FailNthStreamOp(fault.op, 0);
  }
}

// Arrays and dictionaries nested inside the settings dictionary, which is
// the first level: 255 more are read, one more is invalid, and the entry
// holding them is not just dropped.
TEST_F(ReaderLimitsTest, NestingIsLimited) {
  auto arrays = [](int levels) {
    return "<< /A " + std::string(levels, '[') + std::string(levels, ']') +
           " /B 1 >> setkalderparams";
  };
  auto dicts = [](int levels) {
    std::string text = "<< /A ";
    for (int i = 0; i < levels; ++i) text += "<< /A ";
    text += "1";
    for (int i = 0; i < levels; ++i) text += " >>";
    return text + " /B 1 >> setkalderparams";
  };
  for (auto nested : {+arrays, +dicts}) {
    CPOSDict deepest = ReadText(nested(255));
    EXPECT_EQ(NumberAt(deepest, "B"), 1);
    CPOSObject clone = deepest.Clone();
    EXPECT_TRUE(clone.IsEqual(deepest));
    EXPECT_EQ(ErrorNumberOf(nested(256)), 6);
    EXPECT_EQ(ErrorNumberOf(nested(100000)), 6);
  }
}

// Each of these would take hours if a search or a number token were
// scanned again from every place that meets it.
TEST_F(ReaderLimitsTest, PathologicalTextsAreReadInLinearTime) {
  auto repeat = [](const std::string& piece) {
    std::string text;
    while (text.size() < kMegabyte) text += piece;
    return text;
  };
  EXPECT_EQ(ErrorNumberOf("<< " + repeat("/A ( ")), 6);
  EXPECT_EQ(ErrorNumberOf("<< " + repeat("/A (\\) ")), 6);
  EXPECT_EQ(ErrorNumberOf("<< " + repeat("/A < ")), 6);
  EXPECT_EQ(ErrorNumberOf("<< " + repeat("junk ")), 6);
  EXPECT_EQ(ErrorNumberOf(repeat("% x\n") + "x"), 6);
  EXPECT_EQ(ErrorNumberOf(repeat("<")), 6);

  const std::string name(300, 'n');
  CPOSDict names =
      ReadText("<< " + repeat("/A /" + name + " ") + "/B 2 >> setkalderparams");
  EXPECT_EQ(NumberAt(names, "B"), 2);

  CPOSDict numbers =
      ReadText("<< " + repeat("/A 1/A 2") + " >> setkalderparams 1.5");
  EXPECT_EQ(NumberAt(numbers, "A"), 2);

  // 1, then -1 for each "-1", then 0 for the last "-".
  CPOSDict elements = ReadText("<< /A [" + repeat("1-1-1-1-1-1-1-1-") +
                               "] >> setkalderparams .");
  EXPECT_EQ(CPOSArray(elements.Get("A", false), false).Count(),
            static_cast<int32_t>(kMegabyte / 2 + 1));
}

// Texts made of the bytes that matter to the grammar, in random order:
// each must end, either with a dictionary or with error 6 or 7, and must
// leave nothing behind.
TEST_F(ReaderLimitsTest, RandomTextsEndInAResultOrAReaderError) {
  const std::string pieces[] = {
      "<<",  ">>",   "<",    ">",    "[",
      "]",   "(",    ")",    "\\",   "/",
      "/A",  "/B ",  " ",    "\r\n", "%",
      "-",   ".",    "0",    "1",    "0x",
      "e",   "true", "fals", "{",    "setkalderparams",
      "\0"s, "\f",   "x",
  };
  std::mt19937 random(20240614);
  for (int i = 0; i < 2000; ++i) {
    std::string text = random() % 2 ? "<< " : "";
    const std::size_t count = random() % 40;
    for (std::size_t p = 0; p < count; ++p) {
      text += pieces[random() % std::size(pieces)];
    }
    if (random() % 2) text += " >> setkalderparams";
    SCOPED_TRACE("text: '" + text + "'");
    try {
      ReadText(text);
    } catch (const CPDFSettingsError& e) {
      EXPECT_TRUE(e.Number() == 6 || e.Number() == 7) << e.what();
    }
  }
}

TEST_F(ReaderLimitsTest, AnAllocationFaultFailsTheReadCleanly) {
  const std::string text =
      "% settings\r\n<< /Name /Value /Literal (a\\)b) /Hex <FEFF> /On true "
      "/N -1.5 /I 0x10 /Array [1 [2] << /K /V >>] /Dict << /X 1 >> "
      "/Dropped (open /Last 2 >> setkalderparams\r\n<<\r\n>> setpagedevice\r\n";
  const SweepResult sweep = SweepFaults(
      pdfhost::Resource::Any, [&] { return ReadText(text); },
      [](const CPOSDict& settings) {
        EXPECT_EQ(NumberAt(settings, "Last"), 2);
        EXPECT_EQ(TailOf(settings), "<<\r\n>> setpagedevice\r\n");
      });
  EXPECT_GT(sweep.failures.size(), 20u);
  for (const SweepFailure& failure : sweep.failures) {
    EXPECT_TRUE(failure.what == "bad allocation" ||
                failure.what == "invalid container")
        << failure;
  }
}

}  // namespace
