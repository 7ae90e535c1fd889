// POS dictionaries: insertion order, replacing in place, removing, the
// references kept to keys and values, and what they refuse.
#include <string>
#include <vector>

#include "hostpos/pos_test.h"

namespace {

using hostpos::Held;
using hostpos::Key;
using hostpos::RefCount;

// Checks POS dictionaries on one that the fixture makes for each test. The helpers make a key atom
// for a single call and delete it afterwards, so entries last only because the dictionary keeps
// its own reference to the key. Most tests then compare the text that Entries() builds by walking
// an iterator, which shows content and order at once. Live counts of containers and atoms show
// that replaced or removed entries were let go.
class PosDictTest : public PosTest {
 protected:
  Held dict = Hold(api.dict.NewPOSDict());

  // Gives the dictionary back before the leak check.
  void TearDown() override {
    // The member would otherwise outlive TearDown and still be counted in the base class check.
    dict = Held();
    PosTest::TearDown();
  }

  // Puts a string under `key`, deleting the key atom right after the call,
  // as the component does.
  void PutText(const std::string& key, const char* text) {
    Key atom(api, key);
    ASSERT_EQ(api.dict.Put(dict, atom, api.string.NewPOSString(text)), 1);
  }

  bool RemoveKey(const std::string& key) {
    Key atom(api, key);
    return api.dict.Remove(dict, atom) != 0;
  }

  // Null when the key is missing. The text belongs to the stored value, so use it before that
  // entry is replaced or removed.
  const char* TextAt(const std::string& key) {
    Key atom(api, key);
    return api.string.Get(api.dict.Get(dict, atom));
  }

  // "key=value" of every entry, in iteration order.
  std::string Entries() {
    std::string entries;
    // The iterator keeps a reference to the dictionary; the holder gives it back on return, so
    // later counts are not disturbed.
    Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
    for (api.iterator.Begin(iterator); !api.iterator.IsDone(iterator);
         api.iterator.Next(iterator)) {
      std::string key = api.iterator.CurKey(iterator);
      if (!entries.empty()) entries += ' ';
      // Needs a string under every key, because adding a null text to a std::string is undefined.
      entries += key + "=" + TextAt(key);
    }
    return entries;
  }
};

TEST_F(PosDictTest, KeepsInsertionOrderAndReplacesInPlace) {
  PutText("Zeta", "1");
  PutText("Alpha", "2");
  PutText("Mid", "3");
  EXPECT_EQ(Entries(), "Zeta=1 Alpha=2 Mid=3");
  PutText("Alpha", "4");
  EXPECT_EQ(Entries(), "Zeta=1 Alpha=4 Mid=3");
  // Three strings for three keys: the replaced "2" is gone.
  EXPECT_EQ(pdfhost::Live().containersByType["POSString"], 3u);
}

TEST_F(PosDictTest, RemoveKeepsTheOrderOfTheRestAndPutAddsAtTheEnd) {
  for (const char* key : {"a", "b", "c", "d"}) PutText(key, key);
  EXPECT_TRUE(RemoveKey("b"));
  EXPECT_FALSE(RemoveKey("b"));
  EXPECT_EQ(Entries(), "a=a c=c d=d");
  // A removed key does not get its old place back.
  PutText("b", "again");
  EXPECT_EQ(Entries(), "a=a c=c d=d b=again");
  EXPECT_FALSE(RemoveKey("missing"));
}

TEST_F(PosDictTest, ManyKeysStayFoundThroughRemovalsAndRefills) {
  // Enough keys to grow the index several times and to close up holes.
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) keys.push_back("Key" + std::to_string(i));
  for (const std::string& key : keys) PutText(key, key.c_str());
  // Multiples of 3 stay: 100 keys are kept and 200 removed.
  auto removed = [](int i) { return i % 3 != 0; };
  for (int i = 0; i < 300; ++i) {
    if (removed(i)) {
      ASSERT_TRUE(RemoveKey(keys[i]));
    }
  }
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(keys[i]);
    const char* text = TextAt(keys[i]);
    if (removed(i)) {
      EXPECT_EQ(text, nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text, keys[i]);
    }
  }
  for (int i = 0; i < 300; ++i) {
    if (removed(i)) PutText(keys[i], "back");
  }
  // Kept keys come first in their first order, then the refilled ones in the order they were put
  // back.
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    if (!removed(i)) expected += keys[i] + "=" + keys[i] + " ";
  }
  for (int i = 0; i < 300; ++i) {
    if (removed(i)) expected += keys[i] + "=back ";
  }
  // Entries() has no space at the end.
  expected.pop_back();
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(pdfhost::Live().containersByType["POSString"], 300u);
}

