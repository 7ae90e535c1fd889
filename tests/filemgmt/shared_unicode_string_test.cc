// SharedUnicodeString: the byte order decided on the way in, the forms it
// converts to (byte order, terminator, mark; POS Unicode strings; UTF-8),
// buffers shared rather than copied, and its refusals, each an exception
// that leaves nothing behind.
#include "filemgmt/shared_unicode_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "binding/errors.h"
#include "binding/shared_buffer.h"
#include "filemgmt/native_wide_text.h"
#include "pdfsettings/host_procedures.h"
#include "pos/pos_unicode_string.h"
#include "support/component_test.h"

namespace {

using namespace KOB_T_NMT;
using Bytes = std::vector<std::uint8_t>;

// A UTF-16 literal as the platform's wide text.
const WCHAR* Wide(const char16_t* text) {
  return reinterpret_cast<const WCHAR*>(text);
}

Bytes BytesOf(const CKOBSharedBuffer& buffer) {
  const auto* bytes = static_cast<const std::uint8_t*>(buffer.Bytes());
  return buffer.IsEmpty() ? Bytes() : Bytes(bytes, bytes + buffer.Size());
}

Bytes BytesOf(const SharedUnicodeString& text) {
  return BytesOf(text.Buffer());
}

CKOBSharedBuffer BufferOf(const Bytes& bytes) {
  CKOBSharedBuffer buffer = CKOBSharedBuffer::Allocate(bytes.size());
  if (!bytes.empty()) std::memcpy(buffer.Bytes(), bytes.data(), bytes.size());
  return buffer;
}

// The UTF-16 bytes of a POS Unicode string, up to its zero unit.
Bytes UnitsOf(const CPOSUnicodeString& string) {
  const std::uint8_t* bytes = string.Get();
  Bytes units;
  for (; bytes[0] != 0 || bytes[1] != 0; bytes += 2) {
    units.push_back(bytes[0]);
    units.push_back(bytes[1]);
  }
  return units;
}

class SharedUnicodeStringTest : public ComponentTest {};

TEST_F(SharedUnicodeStringTest, ANativeTextIsStoredBigEndianWithoutAMark) {
  struct Case {
    std::u16string native;
    Bytes stored;
  };
  const Case cases[] = {
      {u"AB", {0x00, 0x41, 0x00, 0x42}},
      {u"\u00e9\u20ac", {0x00, 0xE9, 0x20, 0xAC}},
      {u"\uFEFFA", {0x00, 0x41}},
      {u"\uFEFF\uFEFFA", {0xFE, 0xFF, 0x00, 0x41}},
      // A swapped mark first: the rest is taken in the other order.
      {u"\uFFFE\u4100", {0x00, 0x41}},
      {u"\uFEFF", {}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stored));
    SharedUnicodeString text(Wide(c.native.c_str()));
    EXPECT_EQ(BytesOf(text), c.stored);
    EXPECT_EQ(text.Size(), c.stored.size());
    EXPECT_EQ(text.IsEmpty(), c.stored.empty());
  }
  EXPECT_TRUE(
      SharedUnicodeString(static_cast<const WCHAR*>(nullptr)).IsEmpty());
}

TEST_F(SharedUnicodeStringTest, ABufferIsTakenAsBigEndianUnlessItsMarkSaysNot) {
  struct Case {
    Bytes buffer;
    Bytes stored;
  };
  const Case cases[] = {
      {{0x00, 0x41, 0x00, 0x42}, {0x00, 0x41, 0x00, 0x42}},
      {{0xFF, 0xFE, 0x41, 0x00}, {0x00, 0x41}},
      {{0xFE, 0xFF, 0x00, 0x41}, {0x00, 0x41}},
      {{0xFE, 0xFF}, {}},
      {{0x00, 0x41, 0x00}, {0x00, 0x41}},
      {{0xFF, 0xFE, 0x41}, {}},
      {{0x41}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.buffer));
    SharedUnicodeString text(BufferOf(c.buffer));
    EXPECT_EQ(BytesOf(text), c.stored);
    EXPECT_EQ(text.IsEmpty(), c.stored.empty());
  }
  EXPECT_TRUE(SharedUnicodeString(CKOBSharedBuffer()).IsEmpty());
}

