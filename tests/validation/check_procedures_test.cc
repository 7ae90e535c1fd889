// The two check procedures: which values they accept, what they answer for
// values that are no numbers, and when they write their message.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "binding/shared_buffer.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"
#include "settings/compatibility_level_check.h"
#include "settings/image_depth_check.h"
#include "validation_test.h"

namespace {

using namespace KOB_T_NMT;
using PDFSettingsImpl::CheckCompatibilityLevel;
using PDFSettingsImpl::CheckImageDepth;

class CheckProceduresTest : public ValidationTest {};

using CheckProc = int32_t (*)(POSObject, void*, KOBSharedBuffer);

// A zeroed host buffer of size bytes.
CKOBSharedBuffer ZeroedBuffer(std::size_t size) {
  CKOBSharedBuffer buffer = CKOBSharedBuffer::Allocate(size);
  // Zeroing makes a buffer that the check leaves alone read as the empty string, which is how
  // Check reports that no message was written.
  std::memset(buffer.Bytes(), 0, size);
  return buffer;
}

// The check's answer for value, and the message it wrote into a 256-byte
// buffer.
struct Answer {
  int32_t valid;
  std::string message;
};
// Each call gets a fresh buffer, so a message from an earlier case cannot be taken for this one's.
// The text is copied into the Answer before the buffer goes out of scope.
Answer Check(CheckProc check, const CPOSObject& value) {
  CKOBSharedBuffer buffer = ZeroedBuffer(256);
  const int32_t valid = check(value.Handle(), nullptr, buffer.Handle());
  return {valid, static_cast<const char*>(buffer.Bytes())};
}

struct NumberCase {
  double value;
  bool valid;
};

// The near misses fix the tolerance at float precision. As a float, 1.2000001 rounds to the same
// number as 1.2 and 1.69999999 to the same as 1.7, so both pass; 1.2000002 rounds to the next
// float above and fails. The values of 1e300 lie beyond the range of float, while 3.4e38 is just
// inside it.
TEST_F(CheckProceduresTest, CompatibilityLevelAcceptsTheLevelsAsDoubleOrFloat) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const NumberCase cases[] = {
      {1.2, true},       {1.3, true},        {1.4, true},
      {1.5, true},       {1.6, true},        {1.7, true},
      {1.2000001, true}, {1.69999999, true}, {1.2000002, false},
      {1.25, false},     {1.1, false},       {1.8, false},
      {2.0, false},      {1.0, false},       {-1.4, false},
      {0, false},        {nan, false},       {inf, false},
      {-inf, false},     {1e300, false},     {-1e300, false},
      {3.4e38, false},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.value);
    const Answer answer = Check(&CheckCompatibilityLevel, CPOSNumber(c.value));
    EXPECT_EQ(answer.valid, c.valid ? 1 : 0);
    // A valid value must leave the buffer untouched, not only return 1.
    EXPECT_EQ(answer.message, c.valid ? "" : "Invalid CompatibilityLevel");
  }
}

// Unlike the level check, this one may not round to float: 15.9999999 would become 16 as a float,
// yet it must be refused. Of the negative numbers here only -1 passes, and zero fails with either
// sign.
TEST_F(CheckProceduresTest, ImageDepthAcceptsExactlyTheDepths) {
  const NumberCase cases[] = {
      {-1, true},        {1, true},
      {2, true},         {4, true},
      {8, true},         {16, true},
      {0, false},        {3, false},
      {32, false},       {-2, false},
      {8.000001, false}, {15.9999999, false},
      {-0.0, false},     {std::nan(""), false},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.value);
    const Answer answer = Check(&CheckImageDepth, CPOSNumber(c.value));
    EXPECT_EQ(answer.valid, c.valid ? 1 : 0);
    EXPECT_EQ(answer.message, c.valid ? "" : "Invalid ImageDepth");
  }
}

TEST_F(CheckProceduresTest, ValuesThatAreNoNumbersAreInvalid) {
  const struct {
    CheckProc check;
    const char* message;
  } checks[] = {
      {&CheckCompatibilityLevel, "Invalid CompatibilityLevel"},
      {&CheckImageDepth, "Invalid ImageDepth"},
  };
  // The string, the dictionary and the array each hold a number that would be valid on its own, so
  // a check that looked inside them or converted text would be caught.
  const CPOSObject values[] = {
      CPOSString("1.4"), FromText("<x 8>"), FromText("[1.4]"),
      CPOSObject(),  // no value at all: a null handle
  };
  for (const auto& check : checks) {
    for (const CPOSObject& value : values) {
      const Answer answer = Check(check.check, value);
      EXPECT_EQ(answer.valid, 0);
      EXPECT_EQ(answer.message, check.message);
    }
  }
}

