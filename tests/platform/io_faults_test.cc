// The I/O fault hook: counting calls by name, failing the n-th one with a
// chosen error, and passing everything else.
#include <cerrno>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/access_check.h"
#include "platform/io_faults.h"
#include "platform_test.h"

namespace {

using platform::IoCall;
namespace io_faults = platform::io_faults;

// Uses _waccess on the fixture's folder as the probe, since it succeeds whenever no fault is due.
// The first test goes through the hook's states in order: counting only, armed with one call to
// skip, fired, and stopped. The second goes through the names of the calls.
class IoFaultsTest : public PlatformTest {};

TEST_F(IoFaultsTest, FailsTheChosenCallOnceAndCountsThem) {
  const std::u16string folder = Wide(Folder());
  io_faults::StartCounting();
  EXPECT_EQ(_waccess(folder.c_str(), 0), 0);
  EXPECT_EQ(_waccess(folder.c_str(), 0), 0);
  EXPECT_EQ(io_faults::Calls(IoCall::kAccess), 2u);
  EXPECT_EQ(io_faults::Calls(IoCall::kOpen), 0u);
  EXPECT_FALSE(io_faults::Fired());

  // The last argument is the number of calls to let pass: the first succeeds, the second fails
  // with EROFS and the third succeeds again. The failed call is counted too, hence 3 at the end.
  io_faults::FailNext(IoCall::kAccess, EROFS, 1);
  EXPECT_EQ(io_faults::Calls(IoCall::kAccess), 0u) << "counting starts afresh";
  EXPECT_EQ(_waccess(folder.c_str(), 0), 0) << "skipped";
  EXPECT_FALSE(io_faults::Fired());
  errno = 0;
  EXPECT_EQ(_waccess(folder.c_str(), 0), -1);
  EXPECT_EQ(errno, EROFS);
  EXPECT_TRUE(io_faults::Fired());
  EXPECT_EQ(_waccess(folder.c_str(), 0), 0) << "only once";
  EXPECT_EQ(io_faults::Calls(IoCall::kAccess), 3u);

  io_faults::Stop();
  EXPECT_EQ(io_faults::Calls(IoCall::kAccess), 0u);
  EXPECT_FALSE(io_faults::Fired());
}

TEST_F(IoFaultsTest, EveryCallHasItsOwnName) {
  // A set drops duplicates, so its size reaches kIoCallCount only if no two calls share a name.
  std::set<std::string> names;
  for (int i = 0; i < platform::kIoCallCount; ++i) {
    names.insert(platform::IoCallName(static_cast<IoCall>(i)));
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(platform::kIoCallCount));
  EXPECT_EQ(names.count("unknown"), 0u);
}

}  // namespace
