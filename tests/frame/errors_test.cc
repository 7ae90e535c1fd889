// The component's exceptions: CKOBError and the reference it owns, and
// RaiseHostError turning a host error object into an exception.
#include "binding/errors.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>
#include <utility>

#include "pdfsettings/host_procedures.h"
#include "support/component_test.h"

namespace {

using KOB_T_NMT::CKOBError;
using KOB_T_NMT::CPDFSettingsError;
using KOB_T_NMT::RaiseHostError;

// The two core errors are alive throughout these tests, so a live count of 3 means one further
// error object and a count of 2 means that nothing is left over.
class ErrorsTest : public ComponentTest {
 protected:
  // An error object with one reference for the test, made by the host.
  KOBError HostError(const char* message, const char* component,
                     int32_t number) {
    // The caller owns the returned reference and nothing in the fixture releases it. Each test
    // hands it on, either to a CKOBError or to RaiseHostError.
    return host_.NewError(message, component, number, nullptr, nullptr);
  }

  pdfhost::ErrorProcs host_;
};

TEST_F(ErrorsTest, MadeErrorReadsBackItsParts) {
  const CKOBError error("disk full", "PDFSettings", 7);
  EXPECT_STREQ(error.what(), "disk full");
  EXPECT_STREQ(error.Component(), "PDFSettings");
  EXPECT_EQ(error.Number(), 7);
  EXPECT_TRUE(error.Is("PDFSettings", 7));
  // The near misses differ by number, by one missing letter and by case, so Is has to compare the
  // whole component name exactly as well as the number.
  EXPECT_FALSE(error.Is("PDFSettings", 6));
  EXPECT_FALSE(error.Is("PDFSetting", 7));
  EXPECT_FALSE(error.Is("pdfsettings", 7));
  EXPECT_EQ(pdfhost::Live().errors, 3u);  // with the two core errors
}

// Two ways lead to a null handle: default construction, and a host that fails to make the object.
// Both must read the same, so code that catches an error can call its readers without checking the
// handle first.
TEST_F(ErrorsTest, EmptyAndUnmadeErrorsReadAsInvalid) {
  const CKOBError empty;
  // This is armed after the empty error and directly before the next construction, so the first
  // error object requested from here on is the one that fails.
  pdfhost::FailNth(pdfhost::Resource::Error, 1);
  const CKOBError unmade("lost", "KOB", 3);
  for (const CKOBError* error : {&empty, &unmade}) {
    EXPECT_EQ(error->Handle(), nullptr);
    EXPECT_STREQ(error->what(), "Invalid CKOBError");
    EXPECT_STREQ(error->Component(), "");
    EXPECT_EQ(error->Number(), 0);
    // An error without an object matches the empty component with number 0, in line with what
    // Component and Number return for it.
    EXPECT_TRUE(error->Is("", 0));
  }
}

// The caller passes just the text and the number; the class supplies the component name.
TEST_F(ErrorsTest, PDFSettingsErrorIsOfItsComponent) {
  const CPDFSettingsError error("Write Failed", 7);
  EXPECT_TRUE(error.Is("PDFSettings", 7));
  EXPECT_STREQ(error.what(), "Write Failed");
}

TEST_F(ErrorsTest, TwoCopiesAddRefTwiceAndThreeReleases) {
  // The counters are running totals for the host, so the test takes their values first and
  // compares differences.
  const std::uint64_t addRefs = pdfhost::ErrorAddRefCount();
  const std::uint64_t releases = pdfhost::ErrorReleaseCount();
  {
    const CKOBError original("shared", "KOB", 1);
    const CKOBError first(original);
    // A copy of a copy shares the same host object. The sum is one reference from making it, two
    // from copying and three releases, which leaves none.
    const CKOBError second(first);
    EXPECT_EQ(first.Handle(), original.Handle());
    EXPECT_EQ(second.Handle(), original.Handle());
    EXPECT_STREQ(second.what(), "shared");
  }
  EXPECT_EQ(pdfhost::ErrorAddRefCount() - addRefs, 2u);
  EXPECT_EQ(pdfhost::ErrorReleaseCount() - releases, 3u);
}

TEST_F(ErrorsTest, AssignmentTakesTheNewObjectAndGivesBackTheOld) {
  CKOBError target("old", "KOB", 1);
  const CKOBError source("new", "KOB", 2);
  const std::uint64_t addRefs = pdfhost::ErrorAddRefCount();
  const std::uint64_t releases = pdfhost::ErrorReleaseCount();
  // The target gains a reference to the new object and gives up the sole reference to the old one,
  // which then dies.
  target = source;
  EXPECT_EQ(pdfhost::ErrorAddRefCount() - addRefs, 1u);
  EXPECT_EQ(pdfhost::ErrorReleaseCount() - releases, 1u);
  EXPECT_STREQ(target.what(), "new");
  // Two core errors plus the object that target and source now share make 3; the old object is no
  // longer among them.
  EXPECT_EQ(pdfhost::Live().errors, 3u);

  target = target;  // self-assignment keeps the one reference
  EXPECT_STREQ(target.what(), "new");
}

TEST_F(ErrorsTest, AdoptingTakesOverTheReferenceWithoutAddRef) {
  const std::uint64_t addRefs = pdfhost::ErrorAddRefCount();
  {
    // Constructing from a raw handle takes over the reference that came with it. An extra AddRef
    // here would leave the object alive after the scope ends.
    const CKOBError adopted(HostError("from host", "KOB", 5));
    EXPECT_STREQ(adopted.what(), "from host");
    EXPECT_EQ(adopted.Number(), 5);
  }
  EXPECT_EQ(pdfhost::ErrorAddRefCount(), addRefs);
}

struct HostErrorCase {
  const char* component;
  int32_t number;
  bool outOfMemory;
};

// Gives each case a readable form in failure messages, such as "MUR/1".
void PrintTo(const HostErrorCase& c, std::ostream* os) {
  *os << c.component << "/" << c.number;
}

class RaiseHostErrorTest : public ErrorsTest,
                           public ::testing::WithParamInterface<HostErrorCase> {
};

// Only the component "MUR" with number 1 is the out-of-memory error.
TEST_P(RaiseHostErrorTest, OutOfMemoryBecomesBadAllocOthersStayKOBErrors) {
  const HostErrorCase c = GetParam();
  KOBError raised = HostError("raised", c.component, c.number);
  try {
    RaiseHostError(raised);
  } catch (const std::bad_alloc& e) {
    EXPECT_TRUE(c.outOfMemory);
    EXPECT_STREQ(e.what(), "bad allocation");
  } catch (const CKOBError& e) {
    EXPECT_FALSE(c.outOfMemory);
    // The exception carries the host's own object and not a remake of it. Comparing the handle is
    // valid here because the caught exception still holds its reference.
    EXPECT_EQ(e.Handle(), raised);
    EXPECT_STREQ(e.what(), "raised");
    EXPECT_TRUE(e.Is(c.component, c.number));
  }
  // Either way the reference is given back once the exception is gone.
  EXPECT_EQ(pdfhost::Live().errors, 2u);
}

// Each failing case differs from the matching pair in one part alone: the number, or the component
// by another name, case, length or no text at all.
INSTANTIATE_TEST_SUITE_P(Cases, RaiseHostErrorTest,
                         ::testing::Values(HostErrorCase{"MUR", 1, true},
                                           HostErrorCase{"MUR", 2, false},
                                           HostErrorCase{"MUR", 0, false},
                                           HostErrorCase{"KOB", 1, false},
                                           HostErrorCase{"mur", 1, false},
                                           HostErrorCase{"MURX", 1, false},
                                           HostErrorCase{"", 1, false}));

TEST_F(ErrorsTest, HostCoreOutOfMemoryErrorBecomesBadAlloc) {
  // This object is one of the two core errors already alive, so the count is still 2 once the
  // exception is gone.
  KOBError core = host_.GetCoreError(1);
  EXPECT_THROW(RaiseHostError(core), std::bad_alloc);
  EXPECT_EQ(pdfhost::Live().errors, 2u);
}

// Null stands for "no error" and must cost nothing: no exception and no call into the host.
TEST_F(ErrorsTest, CheckHostErrorPassesNull) {
  const std::uint64_t calls = pdfhost::CallCount();
  EXPECT_NO_THROW(KOB_T_NMT::CheckHostError(nullptr));
  EXPECT_EQ(pdfhost::CallCount(), calls);
}

TEST_F(ErrorsTest, ThrowHelpersRaiseTheirClassesWithTheirTexts) {
  try {
    KOB_T_NMT::ThrowFrameError(KOB_T_NMT::kInvalidContainer);
  } catch (const CKOBError& e) {
    // A frame error has its text but an empty component and number 0, so it can be told apart by
    // its text alone.
    EXPECT_STREQ(e.what(), "invalid container");
    EXPECT_TRUE(e.Is("", 0));
  }
  try {
    KOB_T_NMT::ThrowPDFSettingsError("Error", 2);
  } catch (const CPDFSettingsError& e) {
    EXPECT_TRUE(e.Is("PDFSettings", 2));
  }
  try {
    KOB_T_NMT::ThrowPOSException("CPOSDict::Get failed");
  } catch (const KOB_T_NMT::MURException& e) {
    EXPECT_STREQ(e.what(), "CPOSDict::Get failed");
    // The exception is caught by its base class, so the cast is what shows that the object thrown
    // was a POSException.
    EXPECT_NE(dynamic_cast<const KOB_T_NMT::POSException*>(&e), nullptr);
  }
  try {
    KOB_T_NMT::ThrowBadAlloc();
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "bad allocation");
  }
}

}  // namespace
