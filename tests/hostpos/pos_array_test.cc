// POS arrays: order, the references they keep, and what they refuse.
#include <cstdint>
#include <string>

#include "hostpos/pos_test.h"

namespace {

using hostpos::Held;
using hostpos::RefCount;

// Checks POS arrays through the host's procedures, on an array that the fixture makes anew for
// each test. New POS objects start without a reference, so an appended object belongs to the array
// alone unless the test holds it too, and the expected counts rest on that. Tests change the array
// by index, then compare the joined texts or count live containers to see what was let go.
class PosArrayTest : public PosTest {
 protected:
  Held array = Hold(api.array.NewPOSArray());

  // Gives the array back before the leak check.
  void TearDown() override {
    // Members are destroyed only after TearDown has returned, so the array would still be alive in
    // the base class check without this line.
    array = Held();
    PosTest::TearDown();
  }

  std::string Texts() {
    std::string texts;
    for (int32_t i = 0; i < api.array.Count(array); ++i) {
      // Works for arrays of strings only, since adding a null text to a std::string is undefined.
      texts += api.string.Get(api.array.GetAt(array, i));
    }
    return texts;
  }

  void AppendText(const char* text) {
    // A failing ASSERT_EQ leaves just this helper; the calling test runs on.
    ASSERT_EQ(api.array.Append(array, api.string.NewPOSString(text)), 1);
  }
};

TEST_F(PosArrayTest, KeepsElementsInOrderAndAReferenceToEach) {
  POSObject number = api.number.NewPOSNumber(2);
  EXPECT_EQ(api.array.Append(array, number), 1);
  EXPECT_EQ(RefCount(api, number), 1);
  Held mine = Hold(number);
  EXPECT_EQ(api.array.Append(array, number), 1);  // the same object twice
  // Two references come from the two slots and one from `mine`.
  EXPECT_EQ(RefCount(api, number), 3);
  EXPECT_EQ(api.array.Count(array), 2);
  EXPECT_EQ(api.array.GetAt(array, 0), number);
  EXPECT_EQ(api.array.GetAt(array, 1), number);
  // GetAt lends the element: it takes no reference for the caller.
  EXPECT_EQ(RefCount(api, number), 3);
}

TEST_F(PosArrayTest, IndexesOutsideTheArrayAnswerNothing) {
  AppendText("a");
  // With one element only index 0 is valid; the extreme values would expose overflow in the range
  // check.
  for (int32_t index : {-1, 1, 2, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(api.array.GetAt(array, index), nullptr);
    EXPECT_EQ(api.array.Remove(array, index), 0);
    // The value passed is the live "a", so the index alone can be the reason for refusal.
    EXPECT_EQ(api.array.SetAt(array, index, api.array.GetAt(array, 0)), 0);
  }
  EXPECT_EQ(Texts(), "a");
}

TEST_F(PosArrayTest, RemoveKeepsTheOrderOfTheRest) {
  for (const char* text : {"a", "b", "c", "d"}) AppendText(text);
  EXPECT_EQ(api.array.Remove(array, 1), 1);
  EXPECT_EQ(Texts(), "acd");
  // Index 2 is now "d", because "c" moved down to 1.
  EXPECT_EQ(api.array.Remove(array, 2), 1);
  EXPECT_EQ(Texts(), "ac");
  EXPECT_EQ(api.array.Remove(array, 0), 1);
  EXPECT_EQ(api.array.Remove(array, 0), 1);
  EXPECT_EQ(api.array.Count(array), 0);
  // The one container left is the array itself.
  EXPECT_EQ(pdfhost::Live().containers, 1u);  // removed elements are gone
}

TEST_F(PosArrayTest, SetAtReplacesAndMayPutBackTheSameObject) {
  AppendText("a");
  AppendText("b");
  POSObject first = api.array.GetAt(array, 0);
  // The array has the only reference here: dropping the old element before taking the new one
  // would destroy the object being stored.
  EXPECT_EQ(api.array.SetAt(array, 0, first), 1);
  EXPECT_EQ(RefCount(api, first), 1);
  EXPECT_EQ(api.array.SetAt(array, 1, api.string.NewPOSString("c")), 1);
  EXPECT_EQ(Texts(), "ac");
  EXPECT_EQ(pdfhost::Live().containersByType["POSString"], 2u);
}

TEST_F(PosArrayTest, RefusesNullAndNonValues) {
  Held dict = Hold(api.dict.NewPOSDict());
  Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
  KOBStream stream = pdfhost::NewMemoryStream();
  for (KOBContainer refused :
       {static_cast<KOBContainer>(nullptr), iterator.get(), stream}) {
    EXPECT_EQ(api.array.Append(array, refused), 0);
  }
  AppendText("a");
  EXPECT_EQ(api.array.SetAt(array, 0, nullptr), 0);
  EXPECT_EQ(api.array.SetAt(array, 0, stream), 0);
  EXPECT_EQ(Texts(), "a");
  // Refused calls leave the count alone. Unlike POS objects, the stream starts with a reference,
  // so it is released by hand.
  EXPECT_EQ(RefCount(api, stream), 1);
  api.container.Release(stream);
}

TEST_F(PosArrayTest, ProceduresOnOtherKindsDoNothing) {
  Held number = Hold(api.number.NewPOSNumber(1));
  for (POSObject notArray : {static_cast<POSObject>(nullptr), number.get()}) {
    EXPECT_EQ(api.array.Count(notArray), 0);
    EXPECT_EQ(api.array.GetAt(notArray, 0), nullptr);
    EXPECT_EQ(api.array.Append(notArray, number), 0);
    EXPECT_EQ(api.array.SetAt(notArray, 0, number), 0);
    EXPECT_EQ(api.array.Remove(notArray, 0), 0);
  }
  EXPECT_EQ(RefCount(api, number), 1);
}

TEST_F(PosArrayTest, ReleasingTheArrayReleasesItsElements) {
  POSObject inner = api.array.NewPOSArray();
  ASSERT_EQ(api.array.Append(array, inner), 1);
  ASSERT_EQ(api.array.Append(inner, api.number.NewPOSNumber(1)), 1);
  Held kept = Hold(api.string.NewPOSString("kept"));
  ASSERT_EQ(api.array.Append(inner, kept), 1);
  array = Held();
  // The outer array lets go of `inner`, which lets go of its number; only `kept` survives, through
  // the test's own reference.
  EXPECT_EQ(pdfhost::Live().containers, 1u);
  EXPECT_EQ(RefCount(api, kept), 1);
}

}  // namespace