// A dictionary past its first few entries finds keys through its index:
// a key put again replaces its value in place, wherever the last look-up
// stood, and a key atom that is not alive changes nothing.
TEST_F(PosDictTest, ALargeDictionaryReplacesInPlaceAndRefusesDeadKeys) {
  std::string expected;
  for (int i = 0; i < 20; ++i) {
    std::string key = "K" + std::to_string(i);
    PutText(key, "old");
    // i % 7 == 3 picks 3, 10 and 17, the keys that are set to "new" below.
    expected += (i == 0 ? "" : " ") + key + (i % 7 == 3 ? "=new" : "=old");
  }
  // The order jumps back and forth and repeats 10, so no put can rely on following the one before
  // it. Key 4 stays "old".
  for (int i : {17, 3, 10, 4, 10}) PutText("K" + std::to_string(i), "old");
  for (int i : {3, 10, 17}) PutText("K" + std::to_string(i), "new");

  KOBStringAtom dead = api.atoms.NewStringAtom("Gone");
  api.atoms.DeleteStringAtom(dead);
  Held number = Hold(api.number.NewPOSNumber(1));
  EXPECT_EQ(api.dict.Put(dict, dead, number), 0);
  EXPECT_EQ(RefCount(api, number), 1);
  // Using the deleted atom is recorded as exactly one misuse.
  EXPECT_EQ(pdfhost::Misuses().size(), 1u);
  pdfhost::ClearMisuses();
  // Lands at the end as a new entry, so the refused put left nothing under this name.
  PutText("Gone", "back");

  EXPECT_EQ(Entries(), expected + " Gone=back");
  EXPECT_EQ(pdfhost::Live().containersByType["POSString"], 21u);
}

TEST_F(PosDictTest, KeepsItsOwnReferenceToKeysAndValues) {
  POSObject value = api.number.NewPOSNumber(1);
  {
    Key key(api, "Resolution");
    ASSERT_EQ(api.dict.Put(dict, key, value), 1);
  }
  // The component's key atom is gone; the dictionary keeps its own.
  EXPECT_EQ(pdfhost::Live().atoms, 1u);
  EXPECT_EQ(RefCount(api, value), 1);
  {
    Key key(api, "Resolution");
    EXPECT_EQ(api.dict.Get(dict, key), value);
    EXPECT_EQ(RefCount(api, value), 1);  // Get lends the value
  }
  // Dropping the dictionary frees its key atom and the value, so `value` must not be used after
  // this.
  dict = Held();
  EXPECT_EQ(pdfhost::Live().atoms, 0u);
  EXPECT_EQ(pdfhost::Live().containers, 0u);
}

TEST_F(PosDictTest, TheSameValueMayBePutBackUnderItsKey) {
  Key key(api, "KalderData");
  POSObject value = api.bindata.NewPOSBinData("KalderData", "tail", 4);
  ASSERT_EQ(api.dict.Put(dict, key, value), 1);
  // Put back while the dictionary holds the only reference.
  EXPECT_EQ(api.dict.Put(dict, key, value), 1);
  // The new reference replaced the old one. Letting go first would have destroyed the value in
  // between.
  EXPECT_EQ(RefCount(api, value), 1);
  EXPECT_EQ(api.bindata.GetSize(api.dict.Get(dict, key)), 4u);

  // Remove, then Put back, as a writer does around its work.
  Held mine = Hold(value);
  // `mine` keeps the value alive while it is outside the dictionary; without it, Remove would drop
  // the last reference and the next Put would get a dead handle.
  EXPECT_EQ(api.dict.Remove(dict, key), 1);
  EXPECT_EQ(RefCount(api, value), 1);
  EXPECT_EQ(api.dict.Put(dict, key, value), 1);
  EXPECT_EQ(RefCount(api, value), 2);
}