// The message takes 27 bytes with its terminating null, yet a buffer of exactly 27 must stay
// unwritten; 28 is the smallest size that receives it. Moving this limit by one byte breaks the
// second or the third case.
TEST_F(CheckProceduresTest, TheMessageIsWrittenOnlyWithRoomToSpare) {
  // "Invalid CompatibilityLevel" has 26 characters.
  const struct {
    std::size_t size;
    bool written;
  } cases[] = {{26, false}, {27, false}, {28, true}, {29, true}};
  CPOSNumber invalid(1.25);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    CKOBSharedBuffer buffer = ZeroedBuffer(c.size);
    // The filler replaces the zeros so that a write of even one byte shows, a lone terminator
    // included.
    std::memset(buffer.Bytes(), 'x', c.size);
    EXPECT_EQ(
        CheckCompatibilityLevel(invalid.Handle(), nullptr, buffer.Handle()), 0);
    const std::string bytes(static_cast<const char*>(buffer.Bytes()), c.size);
    if (c.written) {
      // The explicit length 27 takes the literal's null into the comparison, so the terminator is
      // checked too.
      EXPECT_EQ(bytes.substr(0, 27),
                std::string("Invalid CompatibilityLevel", 27));
      // Bytes after the terminator must still be filler: one x for size 28, two for size 29.
      EXPECT_EQ(bytes.substr(27), std::string(c.size - 27, 'x'));
    } else {
      EXPECT_EQ(bytes, std::string(c.size, 'x'));
    }
  }
  // Without a buffer the answer is the same.
  EXPECT_EQ(CheckCompatibilityLevel(invalid.Handle(), nullptr, nullptr), 0);
  // A null buffer means that there is nowhere to put a message; the check must still answer 0.
  EXPECT_EQ(CheckImageDepth(invalid.Handle(), nullptr, nullptr), 0);
}

TEST_F(CheckProceduresTest, AHostFailureInsideACheckIsAnInvalidValue) {
  // A number whose type's methods the component has not fetched yet: taking
  // it makes atoms, and an atom that cannot be made must not escape to the
  // host.
  static const auto newNumber = pdfhost::Find<POSNumberNewPOSNumberProc>(
      "POSNumberInterface", "NewPOSNumber", "POSNumberNewPOSNumberProc");
  static const auto addRef = pdfhost::Find<KOBAddRefContainerV2Proc>(
      "KOBContainerInterface", "AddRef", "KOBAddRefContainerV2Proc");
  static const auto release = pdfhost::Find<KOBReleaseContainerProc>(
      "KOBContainerInterface", "Release", "KOBReleaseContainerProc");
  // Allocated before the failure is armed, so that the failure can only hit work done after this
  // point.
  CKOBSharedBuffer buffer = ZeroedBuffer(64);
  // The host lends the value with a reference of its own.
  POSObject raw = addRef(newNumber(1.4));
  // Makes the next string atom fail. The value 1.4 is itself valid, so the 0 expected below can
  // come only from that failure.
  pdfhost::FailNth(pdfhost::Resource::StringAtom, 1);
  EXPECT_EQ(CheckCompatibilityLevel(raw, nullptr, buffer.Handle()), 0);
  EXPECT_STREQ(static_cast<const char*>(buffer.Bytes()),
               "Invalid CompatibilityLevel");
  pdfhost::FailNth(pdfhost::Resource::StringAtom, 0);
  // With the failure switched off, the same value passes, so the failed call left no lasting state
  // behind.
  EXPECT_EQ(CheckCompatibilityLevel(raw, nullptr, buffer.Handle()), 1);
  // The one reference left is the one taken by addRef above: neither the failed check nor the good
  // one kept or dropped any.
  EXPECT_EQ(HostRefCount(raw), 1);
  // Gives that reference back; otherwise the leak report at the end of the test would name the
  // number.
  release(raw);
}

}  // namespace
