// The conversion of POSIX times to FILETIME values, with its edges: the
// first interval of 1601, the last FILETIME Windows accepts, and overflow.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "platform/posix/file_time.h"
#include "platform_test.h"

namespace {

using platform::posix::FileTimeFromUnixTime;

class FileTimeTest : public PlatformTest {};

// 1601 to 1970 is 369 years with 89 leap days: 134774 days of 86400 seconds.
constexpr std::int64_t kTo1601 = -11644473600;  // 1601-01-01 in POSIX time
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// intervals counts only where converts is true; refused cases carry a 0 that is not compared.
struct TimeCase {
  const char* what;
  std::int64_t seconds;
  std::int64_t nanoseconds;
  bool converts;
  std::uint64_t intervals;
};

TEST_F(FileTimeTest, ConvertsWithinTheRangeAndRefusesOutsideIt) {
  // The upper edge is exact: 910692730085 + 11644473600 = 922337203685 seconds, times 10000000,
  // plus 4775807 intervals from the nanoseconds gives the largest signed 64-bit value. One more
  // 100 ns is refused. The two overflow rows fail at different steps, the product and the sum, so
  // both need a check.
  const TimeCase cases[] = {
      {"1970", 0, 0, true, 116444736000000000u},
      {"2023 with nanoseconds", 1700000000, 123456789, true,
       (1700000000u + 11644473600u) * 10000000u + 1234567u},
      {"1601 itself", kTo1601, 0, true, 0},
      {"first interval of 1601", kTo1601, 100, true, 1},
      {"less than one interval", kTo1601, 99, true, 0},
      {"last nanosecond of 1600", kTo1601 - 1, 999999999, false, 0},
      {"before 1601", kMin, 0, false, 0},
      {"nanoseconds negative", 0, -1, false, 0},
      {"nanoseconds a whole second", 0, 1000000000, false, 0},
      {"largest FILETIME", 910692730085, 477580799, true,
       static_cast<std::uint64_t>(kMax)},
      {"one interval beyond", 910692730085, 477580800, false, 0},
      {"seconds overflow the multiplication", 922337203685, 0, false, 0},
      {"seconds overflow the epoch shift", kMax, 0, false, 0},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled with two different patterns, so that a refused conversion which wrote either half
    // would be noticed.
    FILETIME time = {0xAAAAAAAAu, 0xBBBBBBBBu};
    ASSERT_EQ(FileTimeFromUnixTime(c.seconds, c.nanoseconds, &time),
              c.converts);
    if (c.converts) {
      EXPECT_EQ(time.dwLowDateTime, static_cast<DWORD>(c.intervals));
      EXPECT_EQ(time.dwHighDateTime, static_cast<DWORD>(c.intervals >> 32));
    } else {
      EXPECT_EQ(time.dwLowDateTime, 0xAAAAAAAAu) << "left alone";
      EXPECT_EQ(time.dwHighDateTime, 0xBBBBBBBBu) << "left alone";
    }
  }
}

// The halves are spelled out as literals here, not cut from a 64-bit value as above. They differ,
// so swapped words would fail.
TEST_F(FileTimeTest, LowWordHoldsTheLowBits) {
  FILETIME time;
  // 1970 is 0x019DB1DED53E8000 intervals.
  ASSERT_TRUE(FileTimeFromUnixTime(0, 0, &time));
  EXPECT_EQ(time.dwLowDateTime, 0xD53E8000u);
  EXPECT_EQ(time.dwHighDateTime, 0x019DB1DEu);
}

}  // namespace
