// File time stamps: the 8 bytes of a file's last-write time as a FILETIME,
// low word first, compared byte for byte; what cannot be searched is error
// 7. Times are set with utimensat, never waited for.
#include "filemgmt/time_stamp.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "binding/errors.h"
#include "binding/memory_blocks.h"
#include "support/component_test.h"
#include "support/temp_folder.h"
#include "support/unicode_paths.h"

namespace {

using namespace KOB_T_NMT;
using FileMgmtUtil::GetTimeStamp;

// 369 years with 89 leap days make 134,774 days of 86,400 seconds.
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;

std::vector<std::uint8_t> BytesOf(const CKOBByteBlock& stamp) {
  return std::vector<std::uint8_t>(stamp.Bytes(), stamp.Bytes() + stamp.Size());
}

// The stamp's bytes for a FILETIME value.
std::vector<std::uint8_t> StampBytes(std::uint64_t fileTime) {
  std::vector<std::uint8_t> bytes;
  // Shifting by 8 * i takes the lowest byte first, so 0x0102 gives 02, 01 and then six zeros. All
  // 8 bytes are written even when the high ones are zero.
  for (int i = 0; i < 8; ++i) bytes.push_back((fileTime >> 8 * i) & 0xFF);
  return bytes;
}

class TimeStampTest : public ComponentTest {
 protected:
  // The test framework builds a new fixture object for each test, so file names such as
  // a.joboptions can be used again without one test seeing another's file.
  TempFolder folder_;
};

TEST_F(TimeStampTest, AStampIsTheLastWriteTimeLowWordFirst) {
  const std::string file = folder_ / "a.joboptions";
  WriteWholeFile(file, "x");
  struct Case {
    std::int64_t seconds;
    std::int64_t nanoseconds;
  };
  // The cases cover a single interval past 1970, a fraction that is not a multiple of 100 ns, a
  // whole second, and a time before 1970 whose nanoseconds still count forward.
  const Case cases[] = {
      {0, 100},
      {1'000'000'000, 123'456'789},
      {1'700'000'000, 0},
      {-86'400, 999'999'999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    ASSERT_TRUE(SetWriteTime(file, c.seconds, c.nanoseconds));
    CKOBByteBlock stamp = GetTimeStamp(PathOf(file));
    // The epochs are added while the value is signed, so -86,400 becomes 11,644,387,200 before the
    // cast to unsigned. A FILETIME counts 100 ns intervals: 123,456,789 ns give 1,234,567 of them,
    // and the last 89 ns are dropped.
    const std::uint64_t expected =
        static_cast<std::uint64_t>(c.seconds + kSecondsFrom1601To1970) *
            10'000'000 +
        static_cast<std::uint64_t>(c.nanoseconds / 100);
    EXPECT_EQ(BytesOf(stamp), StampBytes(expected));
  }
}

// 1601-01-01 00:00:00.0000001 UTC is the interval 1. Few file systems can
// store it; where this one cannot, a memory file system is tried.
TEST_F(TimeStampTest, TheFirstIntervalOf1601IsTheStampOne) {
  const std::int64_t seconds = -kSecondsFrom1601To1970;
  auto stored = [&](const std::string& file) {
    WriteWholeFile(file, "x");
    return SetWriteTime(file, seconds, 100) && HasWriteTime(file, seconds, 100);
  };
  std::string file = folder_ / "early.joboptions";
  // Declared outside the if, so that the folder, once made, lives until the stamp is read at the
  // end of the test.
  std::optional<TempFolder> memory;
  if (!stored(file)) {
    struct stat status;
    if (::stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode)) {
      memory.emplace("/dev/shm");
      file = *memory / "early.joboptions";
    }
    // The path has changed by now, so stored runs afresh in the memory folder; without such a
    // folder the first operand ends the test as skipped.
    if (!memory || !stored(file)) {
      GTEST_SKIP() << "no file system here stores the year 1601";
    }
  }
  EXPECT_EQ(BytesOf(GetTimeStamp(PathOf(file))),
            (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TimeStampTest, AnUnchangedFileKeepsItsStampARewrittenOneDoesNot) {
  const std::string file = folder_ / "a.joboptions";
  WriteWholeFile(file, "first");
  ASSERT_TRUE(SetWriteTime(file, 1'600'000'000, 0));
  CKOBByteBlock first = GetTimeStamp(PathOf(file));
  CKOBByteBlock again = GetTimeStamp(PathOf(file));
  EXPECT_TRUE(SameTimeStamp(first, again));

  WriteWholeFile(file, "second");
  // The same second, one interval later: the two stamps differ by 1 in their lowest byte, which a
  // comparison of whole seconds would miss.
  ASSERT_TRUE(SetWriteTime(file, 1'600'000'000, 100));
  EXPECT_FALSE(SameTimeStamp(first, GetTimeStamp(PathOf(file))));
}

TEST_F(TimeStampTest, StampsOfDifferentSizesDiffer) {
  const CKOBByteBlock empty;
  const CKOBByteBlock alsoEmpty;
  // With all bytes equal only the size can tell the blocks apart; comparing just the common length
  // would take seven and eight for the same.
  const std::uint8_t zeros[8] = {};
  const CKOBByteBlock eight(zeros, 8);
  const CKOBByteBlock seven(zeros, 7);
  EXPECT_TRUE(SameTimeStamp(empty, alsoEmpty));
  EXPECT_FALSE(SameTimeStamp(empty, eight));
  EXPECT_FALSE(SameTimeStamp(eight, empty));
  EXPECT_FALSE(SameTimeStamp(seven, eight));
  // A second block with its own construction shows that contents decide, not the identity of the
  // object.
  EXPECT_TRUE(SameTimeStamp(eight, CKOBByteBlock(zeros, 8)));
}

// A folder gives its own last-write time, as the Windows search does.
TEST_F(TimeStampTest, AFolderHasAStampOfItsOwn) {
  ASSERT_TRUE(SetWriteTime(folder_.Path(), 1'500'000'000, 0));
  EXPECT_EQ(BytesOf(GetTimeStamp(PathOf(folder_.Path()))),
            StampBytes((1'500'000'000 + kSecondsFrom1601To1970) * 10'000'000));
}

#if !defined(_WIN32)
// "*" and "?" are a name's own characters on Linux, never a pattern: each
// file has its own stamp, and a removed one has none.
TEST_F(TimeStampTest, ANameWithWildcardsHasItsOwnStamp) {
  // Read as patterns, both "x*" and "x?" would match all three files. Each file therefore gets a
  // different time, so that a match on the wrong one shows in the stamp.
  const std::string star = folder_ / "x*.joboptions";
  const std::string question = folder_ / "x?.joboptions";
  const std::string other = folder_ / "x!.joboptions";
  WriteWholeFile(star, "x");
  WriteWholeFile(question, "x");
  WriteWholeFile(other, "x");
  ASSERT_TRUE(SetWriteTime(star, 1'000'000'000, 0));
  ASSERT_TRUE(SetWriteTime(question, 1'100'000'000, 0));
  ASSERT_TRUE(SetWriteTime(other, 1'200'000'000, 0));
  EXPECT_EQ(BytesOf(GetTimeStamp(PathOf(star))),
            StampBytes((1'000'000'000 + kSecondsFrom1601To1970) * 10'000'000));
  EXPECT_EQ(BytesOf(GetTimeStamp(PathOf(question))),
            StampBytes((1'100'000'000 + kSecondsFrom1601To1970) * 10'000'000));
  // The two files left would still match "x*" as a pattern, so only a literal lookup fails here.
  ASSERT_EQ(std::remove(star.c_str()), 0);
  EXPECT_THROW(GetTimeStamp(PathOf(star)), CPDFSettingsError);
}
#endif

TEST_F(TimeStampTest, WhatCannotBeSearchedIsError7) {
  WriteWholeFile(folder_ / "a.joboptions", "x");
  // In turn: no such file, no such folder, a regular file named as if it were a folder, and no
  // name at all.
  const std::string paths[] = {
      folder_ / "missing.joboptions",
      folder_ / "missing/a.joboptions",
      folder_ / "a.joboptions/",
      "",
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    try {
      GetTimeStamp(PathOf(path));
      ADD_FAILURE() << "a stamp";
    } catch (const CPDFSettingsError& e) {
      EXPECT_TRUE(e.Is("PDFSettings", 7));
      EXPECT_STREQ(e.what(), "FileMgmtUtil::GetTimeStamp Invalid searchHandle");
    }
  }
}

TEST_F(TimeStampTest, AllocationFaultsLeaveNothingBehind) {
  const std::string file = folder_ / "a.joboptions";
  WriteWholeFile(file, "x");
  const SweepResult sweep = SweepFaults(
      pdfhost::Resource::Any, [&] { return GetTimeStamp(PathOf(file)); },
      [&](const CKOBByteBlock& stamp) {
        // A run that succeeds must give the full stamp, so it is compared with one read anew from
        // the unchanged file.
        EXPECT_EQ(BytesOf(stamp), BytesOf(GetTimeStamp(PathOf(file))));
      });
  // Without this the loop below would pass on an empty list and prove nothing.
  EXPECT_FALSE(sweep.failures.empty());
  for (const SweepFailure& failure : sweep.failures) {
    EXPECT_EQ(failure.what, "bad allocation") << failure;
  }
}

}  // namespace
