// Reading a regular file whole: only a regular file is read, nothing ever
// waits on a FIFO, the caller's limit holds, and no descriptor is left open.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "platform/io_faults.h"
#include "platform/regular_file_reader.h"
#include "platform_test.h"

namespace {

using platform::IoCall;
using platform::RegularFileReader;

// Runs a reader through Open, Size, ReadInto and Close on files made directly in the fixture's
// folder. Leaks are found by comparing the number of open descriptors before and after, and
// failing system calls are produced with the fault hook. A reader that was refused must report
// size 0 and read nothing, and the same object must be usable for another Open.
class RegularFileReaderTest : public PlatformTest {};

// The count includes the descriptor with which NamesIn reads the folder, so only the difference
// between two counts means anything.
int OpenDescriptors() {
  return static_cast<int>(NamesIn("/proc/self/fd").size());
}

TEST_F(RegularFileReaderTest, ReadsTheWholeFileIntoTheCallersMemory) {
  // The explicit length keeps the inner zero byte. The literal has 15 characters (6 + 2 + 1 + 1 +
  // 5), so the sixteenth byte is its terminator. The limit of 16 given to Open is therefore
  // exactly the file's size.
  const std::string bytes("line 1\r\n\0\xFF tail", 16);
  WriteBytes(PathOf("Standard.joboptions"), bytes);
  RegularFileReader file;
  ASSERT_TRUE(file.Open(Wide(PathOf("Standard.joboptions")).c_str(), 16));
  ASSERT_EQ(file.Size(), bytes.size());
  std::string into(bytes.size(), '\0');
  ASSERT_TRUE(file.ReadInto(into.data()));
  EXPECT_EQ(into, bytes);
}

TEST_F(RegularFileReaderTest, EmptyFileReadsNothing) {
  WriteBytes(PathOf("empty"), "");
  RegularFileReader file;
  ASSERT_TRUE(file.Open(Wide(PathOf("empty")).c_str(), 100));
  EXPECT_EQ(file.Size(), 0u);
  // A marker that must survive: reading an empty file succeeds without touching the caller's
  // memory.
  char nothing = 'x';
  EXPECT_TRUE(file.ReadInto(&nothing));
  EXPECT_EQ(nothing, 'x');
}

TEST_F(RegularFileReaderTest, NonAsciiPathAndLinkToAFile) {
  const std::string name =
      "\xC3\x9C"
      "bersicht.joboptions";
  WriteBytes(PathOf(name), "abc");
  // The link's text is relative and is resolved from the folder that holds the link, which is also
  // where the file is.
  ASSERT_EQ(symlink(name.c_str(), PathOf("link").c_str()), 0);
  for (const std::string& path : {PathOf(name), PathOf("link")}) {
    RegularFileReader file;
    ASSERT_TRUE(file.Open(Wide(path).c_str(), 3)) << path;
    EXPECT_EQ(file.Size(), 3u);
  }
}

TEST_F(RegularFileReaderTest, RefusesWhatIsNotARegularFile) {
  ASSERT_EQ(mkdir(PathOf("folder.joboptions").c_str(), 0700), 0);
  // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test instead
  // of failing it.
  ASSERT_EQ(mkfifo(PathOf("fifo.joboptions").c_str(), 0600), 0);
  ASSERT_EQ(symlink("missing", PathOf("dangling").c_str()), 0);
  const int before = OpenDescriptors();
  const std::u16string lone = Wide(Folder()) + u"/\xD800.joboptions";
  const std::u16string refused[] = {Wide(PathOf("folder.joboptions")),
                                    Wide(PathOf("fifo.joboptions")),
                                    Wide(PathOf("missing.joboptions")),
                                    Wide(PathOf("dangling")),
                                    u"/dev/null",
                                    lone,
                                    u""};
  for (const std::u16string& path : refused) {
    RegularFileReader file;
    EXPECT_FALSE(file.Open(path.c_str(), 1000));
    EXPECT_EQ(file.Size(), 0u);
    char byte;
    EXPECT_FALSE(file.ReadInto(&byte)) << "a refused reader reads nothing";
  }
  EXPECT_EQ(OpenDescriptors(), before) << "every refused open is closed";
}

TEST_F(RegularFileReaderTest, RefusesAFileAboveTheLimit) {
  WriteBytes(PathOf("ten"), "0123456789");
  RegularFileReader file;
  EXPECT_FALSE(file.Open(Wide(PathOf("ten")).c_str(), 9));
  EXPECT_TRUE(file.Open(Wide(PathOf("ten")).c_str(), 10));
}

TEST_F(RegularFileReaderTest, FileThatShrankSinceOpenFailsToRead) {
  WriteBytes(PathOf("shrinks"), "0123456789");
  RegularFileReader file;
  ASSERT_TRUE(file.Open(Wide(PathOf("shrinks")).c_str(), 10));
  // Size was taken as 10 at Open, but only 4 bytes remain. ReadInto must report the early end of
  // file rather than hand over a partly filled buffer as a success.
  ASSERT_EQ(truncate(PathOf("shrinks").c_str(), 4), 0);
  char into[10];
  EXPECT_FALSE(file.ReadInto(into));
}

TEST_F(RegularFileReaderTest, FailingSystemCallsAreFailures) {
  WriteBytes(PathOf("file"), "0123456789");
  for (IoCall call : {IoCall::kOpen, IoCall::kFstat, IoCall::kRead}) {
    SCOPED_TRACE(platform::IoCallName(call));
    const int before = OpenDescriptors();
    platform::io_faults::FailNext(call, EIO);
    {
      // The inner block destroys the reader before the descriptors are counted again.
      RegularFileReader file;
      char into[10];
      // A fault in open or fstat shows in Open, one in read shows in ReadInto. The && accepts
      // either and does not read after a failed Open.
      EXPECT_FALSE(file.Open(Wide(PathOf("file")).c_str(), 10) &&
                   file.ReadInto(into));
    }
    EXPECT_TRUE(platform::io_faults::Fired());
    EXPECT_EQ(OpenDescriptors(), before);
  }
}

TEST_F(RegularFileReaderTest, CloseAndReopen) {
  WriteBytes(PathOf("a"), "aaa");
  WriteBytes(PathOf("b"), "bb");
  const int before = OpenDescriptors();
  RegularFileReader file;
  ASSERT_TRUE(file.Open(Wide(PathOf("a")).c_str(), 10));
  ASSERT_TRUE(file.Open(Wide(PathOf("b")).c_str(), 10)) << "closes a first";
  EXPECT_EQ(file.Size(), 2u);
  // One more than before, not two: the second Open must have given back the descriptor of "a".
  EXPECT_EQ(OpenDescriptors(), before + 1);
  file.Close();
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
