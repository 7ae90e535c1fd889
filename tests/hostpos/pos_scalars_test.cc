// Numbers, strings, Unicode strings and bindata: what they copy, what they
// give back, and how every kind test and accessor treats null and foreign
// handles.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "hostpos/pos_test.h"

namespace {

using hostpos::Held;

// Makes each scalar kind from caller-owned memory, then reads it back through its accessors to
// show what was copied and where a value ends. Handles usually go straight into a Held; the tests
// about released and unreferenced objects keep the raw handle as well. Later tests pass every kind
// of handle to every procedure and check that new objects start at a reference count of zero.
class PosScalarsTest : public PosTest {};

TEST_F(PosScalarsTest, NumberKeepsEveryDouble) {
  // 5e-324 is the smallest positive double and would turn into 0 if it were rounded or flushed on
  // the way.
  for (double value : {0.0, -0.0, 1.5, -3.0, 1e300, 5e-324,
                       std::numeric_limits<double>::infinity()}) {
    Held number = Hold(api.number.NewPOSNumber(value));
    ASSERT_NE(number.get(), nullptr);
    EXPECT_EQ(api.number.Get(number), value);
    // 0.0 == -0.0 is true, so the value check alone would miss a lost sign.
    EXPECT_EQ(std::signbit(api.number.Get(number)), std::signbit(value));
  }
}

TEST_F(PosScalarsTest, StringIsCopiedAndMayBeEmpty) {
  char text[] = "Bicubic";
  Held string = Hold(api.string.NewPOSString(text));
  // The new text has seven letters like the old one, so it fits the array exactly with its
  // terminator.
  std::strcpy(text, "changed");
  EXPECT_STREQ(api.string.Get(string), "Bicubic");

  Held empty = Hold(api.string.NewPOSString(""));
  ASSERT_NE(empty.get(), nullptr);
  EXPECT_EQ(api.string.IsPOSString(empty), 1);
  EXPECT_STREQ(api.string.Get(empty), "");

  // Null is refused, while the empty text above makes a real object.
  EXPECT_EQ(api.string.NewPOSString(nullptr), nullptr);
}

TEST_F(PosScalarsTest, BinDataCopiesTypeNameAndBytes) {
  std::string type = "JoboptionsString";
  // The explicit length 6 keeps the zero byte and the c after it; without it the string would end
  // at the zero.
  std::string bytes("a\\)b\0c", 6);
  Held bindata =
      Hold(api.bindata.NewPOSBinData(type.c_str(), bytes.data(), bytes.size()));
  // Changing both sources after the call would show through if the object had kept pointers to
  // them.
  type.assign("overwritten");
  bytes.assign("xxxxxx");
  EXPECT_STREQ(api.bindata.GetTypeName(bindata), "JoboptionsString");
  ASSERT_EQ(api.bindata.GetSize(bindata), 6u);
  EXPECT_EQ(std::memcmp(api.bindata.GetBinData(bindata), "a\\)b\0c", 6), 0);
}

// Short texts are kept inside the object, long ones apart; every length
// gives back exactly what was made, also through Clone and IsEqual.
TEST_F(PosScalarsTest, StringsAndBinDataKeepEveryByteAtAnyLength) {
  for (std::size_t length :
       {0, 11, 12, 15, 16, 19, 20, 23, 24, 31, 32, 63, 64, 65, 1000}) {
    SCOPED_TRACE(length);
    std::string text(length, 'x');
    // The letters run from a to z and repeat, so index 27 holds b; a shifted or cut text would not
    // compare equal.
    for (std::size_t i = 0; i < length; ++i) text[i] = 'a' + i % 26;
    Held string = Hold(api.string.NewPOSString(text.c_str()));
    ASSERT_NE(string.get(), nullptr);
    EXPECT_EQ(api.string.Get(string), text);

    std::string bytes = text;
    // Length 11 gets its zero at index 5, so the data can only survive if the size is used rather
    // than a terminator.
    if (length > 2) bytes[length / 2] = '\0';
    // The name grows with the data: length 11 gives T and five letters, length 1000 gives T and
    // 500.
    std::string type = "T" + text.substr(0, length / 2);
    Held bindata = Hold(
        api.bindata.NewPOSBinData(type.c_str(), bytes.data(), bytes.size()));
    ASSERT_NE(bindata.get(), nullptr);
    EXPECT_EQ(api.bindata.GetTypeName(bindata), type);
    ASSERT_EQ(api.bindata.GetSize(bindata), bytes.size());
    EXPECT_EQ(
        std::string(static_cast<const char*>(api.bindata.GetBinData(bindata)),
                    bytes.size()),
        bytes);

    for (POSObject object : {string.get(), bindata.get()}) {
      Held clone = Hold(hostpos::CloneMethod(api, object)(object));
      ASSERT_NE(clone.get(), nullptr);
      EXPECT_EQ(hostpos::IsEqualMethod(api, object)(object, clone), 1);
    }
  }
}

// Type names are kept once for many bindata, up to a number of distinct
// names; beyond it each bindata keeps its own, with the same answers.
TEST_F(PosScalarsTest, BinDataKeepsItsTypeNameAmongManyDistinctOnes) {
  // Keeps all 200 objects alive until the second loop, so every name is read back after the last
  // one was made.
  std::vector<Held> made;
  for (int i = 0; i < 200; ++i) {
    // 100 distinct names, each used twice: objects 50 and 150 are both Type50.
    const std::string type = "Type" + std::to_string(i % 100);
    made.push_back(Hold(api.bindata.NewPOSBinData(type.c_str(), "b", 1)));
    ASSERT_NE(made.back().get(), nullptr);
  }
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(api.bindata.GetTypeName(made[i]),
              "Type" + std::to_string(i % 100));
    // For i = 150 this compares with object 50, a separate object of the same name; below 100 it
    // compares the object with itself.
    EXPECT_EQ(hostpos::IsEqualMethod(api, made[i])(made[i], made[i % 100]), 1);
    // The bytes are the same everywhere, so only the name can make these unequal. At i = 199,
    // Type99 meets Type0.
    EXPECT_EQ(
        hostpos::IsEqualMethod(api, made[i])(made[i], made[(i + 1) % 100]), 0);
  }
}

