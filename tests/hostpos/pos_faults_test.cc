// Fault injection of Resource::PosObject: every POS object the host makes,
// also inside Clone and CreateFromText, can be refused, and a refused
// operation leaves nothing behind.
#include <cstdint>
#include <functional>
#include <string>

#include "hostpos/pos_test.h"

namespace {

using hostpos::Held;
using pdfhost::Resource;

class PosFaultsTest : public PosTest {
 protected:
  // Runs `make` once to count the POS objects it makes, then once more with
  // each of them failing in turn; every failing run must answer null and
  // leave no container alive.
  void Sweep(const std::function<POSObject()>& make) {
    std::uint64_t before = pdfhost::AllocationCount(Resource::PosObject);
    {
      Held made = Hold(make());
      ASSERT_NE(made.get(), nullptr);
    }
    std::uint64_t count =
        pdfhost::AllocationCount(Resource::PosObject) - before;
    ASSERT_GT(count, 0u);
    std::size_t liveBefore = pdfhost::Live().containers;
    for (std::uint64_t n = 1; n <= count; ++n) {
      SCOPED_TRACE("failing allocation " + std::to_string(n));
      pdfhost::FailNth(Resource::PosObject, n);
      EXPECT_EQ(make(), nullptr);
      EXPECT_EQ(pdfhost::Live().containers, liveBefore);
      pdfhost::FailNth(Resource::PosObject, 0);
    }
  }
};

TEST_F(PosFaultsTest, EveryMakerCanBeRefused) {
  const uint8_t units[] = {0x00, 0x41, 0, 0};
  Held dict = Hold(api.dict.NewPOSDict());
  const std::function<POSObject()> makers[] = {
      [&] { return api.number.NewPOSNumber(1); },
      [&] { return api.string.NewPOSString("x"); },
      [&] { return api.unicode.NewPOSUnicodeString(units); },
      [&] { return api.bindata.NewPOSBinData("T", "x", 1); },
      [&] { return api.array.NewPOSArray(); },
      [&] { return api.dict.NewPOSDict(); },
      [&] { return api.iterator.NewPOSDictIterator(dict); },
  };
  for (const auto& make : makers) {
    pdfhost::FailNth(Resource::PosObject, 1);
    EXPECT_EQ(make(), nullptr);
    Held made = Hold(make());  // the fault was used up
    EXPECT_NE(made.get(), nullptr);
  }
  EXPECT_EQ(hostpos::RefCount(api, dict), 1);
}

TEST_F(PosFaultsTest, CreateFromTextFailsCleanlyAtEveryObject) {
  Sweep([&] {
    return api.statics.CreateFromText("<a 1 b [x (y) <c 2>] d <> e [] a 3>",
                                      nullptr);
  });
  // The message names the place of the object that could not be made.
  struct Case {
    const char* text;
    std::uint64_t failing;
    const char* message;
  };
  const Case cases[] = {
      {"<a [1 2]>", 1, "out of memory at offset 0"},
      {"<a [1 2]>", 2, "out of memory at offset 3"},
      {"<a [1 2]>", 3, "out of memory at offset 4"},
      {"<a (x y)>", 2, "out of memory at offset 3"},
      {"word", 1, "out of memory at offset 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const char* message = nullptr;
    pdfhost::FailNth(Resource::PosObject, c.failing);
    EXPECT_EQ(api.statics.CreateFromText(c.text, &message), nullptr);
    EXPECT_STREQ(message, c.message);
    pdfhost::FailNth(Resource::PosObject, 0);
  }
}

TEST_F(PosFaultsTest, CloneFailsCleanlyAtEveryObject) {
  Held original = Hold(
      api.statics.CreateFromText("<a 1 b [x (y) <c 2>] d <> e []>", nullptr));
  const uint8_t units[] = {0x00, 0x41, 0, 0};
  hostpos::Key key(api, "u");
  ASSERT_EQ(api.dict.Put(original, key, api.unicode.NewPOSUnicodeString(units)),
            1);
  POSObjectCloneProc clone = hostpos::CloneMethod(api, original);
  Sweep([&] { return clone(original); });
}

}  // namespace
