// WideCharToMultiByte with CP_UTF8 as the component calls it, and the UTF-8
// conversions behind the seam's paths and names.
#include <cerrno>
#include <climits>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/posix/native_path.h"
#include "platform/posix/utf16.h"
#include "platform/unicode_conversion.h"
#include "platform_test.h"

namespace {

using platform::posix::BadUnits;

// Runs tables of texts through the conversions in both directions. WideCharToMultiByte is asked
// for a size, then given a buffer of that size, then one byte less, and its refusals are compared
// by last error. Utf8ToUtf16 is called in the same two steps, once for the size and once for the
// units, and must agree with IsValidUtf8 and with its own refusing mode. The last test covers
// NativePath, which reports bad or overlong text as an errno value.
class UnicodeConversionTest : public PlatformTest {};

struct ConversionCase {
  const char* what;
  std::u16string units;  // converted with their count, terminator included
  std::string bytes;
};

TEST_F(UnicodeConversionTest, SizesAndBytesAsWindowsCountsThem) {
  // Explicit lengths keep the zero units and bytes that a plain literal would lose. A lone
  // surrogate becomes EF BF BD, the three bytes of U+FFFD. In "two highs" the first D800 is
  // replaced and the second pairs with DC00 to U+10000, so 3 + 4 + 1 bytes make 8. Literals are
  // split before "A" because the hex escape would otherwise take it as another digit.
  const ConversionCase cases[] = {
      {"empty text", std::u16string(1, u'\0'), std::string(1, '\0')},
      {"ASCII", std::u16string(u"AB\0", 3), std::string("AB\0", 3)},
      {"two-byte", std::u16string(u"\u00E9\0", 2),
       std::string("\xC3\xA9\0", 3)},
      {"three-byte", std::u16string(u"\u20AC\0", 2),
       std::string("\xE2\x82\xAC\0", 4)},
      {"surrogate pair", std::u16string(u"\U0001F600\0", 3),
       std::string("\xF0\x9F\x98\x80\0", 5)},
      {"lone high surrogate", std::u16string{0xD800, 0},
       std::string("\xEF\xBF\xBD\0", 4)},
      {"lone low surrogate", std::u16string{0xDC00, 0},
       std::string("\xEF\xBF\xBD\0", 4)},
      {"high before a letter", std::u16string{0xD83D, u'A', 0},
       std::string("\xEF\xBF\xBD"
                   "A\0",
                   5)},
      {"low before high", std::u16string{0xDE00, 0xD83D, 0},
       std::string("\xEF\xBF\xBD\xEF\xBF\xBD\0", 7)},
      {"two highs", std::u16string{0xD800, 0xD800, 0xDC00, 0},
       std::string("\xEF\xBF\xBD\xF0\x90\x80\x80\0", 8)},
      {"inner zero unit", std::u16string(u"A\0B\0", 4),
       std::string("A\0B\0", 4)},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int count = static_cast<int>(c.units.size());
    const int size = static_cast<int>(c.bytes.size());
    // With a null buffer and size 0 the call only reports the bytes needed.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, c.units.data(), count, nullptr, 0,
                                  nullptr, nullptr),
              size);
    // Four bytes more than the call is told about. They must still be 0x7F afterwards, which shows
    // that nothing was written past the given size.
    std::string out(c.bytes.size() + 4, '\x7F');
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, c.units.data(), count, out.data(),
                                  size, nullptr, nullptr),
              size);
    EXPECT_EQ(out.substr(0, c.bytes.size()), c.bytes);
    EXPECT_EQ(out.substr(c.bytes.size()), "\x7F\x7F\x7F\x7F") << "overrun";
    // With -1 the text ends at its first zero unit, so the size agrees only where that is also the
    // last unit. "A\0B\0" would give 2 instead of 4.
    if (c.units.find(u'\0') == c.units.size() - 1) {
      EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, c.units.data(), -1, nullptr, 0,
                                    nullptr, nullptr),
                size)
          << "-1 counts up to and with the terminator";
    }
    // The empty text needs one byte, and one less would be size 0, which asks for the size instead
    // of failing.
    if (size > 1) {
      SetLastError(ERROR_SUCCESS);
      EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, c.units.data(), count,
                                    out.data(), size - 1, nullptr, nullptr),
                0);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    }
  }
}

TEST_F(UnicodeConversionTest, SurrogatePairCutByTheCountIsReplaced) {
  const char16_t pair[] = {0xD83D, 0xDE00};
  char out[8] = {};
  // The count of 1 ends between the two halves. The second half lies in memory just behind but
  // must not be used, so the result is U+FFFD in three bytes and not the pair's four.
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, pair, 1, out, sizeof out, nullptr,
                                nullptr),
            3);
  EXPECT_EQ(std::string(out, 3), "\xEF\xBF\xBD");
}