TEST_F(PosScalarsTest, BinDataOfNoBytesIsValid) {
  Held fromNull = Hold(api.bindata.NewPOSBinData("KalderData", nullptr, 0));
  Held fromBytes = Hold(api.bindata.NewPOSBinData("KalderData", "x", 0));
  for (POSObject bindata : {fromNull.get(), fromBytes.get()}) {
    ASSERT_NE(bindata, nullptr);
    EXPECT_EQ(api.bindata.GetSize(bindata), 0u);
    // Even with no bytes the data pointer is not null, so null from GetBinData does not stand for
    // empty data.
    EXPECT_NE(api.bindata.GetBinData(bindata), nullptr);
  }
  EXPECT_EQ(api.bindata.NewPOSBinData(nullptr, "x", 1), nullptr);
  // Null data is accepted only together with size 0.
  EXPECT_EQ(api.bindata.NewPOSBinData("KalderData", nullptr, 4), nullptr);
}

// Big-endian units of what NewPOSUnicodeString was given.
std::vector<uint8_t> UnicodeUnits(const hostpos::PosApi& api,
                                  POSObject string) {
  // The handle must be a live Unicode string: Get answers null for others, and the loop reads
  // through the pointer unchecked.
  const uint8_t* bytes = api.unicode.Get(string);
  std::vector<uint8_t> units;
  // Stepping by two keeps to unit borders. In 41 00 00 42 the two middle zeros belong to different
  // units and do not end the string.
  for (std::size_t i = 0; bytes[i] != 0 || bytes[i + 1] != 0; i += 2) {
    units.push_back(bytes[i]);
    units.push_back(bytes[i + 1]);
  }
  return units;
}

