// Reset frees whatever POS objects are left, in any order, without a misuse:
// dictionaries that hold themselves, iterators over them, unowned objects.
#include "hostpos/pos_test.h"

namespace {

class PosResetTest : public PosTest {};

TEST_F(PosResetTest, FreesLeftoverObjectsInAnyOrder) {
  const char* text = "<a [1 (x) <b 2>] c <d [3]>>";
  POSObject dict = api.statics.CreateFromText(text, nullptr);
  ASSERT_EQ(api.container.AddRef(dict), dict);
  KOBStringAtom self = api.atoms.NewStringAtom("Self");
  api.dict.Put(dict, self, dict);
  POSDictIterator iterator = api.iterator.NewPOSDictIterator(dict);
  api.container.AddRef(iterator);
  api.iterator.Next(iterator);
  api.statics.CreateFromText("[unowned <e 4>]", nullptr);
  EXPECT_GT(pdfhost::Live().containers, 10u);

  pdfhost::Reset();
  EXPECT_EQ(pdfhost::LeakReport(), "");
  EXPECT_EQ(pdfhost::Live().containers, 0u);

  // The POS services work afresh after the reset.
  api = hostpos::LookUpPosApi();
  hostpos::Held again = Hold(api.statics.CreateFromText(text, nullptr));
  EXPECT_EQ(hostpos::Describe(api, again), "<a [1 'x' <b 2>] c <d [3]>>");
}

}  // namespace
