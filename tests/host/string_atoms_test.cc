/*
 * Tests interning: equal texts give the same atom, and an atom lives as long as references to it
 * remain. NewStringAtom and AddRef each add a reference and DeleteStringAtom takes one away, so a
 * test deletes as often as it took. pdfhost::Live().atoms counts distinct live atoms, not
 * references, and using a dead atom returns null and is recorded as a misuse, which the test
 * clears before it ends.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

class StringAtomsTest : public HostTest {
 protected:
  pdfhost::StringProcs atoms;
};

TEST_F(StringAtomsTest, EqualTextsShareOneAtomAndOneTextPointer) {
  std::string copy = "DefaultRenderingIntent";
  KOBStringAtom a = atoms.NewStringAtom("DefaultRenderingIntent");
  KOBStringAtom b = atoms.NewStringAtom(copy.c_str());
  KOBStringAtom other = atoms.NewStringAtom("DefaultRenderingIntentX");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(atoms.GetCString(a), atoms.GetCString(b));
  // The atom has a text of its own, so the caller's string may change or go away afterwards.
  EXPECT_NE(atoms.GetCString(a), copy.c_str());
  EXPECT_STREQ(atoms.GetCString(a), "DefaultRenderingIntent");
  EXPECT_NE(other, a);
  // Three calls but two different texts, so two atoms; three deletes are still needed, as a and b
  // hold a reference each.
  EXPECT_EQ(pdfhost::Live().atoms, 2u);
  atoms.DeleteStringAtom(a);
  atoms.DeleteStringAtom(b);
  atoms.DeleteStringAtom(other);
}

// Short texts are kept inside the atom, long ones apart; either way equal
// texts give one atom, and an atom's own text given back gives it again.
TEST_F(StringAtomsTest, TextsOfEveryLengthAreInternedAlike) {
  for (std::size_t length : {0, 1, 30, 31, 32, 33, 200}) {
    SCOPED_TRACE(length);
    std::string text(length, 'k');
    for (std::size_t i = 0; i < length; ++i) text[i] = 'a' + i % 26;
    std::string copy = text;
    KOBStringAtom atom = atoms.NewStringAtom(text.c_str());
    ASSERT_NE(atom, nullptr);
    EXPECT_EQ(atoms.NewStringAtom(copy.c_str()), atom);
    const char* own = atoms.GetCString(atom);
    EXPECT_EQ(own, text);
    // Passing the atom's own text must work although the pointer leads into the host's storage.
    EXPECT_EQ(atoms.NewStringAtom(own), atom);
    EXPECT_EQ(pdfhost::Live().atoms, 1u);
    // Three NewStringAtom calls were made for this text, two of them inside the checks above, so
    // three references go back.
    for (int i = 0; i < 3; ++i) atoms.DeleteStringAtom(atom);
    EXPECT_EQ(pdfhost::Live().atoms, 0u);
  }
  EXPECT_TRUE(pdfhost::Misuses().empty());
}

TEST_F(StringAtomsTest, NewStringAtomAndAddRefEachGiveOneReference) {
  KOBStringAtom atom = atoms.NewStringAtom("Key");
  EXPECT_EQ(atoms.AddRef(atom), atom);
  EXPECT_EQ(atoms.NewStringAtom("Key"), atom);
  // The references come from NewStringAtom, AddRef and the second NewStringAtom. The atom must
  // stay readable while left is 3, 2 and 1 and be gone after the third delete.
  for (int left = 3; left > 0; --left) {
    EXPECT_EQ(pdfhost::Live().atoms, 1u) << left << " references left";
    EXPECT_STREQ(atoms.GetCString(atom), "Key");
    atoms.DeleteStringAtom(atom);
  }
  EXPECT_EQ(pdfhost::Live().atoms, 0u);
  EXPECT_TRUE(pdfhost::Misuses().empty());
}

TEST_F(StringAtomsTest, EmptyTextIsAnAtomAndNullIsNone) {
  KOBStringAtom empty = atoms.NewStringAtom("");
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(atoms.GetCString(empty), "");
  atoms.DeleteStringAtom(empty);

  EXPECT_EQ(atoms.NewStringAtom(nullptr), nullptr);
  EXPECT_EQ(atoms.AddRef(nullptr), nullptr);
  // Deleting null does nothing and is no misuse, so the result of a failed NewStringAtom can be
  // passed on.
  atoms.DeleteStringAtom(nullptr);
  EXPECT_TRUE(pdfhost::Misuses().empty());
}

TEST_F(StringAtomsTest, DeletingMoreOftenThanTakenIsMisuse) {
  KOBStringAtom atom = atoms.NewStringAtom("Once");
  atoms.DeleteStringAtom(atom);
  atoms.DeleteStringAtom(atom);
  EXPECT_EQ(atoms.AddRef(atom), nullptr);
  // The second delete and the AddRef after it are recorded separately.
  EXPECT_EQ(pdfhost::Misuses().size(), 2u);
  EXPECT_NE(pdfhost::LeakReport().find("misuse: DeleteStringAtom"),
            std::string::npos);
  pdfhost::ClearMisuses();
}

// An atom whose last reference went is dead at once, whether its entry is
// still kept for the text or already freed to make room for others; the
// same text then gives a live atom again.
TEST_F(StringAtomsTest, DeletedAtomsStayDeadWhileTheirTextsComeBack) {
  constexpr int kTexts = 10000;  // more than the table keeps without holders
  auto text = [](int i) { return "Key" + std::to_string(i); };
  std::vector<KOBStringAtom> deleted;
  for (int i = 0; i < kTexts; ++i) {
    // The handle is kept after its only reference goes, to be tried below when the table has seen
    // thousands of other texts.
    deleted.push_back(atoms.NewStringAtom(text(i).c_str()));
    atoms.DeleteStringAtom(deleted.back());
  }
  EXPECT_EQ(pdfhost::Live().atoms, 0u);
  // Takes the first, the middle and the last text: 0, 5000 and 9999. The dead handle is tried
  // before its text is interned again.
  for (int i : {0, kTexts / 2, kTexts - 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(atoms.GetCString(deleted[i]), nullptr);
    EXPECT_EQ(atoms.AddRef(deleted[i]), nullptr);
    KOBStringAtom again = atoms.NewStringAtom(text(i).c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(atoms.GetCString(again), text(i));
    EXPECT_EQ(pdfhost::Live().atoms, 1u);
    atoms.DeleteStringAtom(again);
  }
  // Three indices with two refused calls each, GetCString and AddRef, make 6.
  EXPECT_EQ(pdfhost::Misuses().size(), 6u);
  pdfhost::ClearMisuses();
}

TEST_F(StringAtomsTest, LeakReportNamesTheAtomsLeft) {
  KOBStringAtom atom = atoms.NewStringAtom("Forgotten");
  EXPECT_EQ(pdfhost::LeakReport(), "string atoms: 1 (\"Forgotten\")\n");
  atoms.DeleteStringAtom(atom);
}

}  // namespace
