// Dictionary iterators: order, restarting, the reference to their
// dictionary, and safety while the dictionary changes under them.
#include <string>

#include "hostpos/pos_test.h"

namespace {

using hostpos::Held;
using hostpos::Key;
using hostpos::RefCount;

class PosDictIteratorTest : public PosTest {
 protected:
  Held dict = Hold(api.dict.NewPOSDict());

  // Gives the dictionary back before the leak check.
  void TearDown() override {
    dict = Held();
    PosTest::TearDown();
  }

  void Put(const std::string& key) {
    Key atom(api, key);
    ASSERT_EQ(api.dict.Put(dict, atom, api.number.NewPOSNumber(1)), 1);
  }

  void Remove(const std::string& key) {
    Key atom(api, key);
    ASSERT_EQ(api.dict.Remove(dict, atom), 1);
  }

  void PutKeys(int count) {
    for (int i = 0; i < count; ++i) Put("k" + std::to_string(i));
  }

  // The keys from where the iterator stands to its end, advancing it.
  std::string Rest(POSDictIterator iterator) {
    std::string keys;
    for (; !api.iterator.IsDone(iterator); api.iterator.Next(iterator)) {
      if (!keys.empty()) keys += ' ';
      keys += api.iterator.CurKey(iterator);
    }
    return keys;
  }
};

TEST_F(PosDictIteratorTest, VisitsEveryEntryOnceInOrder) {
  for (const char* key : {"b", "a", "c"}) Put(key);
  Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
  // A new iterator stands at the first entry already.
  EXPECT_EQ(Rest(iterator), "b a c");
  EXPECT_EQ(api.iterator.IsDone(iterator), 1);
  EXPECT_EQ(api.iterator.CurKey(iterator), nullptr);
  api.iterator.Next(iterator);  // past the end: nothing happens
  EXPECT_EQ(api.iterator.IsDone(iterator), 1);
  api.iterator.Begin(iterator);
  EXPECT_EQ(Rest(iterator), "b a c");
}

TEST_F(PosDictIteratorTest, AnEmptyDictionaryIsDoneAtOnce) {
  Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
  api.iterator.Begin(iterator);
  EXPECT_EQ(api.iterator.IsDone(iterator), 1);
}

TEST_F(PosDictIteratorTest, HoldsAReferenceToItsDictionary) {
  Put("k");
  POSDictIterator iterator = api.iterator.NewPOSDictIterator(dict);
  EXPECT_EQ(RefCount(api, dict), 2);
  Held heldIterator = Hold(iterator);
  POSObject handle = dict;
  dict = Held();
  // The iterator keeps the dictionary alive and can still walk it.
  EXPECT_EQ(RefCount(api, handle), 1);
  EXPECT_EQ(Rest(iterator), "k");
  heldIterator = Held();
  EXPECT_EQ(pdfhost::Live().containers, 0u);
}

TEST_F(PosDictIteratorTest, RemovingTheCurrentEntryThenBeginStartsOver) {
  for (const char* key : {"a", "b", "c"}) Put(key);
  Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
  api.iterator.Next(iterator);
  EXPECT_STREQ(api.iterator.CurKey(iterator), "b");
  Remove("b");
  api.iterator.Begin(iterator);
  EXPECT_EQ(Rest(iterator), "a c");
}

TEST_F(PosDictIteratorTest, RemovalsUnderTheIteratorAreSkipped) {
  for (const char* key : {"a", "b", "c", "d"}) Put(key);
  Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
  EXPECT_STREQ(api.iterator.CurKey(iterator), "a");
  Remove("a");  // the current entry
  Remove("c");  // one ahead
  EXPECT_EQ(Rest(iterator), "b d");
}

TEST_F(PosDictIteratorTest, EntriesPutAfterBeginAreNotVisited) {
  for (const char* key : {"a", "b"}) Put(key);
  Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
  Put("late");
  Put("a");  // replacing keeps the entry where it is
  EXPECT_EQ(Rest(iterator), "a b");
  api.iterator.Begin(iterator);
  EXPECT_EQ(Rest(iterator), "a b late");
}

TEST_F(PosDictIteratorTest, EndsEarlyWhenTheDictionaryClosesItsHoles) {
  PutKeys(40);
  Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
  api.iterator.Next(iterator);
  // Removing most entries makes the dictionary close up its holes, which
  // moves the positions: the iterator ends instead of reading a wrong one.
  for (int i = 0; i < 30; ++i) Remove("k" + std::to_string(i));
  // Whatever it still visits is present, and visited once.
  std::string rest = Rest(iterator) + ' ';
  for (int i = 0; i < 40; ++i) {
    std::string key = "k" + std::to_string(i) + ' ';
    std::size_t found = rest.find(key);
    if (i < 30) {
      EXPECT_EQ(found, std::string::npos) << key;
    }
    if (found != std::string::npos) {
      EXPECT_EQ(rest.find(key, found + 1), std::string::npos) << key;
    }
  }
  api.iterator.Begin(iterator);
  EXPECT_EQ(Rest(iterator), "k30 k31 k32 k33 k34 k35 k36 k37 k38 k39");
}

TEST_F(PosDictIteratorTest, RemovingEveryEntryWhileWalkingIsSafe) {
  PutKeys(50);
  Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
  int visited = 0;
  for (; !api.iterator.IsDone(iterator); api.iterator.Next(iterator)) {
    Remove(api.iterator.CurKey(iterator));
    ++visited;
  }
  EXPECT_GE(visited, 1);
  EXPECT_LE(visited, 50);
  // Starting over removes what an early end left.
  for (api.iterator.Begin(iterator); !api.iterator.IsDone(iterator);
       api.iterator.Begin(iterator)) {
    Remove(api.iterator.CurKey(iterator));
  }
  EXPECT_EQ(pdfhost::Live().containersByType["POSNumber"], 0u);
}

TEST_F(PosDictIteratorTest, CurKeyStaysValidOnItsEntry) {
  Put("Resolution");
  Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
  const char* key = api.iterator.CurKey(iterator);
  Put("Other");
  Put("Resolution");  // replaced value, same entry
  EXPECT_STREQ(key, "Resolution");
}

TEST_F(PosDictIteratorTest, ProceduresOnOtherKindsDoNothing) {
  Held number = Hold(api.number.NewPOSNumber(1));
  for (POSDictIterator notIterator :
       {static_cast<POSDictIterator>(nullptr), number.get(), dict.get()}) {
    api.iterator.Begin(notIterator);
    api.iterator.Next(notIterator);
    EXPECT_EQ(api.iterator.IsDone(notIterator), 1);
    EXPECT_EQ(api.iterator.CurKey(notIterator), nullptr);
  }
  EXPECT_EQ(api.number.Get(number), 1.0);
}

}  // namespace
