// The file search stand-in: a pattern search over a folder's names (order,
// letter case, folders, links, read-only bit, names that are not UTF-8,
// names fixed when the search starts) and the plain-path search that time
// stamps use.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_search.h"
#include "platform/io_faults.h"
#include "platform_test.h"

namespace {

using platform::IoCall;

// The tests build a folder with plain POSIX calls, run a search over it and compare what comes
// back as UTF-16 names, attributes and times. Names are given as UTF-8 bytes on disk and turned to
// UTF-16 by Wide, so each search also crosses the two encodings.
class FileSearchTest : public PlatformTest {
 protected:
  std::u16string Pattern() const { return Wide(Folder()) + u"/*.joboptions"; }
};

// One found entry, held as a copy that outlives the search. write_time counts intervals of 100 ns
// since 1601, joined into one number so that a test can compare it with plain arithmetic.
struct Found {
  std::u16string name;
  DWORD attributes;
  std::uint64_t write_time;
};

// The high word is widened to 64 bits before the shift; shifting a 32-bit value by 32 would be
// undefined.
std::uint64_t Intervals(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// Everything a search finds, closing it; empty when it cannot start.
std::vector<Found> SearchAll(const std::u16string& pattern,
                             DWORD* first_error = nullptr) {
  // first_error is written only when the search cannot start, so a caller's initial 0 that is
  // still there means that it did start. Clearing the last error first keeps a stale code from an
  // earlier call from passing for this search's own.
  std::vector<Found> found;
  WIN32_FIND_DATAW data;
  SetLastError(ERROR_SUCCESS);
  HANDLE search = FindFirstFileW(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) {
    if (first_error != nullptr) *first_error = GetLastError();
    return found;
  }
  // FindFirstFileW has already filled data with the first entry, so the loop stores before it
  // advances. Each step overwrites data, which is why the name is copied out.
  do {
    found.push_back({data.cFileName, data.dwFileAttributes,
                     Intervals(data.ftLastWriteTime)});
  } while (FindNextFileW(search, &data));
  // The end of the list is told from a failure midway only by this code, and it is read before
  // FindClose has a chance to change it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(search));
  return found;
}

std::vector<std::u16string> NamesOf(const std::vector<Found>& found) {
  std::vector<std::u16string> names;
  for (const Found& f : found) names.push_back(f.name);
  return names;
}

// Sets the access time and the modification time alike. ASSERT_EQ needs a function returning void,
// and its failure leaves only this helper: the calling test runs on.
void SetWriteTime(const std::string& path, time_t seconds, long nanoseconds) {
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST_F(FileSearchTest, FindsMatchingNamesInByteOrderWithoutRegardToCase) {
  // The last name is split into two literals because a hex escape takes every hex digit that
  // follows: the "be" of "bersicht" would be read as part of \x9C.
  for (const char* name :
       {"b.joboptions", "A.joboptions", "c.JOBOPTIONS", "Mixed.JobOptions",
        ".joboptions", "d.joboptions.bak", "e.txt", "joboptions",
        "\xC3\x9C"
        "bersicht.joboptions"}) {
    WriteBytes(PathOf(name), "x");
  }
  // Order goes by byte value, not by alphabet: '.' (0x2E), 'A' (0x41), 'M' (0x4D), 'b' (0x62), 'c'
  // (0x63), then 0xC3, the first UTF-8 byte of the umlaut. Case is disregarded for matching only.
  // "joboptions" is left out for want of the dot, "d.joboptions.bak" because the pattern must
  // reach the end of the name.
  const std::vector<std::u16string> expected = {
      u".joboptions",  u"A.joboptions", u"Mixed.JobOptions",
      u"b.joboptions", u"c.JOBOPTIONS", u"\u00DCbersicht.joboptions"};
  EXPECT_EQ(NamesOf(SearchAll(Pattern())), expected);
  EXPECT_EQ(NamesOf(SearchAll(Wide(Folder()) + u"/*.JOBOPTIONS")), expected);
}

TEST_F(FileSearchTest, AttributesAndLastWriteTime) {
  WriteBytes(PathOf("Plain.joboptions"), "x");
  WriteBytes(PathOf("Locked.joboptions"), "x");
  WriteBytes(PathOf("OwnerOnly.joboptions"), "x");
  ASSERT_EQ(mkdir(PathOf("Extra.joboptions").c_str(), 0700), 0);
  // The modes are changed after the files are written, since 0444 could refuse the write. 0200 is
  // the counterpart: unreadable, yet one write bit is enough to keep the read-only attribute off.
  ASSERT_EQ(chmod(PathOf("Locked.joboptions").c_str(), 0444), 0);
  ASSERT_EQ(chmod(PathOf("OwnerOnly.joboptions").c_str(), 0200), 0);
  SetWriteTime(PathOf("Plain.joboptions"), 1700000000, 123456789);
  SetWriteTime(PathOf("Extra.joboptions"), 86400, 0);

  const std::vector<Found> found = SearchAll(Pattern());
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].name, u"Extra.joboptions");
  EXPECT_EQ(found[0].attributes, FILE_ATTRIBUTE_DIRECTORY)
      << "a folder is found with its attribute, for the caller to walk";
  EXPECT_EQ(found[0].write_time, (86400u + 11644473600u) * 10000000u);
  EXPECT_EQ(found[1].name, u"Locked.joboptions");
  EXPECT_EQ(found[1].attributes, FILE_ATTRIBUTE_READONLY)
      << "no write bit at all, whoever runs the search (root included)";
  EXPECT_EQ(found[2].name, u"OwnerOnly.joboptions");
  EXPECT_EQ(found[2].attributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(found[3].name, u"Plain.joboptions");
  EXPECT_EQ(found[3].attributes, FILE_ATTRIBUTE_NORMAL);
  // 123456789 ns make 1234567 whole intervals; the remaining 89 ns are dropped, not rounded. The
  // sum is 64 bits wide because 11644473600 does not fit in 32.
  EXPECT_EQ(found[3].write_time,
            (1700000000u + 11644473600u) * 10000000u + 1234567u);
}

TEST_F(FileSearchTest, FollowsLinksAndPassesOverDanglingOnesAndBadNames) {
  WriteBytes(PathOf("Real.joboptions"), "x");
  ASSERT_EQ(chmod(PathOf("Real.joboptions").c_str(), 0444), 0);
  ASSERT_EQ(mkdir(PathOf("folder").c_str(), 0700), 0);
  // The link targets are relative, so they resolve within the test folder. "folder" itself does
  // not match the pattern and can show up only through Dir.joboptions.
  ASSERT_EQ(symlink("Real.joboptions", PathOf("Link.joboptions").c_str()), 0);
  ASSERT_EQ(symlink("folder", PathOf("Dir.joboptions").c_str()), 0);
  ASSERT_EQ(symlink("Gone.joboptions", PathOf("Dangling.joboptions").c_str()),
            0);
  // Neither name is valid UTF-8: 0xFF occurs nowhere in it, and 0xC3 needs a continuation byte
  // where the dot stands.
  WriteBytes(PathOf("Bad\xFF.joboptions"), "x");
  WriteBytes(PathOf("Bad\xC3.joboptions"), "x");
  const std::vector<Found> found = SearchAll(Pattern());
  ASSERT_EQ(NamesOf(found),
            (std::vector<std::u16string>{u"Dir.joboptions", u"Link.joboptions",
                                         u"Real.joboptions"}));
  EXPECT_EQ(found[0].attributes, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(found[1].attributes, FILE_ATTRIBUTE_READONLY);
}

TEST_F(FileSearchTest, NamesAreFixedWhenTheSearchStarts) {
  WriteBytes(PathOf("a.joboptions"), "x");
  WriteBytes(PathOf("b.joboptions"), "x");
  WriteBytes(PathOf("c.joboptions"), "x");
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(Pattern().c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::u16string(data.cFileName), u"a.joboptions");
  // "aa" sorts between "a" and "b", so a search that read the folder as it went could return it
  // next. "b" is in the fixed list but gone by the time its turn comes, which leaves "c".
  WriteBytes(PathOf("aa.joboptions"), "x");              // too late to be found
  ASSERT_EQ(unlink(PathOf("b.joboptions").c_str()), 0);  // passed over
  ASSERT_TRUE(FindNextFileW(search, &data));
  EXPECT_EQ(std::u16string(data.cFileName), u"c.joboptions");
  EXPECT_FALSE(FindNextFileW(search, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_FALSE(FindNextFileW(search, &data)) << "stays at the end";
  EXPECT_TRUE(FindClose(search));
}

TEST_F(FileSearchTest, WildcardsStandForCharacters) {
  for (const char* name :
       {"\xC3\xA9.joboptions", "ab.joboptions", "a.joboptions", "x.jobopt"}) {
    WriteBytes(PathOf(name), "x");
  }
  // '?' takes one character, not one byte: U+00E9 is two bytes on disk and still matches, while
  // "ab" is one character too long.
  EXPECT_EQ(
      NamesOf(SearchAll(Wide(Folder()) + u"/?.joboptions")),
      (std::vector<std::u16string>{u"a.joboptions", u"\u00E9.joboptions"}));
  // All four names match, since the 'b' may also come from "joboptions" or "jobopt". "a." precedes
  // "ab" because '.' is below 'b'.
  EXPECT_EQ(NamesOf(SearchAll(Wide(Folder()) + u"/*b*")),
            (std::vector<std::u16string>{u"a.joboptions", u"ab.joboptions",
                                         u"x.jobopt", u"\u00E9.joboptions"}));
}

TEST_F(FileSearchTest, SearchesThatFindNothingOrCannotStart) {
  DWORD error = 0;
  EXPECT_TRUE(SearchAll(Pattern(), &error).empty());
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << "empty folder";

  WriteBytes(PathOf("Only.joboptions"), "x");
  EXPECT_TRUE(
      SearchAll(Wide(PathOf("missing")) + u"/*.joboptions", &error).empty());
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(
      SearchAll(Wide(PathOf("Only.joboptions")) + u"/*.joboptions", &error)
          .empty())
      << "a file as the folder";

  ASSERT_EQ(symlink("Gone.joboptions", PathOf("Dangling.joboptions").c_str()),
            0);
  // With the real file removed, the dangling link is the only name left that matches, and the
  // result is the same as for an empty folder.
  ASSERT_EQ(unlink(PathOf("Only.joboptions").c_str()), 0);
  EXPECT_TRUE(SearchAll(Pattern(), &error).empty());
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND))
      << "only an entry that is passed over";

  // 0xD801 is a high surrogate that must be followed by a low one; '*' follows, so the path has no
  // UTF-8 form and is refused as a name.
  const std::u16string lone = Wide(Folder()) + u"/\xD801*.joboptions";
  EXPECT_TRUE(SearchAll(lone, &error).empty());
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_NAME));

  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  WIN32_FIND_DATAW data;
  EXPECT_FALSE(FindNextFileW(INVALID_HANDLE_VALUE, &data));
}

TEST_F(FileSearchTest, FolderThatCannotBeReadIsASearchThatCannotStart) {
  WriteBytes(PathOf("a.joboptions"), "x");
  for (IoCall call : {IoCall::kOpenDirectory, IoCall::kReadDirectory}) {
    SCOPED_TRACE(platform::IoCallName(call));
    platform::io_faults::FailNext(call, EIO);
    // Starting from 0 shows that the search failed to start and did not merely come back empty, as
    // SearchAll stores a code only then. Fired ties that failure to the injected fault.
    DWORD error = 0;
    EXPECT_TRUE(SearchAll(Pattern(), &error).empty());
    EXPECT_NE(error, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(platform::io_faults::Fired());
  }
  // A name whose stat fails is passed over.
  WriteBytes(PathOf("b.joboptions"), "x");
  // The fault hits one stat only. "a" is looked at first, so it is lost and "b" is still found.
  platform::io_faults::FailNext(IoCall::kStat, EIO);
  EXPECT_EQ(NamesOf(SearchAll(Pattern())),
            std::vector<std::u16string>{u"b.joboptions"});
}

TEST_F(FileSearchTest, PlainPathFindsItselfFileOrFolder) {
  WriteBytes(PathOf("Standard.joboptions"), "x");
  ASSERT_EQ(mkdir(PathOf("Settings").c_str(), 0700), 0);
  // 500 ns are 5 intervals, the smallest part of the time checked below.
  SetWriteTime(PathOf("Standard.joboptions"), 1000000000, 500);
  SetWriteTime(PathOf("Settings"), 2000000000, 0);

  const std::vector<Found> file =
      SearchAll(Wide(PathOf("Standard.joboptions")));
  ASSERT_EQ(file.size(), 1u);
  EXPECT_EQ(file[0].name, u"Standard.joboptions");
  EXPECT_EQ(file[0].attributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(file[0].write_time, (1000000000u + 11644473600u) * 10000000u + 5u);

  const std::vector<Found> folder = SearchAll(Wide(PathOf("Settings")));
  ASSERT_EQ(folder.size(), 1u);
  EXPECT_EQ(folder[0].name, u"Settings");
  EXPECT_EQ(folder[0].attributes, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(folder[0].write_time, (2000000000u + 11644473600u) * 10000000u)
      << "a folder gives its own last-write time";

  struct Missing {
    std::u16string path;
    DWORD error;
  };
  // A trailing slash makes an existing folder unfindable, and an empty path is reported as not
  // found, not as a bad name. 0xDBFF is again a high surrogate without its partner.
  const Missing missing[] = {
      {Wide(PathOf("Missing.joboptions")), ERROR_FILE_NOT_FOUND},
      {Wide(PathOf("Settings")) + u"/", ERROR_FILE_NOT_FOUND},
      {u"", ERROR_FILE_NOT_FOUND},
      {Wide(Folder()) + u"/\xDBFF.joboptions", ERROR_INVALID_NAME},
  };
  for (const Missing& m : missing) {
    DWORD error = 0;
    EXPECT_TRUE(SearchAll(m.path, &error).empty());
    EXPECT_EQ(error, m.error);
  }
}

}  // namespace