TEST_F(PosDictTest, TheEmptyKeyIsAKey) {
  PutText("", "empty");
  PutText("x", "x");
  EXPECT_STREQ(TextAt(""), "empty");
  EXPECT_EQ(Entries(), "=empty x=x");
}

TEST_F(PosDictTest, RefusesNullAndNonValuesAndNullKeys) {
  Key key(api, "k");
  Held other = Hold(api.dict.NewPOSDict());
  Held iterator = Hold(api.iterator.NewPOSDictIterator(other));
  KOBStream stream = pdfhost::NewMemoryStream();
  for (KOBContainer refused :
       {static_cast<KOBContainer>(nullptr), iterator.get(), stream}) {
    // The key is alive and valid, so only the value can be the cause of refusal.
    EXPECT_EQ(api.dict.Put(dict, key, refused), 0);
  }
  Held number = Hold(api.number.NewPOSNumber(1));
  EXPECT_EQ(api.dict.Put(dict, nullptr, number), 0);
  EXPECT_EQ(api.dict.Get(dict, nullptr), nullptr);
  EXPECT_EQ(api.dict.Remove(dict, nullptr), 0);
  EXPECT_EQ(Entries(), "");
  EXPECT_EQ(RefCount(api, number), 1);
  api.container.Release(stream);
}

TEST_F(PosDictTest, ProceduresOnOtherKindsDoNothing) {
  Key key(api, "k");
  Held array = Hold(api.array.NewPOSArray());
  Held number = Hold(api.number.NewPOSNumber(1));
  for (POSObject notDict : {static_cast<POSObject>(nullptr), array.get()}) {
    EXPECT_EQ(api.dict.Put(notDict, key, number), 0);
    EXPECT_EQ(api.dict.Get(notDict, key), nullptr);
    EXPECT_EQ(api.dict.Remove(notDict, key), 0);
    EXPECT_EQ(api.dict.DeepGet(notDict, "k"), nullptr);
    EXPECT_EQ(api.iterator.NewPOSDictIterator(notDict), nullptr);
  }
  EXPECT_EQ(RefCount(api, number), 1);
  // The one atom is the test's own key: refused puts keep no reference to it.
  EXPECT_EQ(pdfhost::Live().atoms, 1u);
}

TEST_F(PosDictTest, DeepGetFollowsSlashSeparatedKeys) {
  const char* message = nullptr;
  // The assignment lets go of the fixture's empty dictionary; TearDown later releases this one.
  dict = Hold(
      api.statics.CreateFromText("<A <B <C 1 () 2>> D 3 E [1]>", &message));
  ASSERT_NE(dict.get(), nullptr) << message;
  struct Case {
    const char* path;
    double number;  // 0: no number found
  };
  // Each slash ends one key, and an empty part is a real key: "A/B/" finds the 2 under the empty
  // key inside B, while "/A" fails because the top level has no empty key. "E/0" finds nothing, as
  // arrays are not indexed by path.
  const Case cases[] = {
      {"A/B/C", 1}, {"D", 3},   {"A/B/", 2}, {"A/B/X", 0},
      {"A/X/C", 0}, {"D/C", 0}, {"E/0", 0},  {"", 0},
      {"/A", 0},    {"A", 0},   {"A//B", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    POSObject found = api.dict.DeepGet(dict, c.path);
    // A missing object and one that is no number both read as 0, so "A", which is a dictionary,
    // also gives 0.
    EXPECT_EQ(api.number.Get(found), c.number);
  }
  EXPECT_EQ(api.dict.IsPOSDict(api.dict.DeepGet(dict, "A/B")), 1);
  EXPECT_EQ(api.dict.DeepGet(dict, nullptr), nullptr);
}

}  // namespace
