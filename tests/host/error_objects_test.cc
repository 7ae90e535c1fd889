/*
 * Exercises the host's error objects: making them, reading message, component and number, counting
 * references, and the shared core errors. Message and Component copy the lent atoms' texts into
 * strings, so comparisons go by characters. An ordinary error has to be alive while its atoms are
 * read, and references from NewError, AddRef and GetCoreError are the caller's to release.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

class ErrorObjectsTest : public HostTest {
 protected:
  std::string Message(KOBError error) {
    return atoms.GetCString(errors.GetErrorMessage(error));
  }
  std::string Component(KOBError error) {
    return atoms.GetCString(errors.GetComponent(error));
  }

  pdfhost::ErrorProcs errors;
  pdfhost::StringProcs atoms;
};

TEST_F(ErrorObjectsTest, NewErrorKeepsMessageComponentAndNumber) {
  std::string message = "Write Failed";
  KOBError error =
      errors.NewError(message.c_str(), "PDFSettings", 7, nullptr, nullptr);
  ASSERT_NE(error, nullptr);
  // Overwrites or replaces the buffer NewError was given, so the old text below can only come from
  // the error's own copy.
  message = "changed afterwards";
  EXPECT_EQ(Message(error), "Write Failed");
  EXPECT_EQ(Component(error), "PDFSettings");
  EXPECT_EQ(errors.GetID(error), 7);

  KOBStringAtom messageAtom = nullptr;
  KOBStringAtom componentAtom = nullptr;
  std::int32_t number = 0;
  errors.GetErrorInfo(error, &messageAtom, &componentAtom, &number);
  EXPECT_EQ(messageAtom, errors.GetErrorMessage(error));
  EXPECT_EQ(componentAtom, errors.GetComponent(error));
  EXPECT_EQ(number, 7);
  // The out pointers may be null; the caller need not take the values.
  errors.GetErrorInfo(error, nullptr, nullptr, nullptr);

  // The error's own atoms are part of it, not live atoms of their own.
  EXPECT_EQ(pdfhost::Live().atoms, 0u);
  EXPECT_EQ(pdfhost::Live().errors, 1u);
  errors.Release(error);
  EXPECT_EQ(pdfhost::Live().errors, 0u);
}

TEST_F(ErrorObjectsTest, NullTextsBecomeEmptyTexts) {
  KOBError error = errors.NewError(nullptr, nullptr, 0, nullptr, nullptr);
  // Message builds a string from the atom's pointer, so a null text must give a real atom with
  // empty characters, not a null pointer.
  EXPECT_EQ(Message(error), "");
  EXPECT_EQ(Component(error), "");
  errors.Release(error);
}

TEST_F(ErrorObjectsTest, LentMessageAtomOutlivesItsReferenceWithTheError) {
  KOBError error = errors.NewError("lent", "KOB", 0, nullptr, nullptr);
  KOBStringAtom lent = errors.GetErrorMessage(error);
  ASSERT_EQ(atoms.AddRef(lent), lent);
  // Taking a reference makes the lent atom count as live. Deleting it gives back that reference
  // only, and the error keeps its text.
  EXPECT_EQ(pdfhost::Live().atoms, 1u);
  atoms.DeleteStringAtom(lent);
  EXPECT_EQ(Message(error), "lent");
  errors.Release(error);
}

TEST_F(ErrorObjectsTest, AddRefGivesTheSameObjectAndEveryCallIsCounted) {
  KOBError error = errors.NewError("m", "c", 1, nullptr, nullptr);
  EXPECT_EQ(errors.AddRef(error), error);
  EXPECT_EQ(errors.AddRef(error), error);
  EXPECT_EQ(errors.AddRef(nullptr), nullptr);
  // NewError gave one reference and AddRef two more, so three releases are due. The object counts
  // as one live error until the last of them.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pdfhost::Live().errors, 1u);
    errors.Release(error);
  }
  errors.Release(nullptr);
  EXPECT_EQ(pdfhost::Live().errors, 0u);
  // Calls with null are counted as well: 2 + 1 for AddRef and 3 + 1 for Release.
  EXPECT_EQ(pdfhost::ErrorAddRefCount(), 3u);
  EXPECT_EQ(pdfhost::ErrorReleaseCount(), 4u);
  EXPECT_TRUE(pdfhost::Misuses().empty());
}

TEST_F(ErrorObjectsTest, CoreErrorsAreSingletonsCountedPerReference) {
  struct Case {
    std::int32_t which;
    const char* component;
    std::int32_t number;
  };
  for (Case c : {Case{0, "KOB", 0}, Case{1, "MUR", 1}}) {
    SCOPED_TRACE(c.which);
    KOBError first = errors.GetCoreError(c.which);
    KOBError second = errors.GetCoreError(c.which);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Component(first), c.component);
    EXPECT_EQ(errors.GetID(first), c.number);
    // One object with two references counts as two here. An ordinary error counts once, however
    // many references it has.
    EXPECT_EQ(pdfhost::Live().errors, 2u);
    errors.Release(first);
    errors.Release(second);
    EXPECT_EQ(pdfhost::Live().errors, 0u);
    // The host's own reference keeps the core error alive.
    KOBError again = errors.GetCoreError(c.which);
    EXPECT_EQ(again, first);
    EXPECT_EQ(errors.GetID(again), c.number);
    errors.Release(again);
  }
  KOBError general = errors.GetCoreError(0);
  KOBError outOfMemory = errors.GetCoreError(1);
  EXPECT_NE(general, outOfMemory);
  errors.Release(general);
  errors.Release(outOfMemory);
}

TEST_F(ErrorObjectsTest, OverReleasedCoreErrorStaysAliveAndIsMisuse) {
  KOBError core = errors.GetCoreError(1);
  errors.Release(core);
  // The first Release gave back the only reference taken, so this one has nothing to return. It is
  // recorded, and the host's own reference keeps the texts readable.
  errors.Release(core);
  ASSERT_EQ(pdfhost::Misuses().size(), 1u);
  pdfhost::ClearMisuses();
  EXPECT_EQ(Component(core), "MUR");
}

TEST_F(ErrorObjectsTest, CoreErrorZeroCanBeMadeMissing) {
  pdfhost::SetCoreErrorZeroMissing(true);
  EXPECT_EQ(errors.GetCoreError(0), nullptr);
  // The switch touches index 0 only, so the error for lack of memory can still be had.
  KOBError outOfMemory = errors.GetCoreError(1);
  EXPECT_NE(outOfMemory, nullptr);
  errors.Release(outOfMemory);
  pdfhost::SetCoreErrorZeroMissing(false);
  KOBError general = errors.GetCoreError(0);
  EXPECT_NE(general, nullptr);
  errors.Release(general);
}

TEST_F(ErrorObjectsTest, LeakReportDescribesEachErrorLeft) {
  KOBError error = errors.NewError("Error", "PDFSettings", 2, nullptr, nullptr);
  KOBError core = errors.GetCoreError(1);
  // Each error is listed as its quoted message, component and number, and a core error is listed
  // while a reference to it is out.
  EXPECT_EQ(pdfhost::LeakReport(),
            "error objects: 2 (\"Error\" PDFSettings 2, \"Out of memory\" MUR "
            "1)\n");
  errors.Release(error);
  errors.Release(core);
}

}  // namespace