TEST_F(SharedUnicodeStringTest, CopiesAndThePlainFormShareTheBuffer) {
  CKOBSharedBuffer buffer = BufferOf({0x00, 0x41});
  const std::size_t buffers = pdfhost::Live().buffers;
  SharedUnicodeString text(buffer);
  SharedUnicodeString copy = text;
  SharedUnicodeString assigned;
  assigned = copy;
  CKOBSharedBuffer plain =
      text.GetBytes(SharedUnicodeString::kBigEndian, false, false);
  EXPECT_EQ(pdfhost::Live().buffers, buffers);
  EXPECT_EQ(text.Buffer().Handle(), buffer.Handle());
  EXPECT_EQ(assigned.Buffer().Handle(), buffer.Handle());
  EXPECT_EQ(plain.Handle(), buffer.Handle());
  // Every other form is a new buffer; the stored one is never changed.
  CKOBSharedBuffer native =
      text.GetBytes(SharedUnicodeString::kNativeOrder, false, false);
  EXPECT_NE(native.Handle(), buffer.Handle());
  EXPECT_EQ(BytesOf(native), (Bytes{0x41, 0x00}));
  EXPECT_EQ(BytesOf(buffer), (Bytes{0x00, 0x41}));
}

TEST_F(SharedUnicodeStringTest, TheByteFormsWithTerminatorAndMark) {
  const SharedUnicodeString ab(Wide(u"AB"));
  const SharedUnicodeString empty;
  struct Case {
    const SharedUnicodeString& text;
    SharedUnicodeString::ByteOrder order;
    bool terminator;
    bool mark;
    Bytes bytes;
  };
  const Case cases[] = {
      {ab, SharedUnicodeString::kBigEndian, false, false, {0, 0x41, 0, 0x42}},
      {ab,
       SharedUnicodeString::kNativeOrder,
       true,
       false,
       {0x41, 0, 0x42, 0, 0, 0}},
      {ab,
       SharedUnicodeString::kLittleEndian,
       true,
       false,
       {0x41, 0, 0x42, 0, 0, 0}},
      {ab,
       SharedUnicodeString::kBigEndian,
       true,
       true,
       {0xFE, 0xFF, 0, 0x41, 0, 0x42, 0, 0}},
      {ab,
       SharedUnicodeString::kNativeOrder,
       false,
       true,
       {0xFF, 0xFE, 0x41, 0, 0x42, 0}},
      {ab,
       SharedUnicodeString::kBigEndian,
       true,
       false,
       {0, 0x41, 0, 0x42, 0, 0}},
      {empty, SharedUnicodeString::kBigEndian, false, false, {}},
      {empty, SharedUnicodeString::kNativeOrder, false, false, {}},
      {empty, SharedUnicodeString::kBigEndian, true, false, {0, 0}},
      {empty, SharedUnicodeString::kBigEndian, false, true, {0xFE, 0xFF}},
      {empty, SharedUnicodeString::kLittleEndian, false, true, {0xFF, 0xFE}},
      {empty, SharedUnicodeString::kBigEndian, true, true, {0xFE, 0xFF, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "order " << c.order << " terminator " << c.terminator
                 << " mark " << c.mark << " of " << c.text.Size() << " bytes");
    CKOBSharedBuffer bytes = c.text.GetBytes(c.order, c.terminator, c.mark);
    EXPECT_EQ(BytesOf(bytes), c.bytes);
    EXPECT_EQ(bytes.IsEmpty(), c.bytes.empty());
  }
  NativeWideText native(ab);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(native.Get())),
            u"AB");
  NativeWideText nothing(empty);
  EXPECT_EQ(nothing.Get()[0], 0);
}

// 2047 characters and the terminator are taken; a text whose terminator
// lies further is refused without reading past its first 2048 units.
TEST_F(SharedUnicodeStringTest, ANativeTextEndsWithinItsFirst2048Units) {
  std::u16string longest(2047, u'x');
  EXPECT_EQ(SharedUnicodeString(Wide(longest.c_str())).Size(), 4094u);

  const std::vector<char16_t> unterminated(2048, u'x');
  try {
    SharedUnicodeString refused(Wide(unterminated.data()));
    ADD_FAILURE() << "taken";
  } catch (const CPDFSettingsError& e) {
    EXPECT_TRUE(e.Is("PDFSettings", 7)) << e.what();
    EXPECT_STREQ(e.what(), "SharedUnicodeString: text longer than 2047 units");
  }
}

// A buffer whose size cannot be counted in 32 bits is refused before its
// bytes are looked at (the host is told a size its bytes do not have).
TEST_F(SharedUnicodeStringTest, ABufferBeyond32BitsIsAnOverflow) {
  if (sizeof(std::size_t) < 8) GTEST_SKIP() << "sizes are 32 bits here";
  static std::uint8_t bytes[2] = {0x00, 0x41};
  const pdfhost::SharedBuffProcs buffers;
  CKOBSharedBuffer huge = CKOBSharedBuffer::Adopt(buffers.NewBuffer(
      std::size_t{1} << 32, bytes, [](void*, void*) {}, nullptr, 0));
  try {
    SharedUnicodeString refused(huge);
    ADD_FAILURE() << "taken";
  } catch (const MURException& e) {
    EXPECT_STREQ(e.what(), "Math overflow exception");
  }
}

