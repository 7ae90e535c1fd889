// DebugDump and its siblings write a readable dump to standard error and
// stay safe on any handle, also on a dictionary that holds itself.
#include <string>

#include "hostpos/pos_test.h"

namespace {

using hostpos::Held;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Captures standard error around the dump procedures and compares the text written for numbers,
// nested values, null and foreign handles. Dictionaries are spread over indented lines and arrays
// stay on one line. A dictionary met again inside itself is written as a mark, which keeps the
// dump finite.
class PosDumpTest : public PosTest {
 protected:
  // Capturing must start before the dump and end after it; captures cannot be nested, so do not
  // call this while another is open.
  std::string Dump(POSObject object) {
    CaptureStderr();
    api.statics.DebugDump(object);
    return GetCapturedStderr();
  }
};

TEST_F(PosDumpTest, WritesEveryKindReadably) {
  Held dict = Hold(api.statics.CreateFromText(
      "<Level 1.5 Name (Left) List [1 (a)] Inner <k 2> () 0>", nullptr));
  // Big-endian units 0x0041 and 0x3042, then the two zero bytes that end the string.
  const uint8_t units[] = {0x00, 0x41, 0x30, 0x42, 0, 0};
  hostpos::Key unicode(api, "Unicode");
  hostpos::Key bindata(api, "Bin");
  api.dict.Put(dict, unicode, api.unicode.NewPOSUnicodeString(units));
  api.dict.Put(dict, bindata, api.bindata.NewPOSBinData("T", "\x01\xAB", 2));
  EXPECT_EQ(Dump(dict),
            "<\n"
            "  Level 1.5\n"
            "  Name (Left)\n"
            "  List [1 (a)]\n"
            "  Inner <\n"
            "    k 2\n"
            "  >\n"
            "  () 0\n"
            "  Unicode unicode(0041 3042)\n"
            "  Bin bindata(T, 2 bytes: 01 AB)\n"
            ">\n");
}

TEST_F(PosDumpTest, HeaderAndRewindVariants) {
  Held number = Hold(api.number.NewPOSNumber(-2));
  CaptureStderr();
  api.statics.DebugDumpWithHeader(number, "settings:");
  // A null header writes no line of its own.
  api.statics.DebugDumpWithHeader(number, nullptr);
  api.statics.DebugDumpRewind(number);
  EXPECT_EQ(GetCapturedStderr(), "settings:\n-2\n-2\n-2\n");
}

TEST_F(PosDumpTest, NullForeignAndSelfHoldingObjectsAreSafe) {
  EXPECT_EQ(Dump(nullptr), "<null>\n");
  KOBStream stream = pdfhost::NewMemoryStream();
  EXPECT_EQ(Dump(stream), "<not a POS value>\n");
  api.container.Release(stream);

  Held dict = Hold(api.dict.NewPOSDict());
  hostpos::Key self(api, "Self");
  hostpos::Key again(api, "Again");
  api.dict.Put(dict, self, dict);
  api.dict.Put(dict, again, dict);
  EXPECT_EQ(Dump(dict), "<\n  Self <cycle>\n  Again <cycle>\n>\n");
  // Each entry holds a reference to its own dictionary, so both must be removed before it can be
  // freed.
  api.dict.Remove(dict, self);
  api.dict.Remove(dict, again);
}

TEST_F(PosDumpTest, LongBinDataIsCut) {
  std::string bytes(40, 'A');
  Held bindata =
      Hold(api.bindata.NewPOSBinData("KalderData", bytes.data(), bytes.size()));
  std::string dump = Dump(bindata);
  // 'A' is byte 0x41. The full size of 40 is still written; only the start and end are compared,
  // so the exact cut is left open.
  EXPECT_TRUE(dump.starts_with("bindata(KalderData, 40 bytes: 41 41"));
  EXPECT_TRUE(dump.ends_with(" 41 ...)\n"));
}

}  // namespace
