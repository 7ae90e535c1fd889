// CKOBStringAtom holds exactly one reference to its atom.
#include "binding/string_atom.h"

#include <gtest/gtest.h>

#include <new>
#include <utility>

#include "pdfsettings/host_procedures.h"
#include "support/component_test.h"

namespace {

using KOB_T_NMT::CKOBStringAtom;

class StringAtomTest : public ComponentTest {};

TEST_F(StringAtomTest, MadeFromATextAndGivenBack) {
  // Atoms may already be alive before the test, so the counts are compared with this starting
  // value, not with zero.
  const std::size_t atoms = pdfhost::Live().atoms;
  {
    CKOBStringAtom atom("PDFSettingsImpl");
    EXPECT_STREQ(atom.Text(), "PDFSettingsImpl");
    EXPECT_NE(atom.Handle(), nullptr);
    EXPECT_EQ(pdfhost::Live().atoms, atoms + 1);
    // Equal text gives the same handle. This second holder has a reference of its own, so both
    // must be given back before the count returns to its start.
    CKOBStringAtom same("PDFSettingsImpl");
    EXPECT_EQ(same.Handle(), atom.Handle());
  }
  EXPECT_EQ(pdfhost::Live().atoms, atoms);
}

TEST_F(StringAtomTest, ALentAtomGetsAReferenceOfItsOwn) {
  const std::size_t atoms = pdfhost::Live().atoms;
  const pdfhost::StringProcs strings;
  // This reference belongs to the test, which must give it back itself; the holder's destructor
  // answers only for the one it took.
  KOBStringAtom lent = strings.NewStringAtom("message");
  {
    CKOBStringAtom held(lent);
    strings.DeleteStringAtom(
        lent);  // the lender lets go; the holder keeps the atom
    EXPECT_EQ(pdfhost::Live().atoms, atoms + 1);
    EXPECT_STREQ(held.Text(), "message");
  }
  EXPECT_EQ(pdfhost::Live().atoms, atoms);
}

TEST_F(StringAtomTest, ANullLentAtomGivesAnEmptyHolder) {
  // The cast marks the null as an atom, not as a text.
  CKOBStringAtom held(static_cast<KOBStringAtom>(nullptr));
  EXPECT_EQ(held.Handle(), nullptr);
  EXPECT_STREQ(held.Text(), "");
}

TEST_F(StringAtomTest, ARefusedAtomRaisesBadAllocation) {
  pdfhost::FailNth(pdfhost::Resource::StringAtom, 1);
  try {
    CKOBStringAtom atom("x");
    FAIL() << "made an atom";
  } catch (const std::bad_alloc& e) {
    // libstdc++'s plain std::bad_alloc says "std::bad_alloc", so this wording is not guaranteed by
    // the exception type alone.
    EXPECT_STREQ(e.what(), "bad allocation");
  }
}

TEST_F(StringAtomTest, MovingHandsTheReferenceOver) {
  const std::size_t atoms = pdfhost::Live().atoms;
  CKOBStringAtom first("a");
  CKOBStringAtom second(std::move(first));
  // The moved-from holder is read on purpose: were its handle not null, its destructor would give
  // back a reference that second now owns.
  EXPECT_EQ(first.Handle(), nullptr);
  EXPECT_STREQ(second.Text(), "a");
  CKOBStringAtom third("b");
  third = std::move(second);  // "b" is given back
  EXPECT_STREQ(third.Text(), "a");
  EXPECT_EQ(pdfhost::Live().atoms, atoms + 1);
}

}  // namespace