TEST_F(SharedUnicodeStringTest, POSUnicodeStringsBothWays) {
  SharedUnicodeString text(Wide(u"A\u00e9"));
  CPOSUnicodeString string = text.ToPOSUnicodeString();
  EXPECT_EQ(UnitsOf(string), (Bytes{0x00, 0x41, 0x00, 0xE9}));
  SharedUnicodeString back(string);
  EXPECT_EQ(BytesOf(back), BytesOf(text));

  // Strings the host made from either order, with or without a mark.
  const std::uint8_t littleEndian[] = {0xFF, 0xFE, 0x41, 0x00, 0x00, 0x00};
  EXPECT_EQ(BytesOf(SharedUnicodeString(CPOSUnicodeString(littleEndian))),
            (Bytes{0x00, 0x41}));
  // A text that itself begins with U+FEFF keeps it in the host's string,
  // and loses it here as any leading mark.
  const std::uint8_t twoMarks[] = {0xFE, 0xFF, 0xFE, 0xFF,
                                   0x00, 0x41, 0x00, 0x00};
  EXPECT_EQ(BytesOf(SharedUnicodeString(CPOSUnicodeString(twoMarks))),
            (Bytes{0x00, 0x41}));

  CPOSUnicodeString nothing = SharedUnicodeString().ToPOSUnicodeString();
  EXPECT_EQ(UnitsOf(nothing), Bytes());
  EXPECT_TRUE(SharedUnicodeString(nothing).IsEmpty());
  EXPECT_TRUE(SharedUnicodeString(CPOSUnicodeString()).IsEmpty());
}

TEST_F(SharedUnicodeStringTest, UTF8WithTerminatorAndMarkAsAsked) {
  struct Case {
    std::u16string text;
    bool terminator;
    bool mark;
    std::string utf8;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {u"A\u00e9\u20ac\U0001F600", false, false,
       "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {u"AB", true, false, "AB\0"s},
      {u"AB", false, true,
       "\xEF\xBB\xBF"
       "AB"},
      {u"AB", true, true,
       "\xEF\xBB\xBF"
       "AB\0"s},
      // A lone surrogate becomes U+FFFD.
      {u"a\xD800z", false, false, "a\xEF\xBF\xBDz"},
      {u"\xDC00", false, false, "\xEF\xBF\xBD"},
      // The mark left after the first one is dropped as a UTF-8 mark.
      {u"\uFEFF\uFEFFA", false, false, "A"},
      {u"\uFEFF\uFEFF", true, false, "\0"s},
      {u"", false, false, ""},
      {u"", true, false, "\0"s},
      {u"", false, true, "\xEF\xBB\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.utf8));
    CKOBSharedBuffer utf8 =
        SharedUnicodeString(Wide(c.text.c_str())).ToUTF8(c.terminator, c.mark);
    EXPECT_EQ(std::string(static_cast<const char*>(utf8.Bytes()), utf8.Size()),
              c.utf8);
    EXPECT_EQ(utf8.IsEmpty(), c.utf8.empty());
  }
}

// Every host buffer, memory block and POS object that the conversions take
// fails in turn: each run fails with "bad allocation" (or, for the POS
// string the host will not make, "invalid container") or succeeds, and
// leaves nothing behind.
TEST_F(SharedUnicodeStringTest, AnAllocationFaultSweepOverEveryConversion) {
  const std::uint8_t fromHost[] = {0xFF, 0xFE, 0x41, 0x00, 0x00, 0x00};
  const SweepResult sweep = SweepFaults(pdfhost::Resource::Any, [&] {
    SharedUnicodeString native(Wide(u"\uFEFFpath/\u00e9.joboptions"));
    SharedUnicodeString buffer(BufferOf({0xFF, 0xFE, 0x41, 0x00}));
    SharedUnicodeString pos{CPOSUnicodeString(fromHost)};
    native.GetBytes(SharedUnicodeString::kNativeOrder, true, true);
    buffer.ToPOSUnicodeString();
    native.ToUTF8(true, true);
    NativeWideText wide(pos);
  });
  EXPECT_GT(sweep.failures.size(), 5u);
  for (const SweepFailure& failure : sweep.failures) {
    EXPECT_TRUE(failure.what == "bad allocation" ||
                failure.what == "invalid container")
        << failure;
  }
}

}  // namespace
