// C streams opened by UTF-16 path: the modes the settings files use, and
// failures of the calls behind the stream showing as stdio failures.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/io_faults.h"
#include "platform/wide_file_stream.h"
#include "platform_test.h"

namespace {

using platform::IoCall;

// Writes, reads and reopens files through the streams that _wfopen makes from UTF-16 paths, and
// compares the stream results with the bytes found on disk. Paths start as UTF-8 strings and Wide
// converts them, so the same path serves both the open and the byte check. The refusal test looks
// at errno and at what is left in the folder. The last test arms a failure in platform::io_faults
// just before the stdio call that should report it, so the order of those pairs matters.
class WideFileStreamTest : public PlatformTest {};

std::FILE* Open(const std::string& path, const char16_t* mode) {
  return _wfopen(Wide(path).c_str(), mode);
}

TEST_F(WideFileStreamTest, WriteSeekTellReadAppend) {
  const std::string path = PathOf("\xC3\x84nderung.joboptions");
  std::FILE* file = Open(path, u"wb+");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite("0123456789", 1, 10, file), 10u);
  ASSERT_EQ(std::fseek(file, 0, SEEK_END), 0);
  EXPECT_EQ(std::ftell(file), 10);
  // A stream opened for update must be repositioned or flushed between writing and reading. Offset
  // 3 makes the next three bytes 345 and leaves the position at 6.
  ASSERT_EQ(std::fseek(file, 3, SEEK_SET), 0);
  char bytes[4] = {};
  ASSERT_EQ(std::fread(bytes, 1, 3, file), 3u);
  EXPECT_EQ(std::string(bytes, 3), "345");
  EXPECT_EQ(std::ftell(file), 6);
  ASSERT_EQ(std::fclose(file), 0);
  EXPECT_EQ(ReadBytes(path), "0123456789");

  file = Open(path, u"ab+");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite("ab", 1, 2, file), 2u);
  ASSERT_EQ(std::fclose(file), 0);
  EXPECT_EQ(ReadBytes(path), "0123456789ab");

  file = Open(path, u"rb");
  ASSERT_NE(file, nullptr);
  char all[16];
  // The file holds 10 + 2 = 12 bytes and 16 are asked for, so the short read is what sets the
  // end-of-file flag.
  EXPECT_EQ(std::fread(all, 1, sizeof all, file), 12u);
  EXPECT_NE(std::feof(file), 0);
  EXPECT_EQ(std::fwrite("x", 1, 1, file), 0u) << "read only";
  ASSERT_EQ(std::fclose(file), 0);

  file = Open(path, u"wb+");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fclose(file), 0);
  EXPECT_EQ(ReadBytes(path), "") << "wb+ truncates";
}

TEST_F(WideFileStreamTest, WhatCannotBeOpened) {
  ASSERT_EQ(mkdir(PathOf("folder").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
  WriteBytes(PathOf("file"), "x");
  struct Refusal {
    std::u16string path;
    const char16_t* mode;
    int error;
  };
  // The cases cover the path and the mode separately. An unpaired surrogate such as D800 has no
  // UTF-8 form, which gives EILSEQ.
  const Refusal refusals[] = {
      {Wide(PathOf("missing")), u"rb", ENOENT},
      {Wide(PathOf("folder")), u"rb", EISDIR},
      {Wide(PathOf("folder")), u"wb+", EISDIR},
      {Wide(PathOf("fifo")), u"wb", ENXIO},  // no reader: never waits
      {Wide(Folder()) + u"/\xD800", u"wb+", EILSEQ},
      {u"", u"rb", ENOENT},
      {Wide(PathOf("file")), u"rt", EINVAL},
      {Wide(PathOf("file")), u"x", EINVAL},
      {Wide(PathOf("file")), u"rbb", EINVAL},
  };
  for (const Refusal& r : refusals) {
    // Clears the value left by the previous case, which could otherwise pass for this one.
    errno = 0;
    std::FILE* file = _wfopen(r.path.c_str(), r.mode);
    EXPECT_EQ(file, nullptr);
    if (file != nullptr) std::fclose(file);
    EXPECT_EQ(errno, r.error);
  }
  // Neither the missing file nor the unpaired surrogate's wb+ may leave a new name behind.
  EXPECT_EQ(NamesIn(Folder()),
            (std::vector<std::string>{"fifo", "file", "folder"}));
}

TEST_F(WideFileStreamTest, FailingCallsShowAsStreamFailures) {
  const std::string path = PathOf("file");
  WriteBytes(path, "0123456789");

  platform::io_faults::FailNext(IoCall::kOpen, EACCES);
  errno = 0;
  EXPECT_EQ(Open(path, u"rb"), nullptr);
  EXPECT_EQ(errno, EACCES);

  // The same open now succeeds, so the armed failure was used up by one call.
  std::FILE* file = Open(path, u"rb");
  ASSERT_NE(file, nullptr);
  platform::io_faults::FailNext(IoCall::kSeek, EIO);
  EXPECT_NE(std::fseek(file, 0, SEEK_END), 0);
  platform::io_faults::FailNext(IoCall::kRead, EIO);
  char bytes[10];
  EXPECT_EQ(std::fread(bytes, 1, 10, file), 0u);
  EXPECT_NE(std::ferror(file), 0);
  platform::io_faults::FailNext(IoCall::kClose, EIO);
  // fclose ends the stream even when it reports failure, so the pointer is reused without a second
  // close.
  EXPECT_EQ(std::fclose(file), EOF);

  file = Open(path, u"wb+");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite("abc", 1, 3, file), 3u);  // buffered
  platform::io_faults::FailNext(IoCall::kWrite, ENOSPC);
  // The three bytes only reach the write call here, so ENOSPC shows at the flush and not at
  // fwrite.
  EXPECT_EQ(std::fflush(file), EOF);
  EXPECT_TRUE(platform::io_faults::Fired());
  platform::io_faults::Stop();
  std::fclose(file);
}

}  // namespace
