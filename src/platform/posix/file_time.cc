/*
 * Shifts a POSIX time to the 1601 epoch and scales it to FILETIME intervals in checked signed
 * 64-bit arithmetic, writing the result only on success.
 */
#include "platform/posix/file_time.h"

namespace platform::posix {
namespace {

// Seconds from 1601-01-01 to 1970-01-01, and FILETIME intervals per second
// and per nanosecond.
constexpr std::int64_t kEpochDifference = 11644473600;
constexpr std::int64_t kIntervalsPerSecond = 10000000;
constexpr std::int64_t kNanosecondsPerInterval = 100;

}  // namespace

bool FileTimeFromUnixTime(std::int64_t seconds, std::int64_t nanoseconds,
                          FILETIME* out) noexcept {
  if (nanoseconds < 0 || nanoseconds >= 1000000000) return false;
  std::int64_t since_1601;
  std::int64_t intervals;
  // The steps run left to right, each using the one before. 0 seconds and 250 nanoseconds give
  // 116444736000000000 + 2 intervals; the remaining 50 nanoseconds are dropped. Signed overflow
  // marks the upper limit.
  if (__builtin_add_overflow(seconds, kEpochDifference, &since_1601) ||
      since_1601 < 0 ||
      __builtin_mul_overflow(since_1601, kIntervalsPerSecond, &intervals) ||
      __builtin_add_overflow(intervals, nanoseconds / kNanosecondsPerInterval,
                             &intervals)) {
    return false;
  }
  auto value = static_cast<std::uint64_t>(intervals);
  out->dwLowDateTime = static_cast<DWORD>(value & 0xFFFFFFFFu);
  out->dwHighDateTime = static_cast<DWORD>(value >> 32);
  return true;
}

}  // namespace platform::posix