TEST_F(UnicodeConversionTest, RefusesWhatWindowsRefuses) {
  // These are static so that the lambdas in the table can use them without capturing anything.
  static const char16_t text[] = u"A";
  static const char16_t lone[] = {0xD800, 0};
  static char out[8];
  static BOOL used = FALSE;
  static const char fallback[] = "?";
  struct Refusal {
    const char* what;
    std::function<int()> call;
    DWORD error;
  };
  // Apart from the last row, each call departs from a valid one in a single argument, so the error
  // can be put down to that argument. For CP_UTF8 Windows demands that the default character and
  // the used-default pointer both be null. The last row needs two changes, because a lone
  // surrogate is an error only together with WC_ERR_INVALID_CHARS.
  const Refusal refusals[] = {
      {"another code page",
       [] {
         return WideCharToMultiByte(1252, 0, text, -1, out, 8, nullptr,
                                    nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"no text",
       [] {
         return WideCharToMultiByte(CP_UTF8, 0, nullptr, -1, out, 8, nullptr,
                                    nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"count 0",
       [] {
         return WideCharToMultiByte(CP_UTF8, 0, text, 0, out, 8, nullptr,
                                    nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"count -2",
       [] {
         return WideCharToMultiByte(CP_UTF8, 0, text, -2, out, 8, nullptr,
                                    nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"negative buffer size",
       [] {
         return WideCharToMultiByte(CP_UTF8, 0, text, -1, out, -1, nullptr,
                                    nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"size without buffer",
       [] {
         return WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 8, nullptr,
                                    nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"default character",
       [] {
         return WideCharToMultiByte(CP_UTF8, 0, text, -1, out, 8, fallback,
                                    nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"used-default flag",
       [] {
         return WideCharToMultiByte(CP_UTF8, 0, text, -1, out, 8, nullptr,
                                    &used);
       },
       ERROR_INVALID_PARAMETER},
      {"unknown flag",
       [] {
         return WideCharToMultiByte(CP_UTF8, 1, text, -1, out, 8, nullptr,
                                    nullptr);
       },
       ERROR_INVALID_FLAGS},
      {"bad unit with WC_ERR_INVALID_CHARS",
       [] {
         return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1,
                                    out, 8, nullptr, nullptr);
       },
       ERROR_NO_UNICODE_TRANSLATION},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(r.call(), 0);
    EXPECT_EQ(GetLastError(), r.error);
  }
  // The letter and its terminator make 2 bytes.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, out, 8,
                                nullptr, nullptr),
            2)
      << "valid text converts with WC_ERR_INVALID_CHARS";
}

struct Utf8Case {
  const char* what;
  std::string bytes;
  std::u16string replaced;  // with each bad part as U+FFFD
};

TEST_F(UnicodeConversionTest, Utf8ReplacesEachMaximalBadPart) {
  // A bad part is the longest start of a sequence that could still have become valid. E2 82 before
  // "A" is one such start and gives one U+FFFD. C0 can start nothing, so C0 80 gives two. After ED
  // only 80 to 9F may follow, so ED A0 80 falls into three parts; after F4 only 80 to 8F may, so
  // F4 90 80 80 falls into four.
  const Utf8Case cases[] = {
      {"valid mixed", "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       u"A\u00E9\u20AC\U0001F600"},
      {"lone continuation byte",
       "\x80"
       "A",
       u"\uFFFDA"},
      {"truncated three-byte",
       "\xE2\x82"
       "A",
       u"\uFFFDA"},
      {"truncated at the end", "A\xF0\x9F\x98", u"A\uFFFD"},
      {"overlong two-byte", "\xC0\x80", u"\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"byte F5", "\xF5", u"\uFFFD"},
      {"byte FF",
       "\xFF"
       "b",
       u"\uFFFDb"},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The size is in UTF-16 units, not characters: the ten bytes of "valid mixed" give 5, as its
    // last character takes a pair.
    const std::size_t size = platform::posix::Utf8ToUtf16(
        c.bytes.data(), c.bytes.size(), nullptr, 0, BadUnits::kReplace);
    ASSERT_EQ(size, c.replaced.size());
    std::u16string out(size, u'\0');
    platform::posix::Utf8ToUtf16(c.bytes.data(), c.bytes.size(), out.data(),
                                 size, BadUnits::kReplace);
    EXPECT_EQ(out, c.replaced);
    // Works because no valid case contains a genuine U+FFFD. A new row with EF BF BD in its input
    // would be taken for a bad one.
    const bool valid = c.replaced.find(u'\uFFFD') == std::u16string::npos;
    EXPECT_EQ(platform::posix::IsValidUtf8(c.bytes.data(), c.bytes.size()),
              valid);
    EXPECT_EQ(platform::posix::Utf8ToUtf16(c.bytes.data(), c.bytes.size(),
                                           nullptr, 0, BadUnits::kRefuse) ==
                  platform::posix::kRefused,
              !valid);
  }
}

TEST_F(UnicodeConversionTest, PathsRefuseBadUnitsAndTooLongText) {
  using platform::posix::NativePath;
  NativePath good(u"/tmp/\u00C4rger \U0001F600.joboptions");
  ASSERT_TRUE(good.Ok());
  EXPECT_STREQ(good.Get(), "/tmp/\xC3\x84rger \xF0\x9F\x98\x80.joboptions");
  EXPECT_EQ(good.Length(), std::string(good.Get()).size());

  const char16_t lone[] = {u'/', u'a', 0xDC01, u'b', 0};
  EXPECT_EQ(NativePath(lone).Error(), EILSEQ);
  // After an error the text is empty, so no partly converted path can be used.
  EXPECT_STREQ(NativePath(lone).Get(), "");
  EXPECT_EQ(NativePath(u"").Error(), ENOENT);
  EXPECT_EQ(NativePath(nullptr).Error(), ENOENT);

  // PATH_MAX includes the terminator. Where it is 4096, 4095 letters fit and 4096 do not.
  std::u16string longest(PATH_MAX - 1, u'a');
  EXPECT_TRUE(NativePath(longest.c_str()).Ok());
  std::u16string too_long(PATH_MAX, u'a');
  EXPECT_EQ(NativePath(too_long.c_str()).Error(), ENAMETOOLONG);
  // Three bytes per unit: the limit is on the UTF-8 text.
  std::u16string wide_too_long(PATH_MAX / 3 + 1, u'\u20AC');
  // With a PATH_MAX of 4096 these are 1366 units, far below the limit, but 4098 bytes in UTF-8.
  EXPECT_EQ(NativePath(wide_too_long.c_str()).Error(), ENAMETOOLONG);
}

}  // namespace
