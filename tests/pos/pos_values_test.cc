// Making each kind of value and reading it back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "binding/errors.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"
#include "pos/pos_unicode_string.h"
#include "support/component_test.h"

namespace {

using namespace KOB_T_NMT;

// Makes POS numbers, strings, Unicode strings and binary data through their wrapper classes and
// compares what the getters give back with the input. The last test instead makes the host refuse
// the new object, so the constructors must throw, and checks that no container is left behind.
class POSValuesTest : public ComponentTest {};

TEST_F(POSValuesTest, NumbersKeepTheirDouble) {
  for (double value : {0.0, -3.0, 1.5, 2147483647.0, 1e300, -0.25}) {
    CPOSNumber number(value);
    EXPECT_EQ(number.Get(), value);
    EXPECT_EQ(HostRefCount(number.Handle()), 1);
  }
}

TEST_F(POSValuesTest, StringsAreCopied) {
  char text[] = "Left";
  CPOSString string(text);
  // Changing the source after construction shows whether the string kept a copy or the caller's
  // pointer.
  text[0] = 'X';
  EXPECT_STREQ(string.Get(), "Left");
  EXPECT_STREQ(CPOSString("").Get(), "");
}

TEST_F(POSValuesTest, UnicodeStringsGiveBigEndianUnitsEndedByZero) {
  const uint8_t withMark[] = {0xFE, 0xFF, 0x00, 0x41, 0x30, 0x42, 0x00, 0x00};
  CPOSUnicodeString string(withMark);
  const uint8_t* units = string.Get();
  ASSERT_NE(units, nullptr);
  // The mark FE FF is gone: eight bytes went in, six come out, for U+0041, U+3042 and the zero
  // unit.
  const uint8_t expected[] = {0x00, 0x41, 0x30, 0x42, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(units, expected, sizeof expected), 0);
}

TEST_F(POSValuesTest, BinDataKeepsTypeNameAndEveryByte) {
  // The zero byte would cut this to one byte if a string length were used; the size must stay 4.
  const char bytes[] = {'a', '\0', ')', 'b'};
  CPOSBinData data("JoboptionsString", bytes, sizeof bytes);
  EXPECT_STREQ(data.GetTypeName(), "JoboptionsString");
  ASSERT_EQ(data.GetSize(), sizeof bytes);
  EXPECT_EQ(std::memcmp(data.GetBinData(), bytes, sizeof bytes), 0);

  CPOSBinData empty("KalderData", nullptr, 0);
  EXPECT_EQ(empty.GetSize(), 0u);
  EXPECT_STREQ(empty.GetTypeName(), "KalderData");
}

TEST_F(POSValuesTest, AValueTheHostWillNotMakeRaisesInvalidContainer) {
  const std::function<void()> makers[] = {
      [] { CPOSNumber(1); },
      [] { CPOSString("x"); },
      [] {
        const uint8_t units[] = {0xFE, 0xFF, 0x00, 0x00};
        CPOSUnicodeString{units};
      },
      [] { CPOSBinData("T", "x", 1); },
  };
  for (std::size_t i = 0; i < std::size(makers); ++i) {
    SCOPED_TRACE(i);
    // Armed again for each maker, so that its own first POS object is the one refused.
    pdfhost::FailNth(pdfhost::Resource::PosObject, 1);
    try {
      makers[i]();
      ADD_FAILURE() << "the maker succeeded";
    } catch (const CKOBError& e) {
      EXPECT_STREQ(e.what(), "invalid container");
    }
    EXPECT_EQ(pdfhost::Live().containers, 0u);
  }
}

}  // namespace