TEST_F(PosScalarsTest, UnicodeStringMarksGiveBigEndianUnits) {
  struct Case {
    const char* what;
    std::vector<uint8_t> input;  // ends with its zero unit
    std::vector<uint8_t> units;  // big-endian, without the zero unit
  };
  // Only a leading mark is interpreted and dropped. The same two bytes further on are an ordinary
  // unit, and a zero unit ends the input even when more bytes follow.
  const Case cases[] = {
      {"big-endian mark dropped",
       {0xFE, 0xFF, 0x00, 0x41, 0x30, 0x42, 0, 0},
       {0x00, 0x41, 0x30, 0x42}},
      {"little-endian mark swapped",
       {0xFF, 0xFE, 0x41, 0x00, 0x42, 0x30, 0, 0},
       {0x00, 0x41, 0x30, 0x42}},
      {"no mark is big-endian",
       {0x00, 0x41, 0x30, 0x42, 0, 0},
       {0x00, 0x41, 0x30, 0x42}},
      {"only a mark is empty", {0xFE, 0xFF, 0, 0}, {}},
      {"empty", {0, 0}, {}},
      {"ends at the first zero unit",
       {0x00, 0x41, 0, 0, 0x00, 0x42, 0, 0},
       {0x00, 0x41}},
      {"zero bytes inside units are kept",
       {0x41, 0x00, 0x00, 0x42, 0, 0},
       {0x41, 0x00, 0x00, 0x42}},
      {"a second mark is a character",
       {0xFE, 0xFF, 0xFE, 0xFF, 0, 0},
       {0xFE, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Held string = Hold(api.unicode.NewPOSUnicodeString(c.input.data()));
    ASSERT_NE(string.get(), nullptr);
    EXPECT_EQ(UnicodeUnits(api, string), c.units);
    const uint8_t* bytes = api.unicode.Get(string);
    // Get must end its answer with a full zero unit, two bytes, directly after the last unit.
    EXPECT_EQ(bytes[c.units.size()], 0);
    EXPECT_EQ(bytes[c.units.size() + 1], 0);
  }
  EXPECT_EQ(api.unicode.NewPOSUnicodeString(nullptr), nullptr);
}

// Every kind test and accessor, given a handle of every other kind, a
// released handle and null, answers 0 or null and changes nothing.
TEST_F(PosScalarsTest, KindTestsAndAccessorsRefuseOtherKinds) {
  Held number = Hold(api.number.NewPOSNumber(7));
  Held string = Hold(api.string.NewPOSString("7"));
  const uint8_t units[] = {0x00, 0x37, 0, 0};
  Held unicode = Hold(api.unicode.NewPOSUnicodeString(units));
  Held bindata = Hold(api.bindata.NewPOSBinData("T", "7", 1));
  Held array = Hold(api.array.NewPOSArray());
  Held dict = Hold(api.dict.NewPOSDict());
  Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
  KOBStream stream = pdfhost::NewMemoryStream("7");
  POSObject released = api.number.NewPOSNumber(1);
  Hold(released);  // taken and given back at once: the handle is dead

  struct Handle {
    const char* what;
    KOBContainer handle;
  };
  // The last row is the address of a local variable: readable memory that was never a container,
  // so a check for null alone would not reject it.
  const Handle handles[] = {
      {"null", nullptr},
      {"released", released},
      {"number", number},
      {"string", string},
      {"unicode", unicode},
      {"bindata", bindata},
      {"array", array},
      {"dict", dict},
      {"iterator", iterator},
      {"stream", stream},
      {"not a container", reinterpret_cast<KOBContainer>(&stream)},
  };
  for (const Handle& h : handles) {
    SCOPED_TRACE(h.what);
    std::string kind = h.what;
    // The bool converts to 1 or 0, so a kind test must answer exactly 1 for its own kind, not just
    // something nonzero.
    EXPECT_EQ(api.number.IsPOSNumber(h.handle), kind == "number");
    EXPECT_EQ(api.string.IsPOSString(h.handle), kind == "string");
    EXPECT_EQ(api.unicode.IsPOSUnicodeString(h.handle), kind == "unicode");
    EXPECT_EQ(api.bindata.IsPOSBinData(h.handle), kind == "bindata");
    EXPECT_EQ(api.array.IsPOSArray(h.handle), kind == "array");
    EXPECT_EQ(api.dict.IsPOSDict(h.handle), kind == "dict");
    // The matching kind is left out because its accessor gives a real value, here 7.
    if (kind != "number") {
      EXPECT_EQ(api.number.Get(h.handle), 0.0);
    }
    if (kind != "string") {
      EXPECT_EQ(api.string.Get(h.handle), nullptr);
    }
    if (kind != "unicode") {
      EXPECT_EQ(api.unicode.Get(h.handle), nullptr);
    }
    if (kind != "bindata") {
      EXPECT_EQ(api.bindata.GetTypeName(h.handle), nullptr);
      EXPECT_EQ(api.bindata.GetBinData(h.handle), nullptr);
      EXPECT_EQ(api.bindata.GetSize(h.handle), 0u);
    }
  }
  // The number still reads 7 after all the refused calls.
  EXPECT_EQ(api.number.Get(number), 7.0);
  api.container.Release(stream);
}

TEST_F(PosScalarsTest, NewObjectsComeWithoutAReference) {
  POSObject number = api.number.NewPOSNumber(1);
  // The maker's result belongs to nobody yet; without a holder it would stay alive until the host
  // is reset.
  EXPECT_EQ(hostpos::RefCount(api, number), 0);
  EXPECT_EQ(pdfhost::Live().containersByType["POSNumber"], 1u);
  // Nobody took a reference: the host reports the object as a leak.
  EXPECT_NE(pdfhost::LeakReport().find("POSNumber 1"), std::string::npos);
  {
    // Takes the first reference, from 0 to 1. Leaving the block drops it to 0, which frees the
    // object.
    Held held = Hold(number);
    EXPECT_EQ(hostpos::RefCount(api, number), 1);
  }
  EXPECT_EQ(pdfhost::Live().containers, 0u);
}

}  // namespace
