// SetSettings: the new entries merged into a copy of the current settings,
// taken over only when the copy is valid.
#include "settings/set_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "binding/errors.h"
#include "pos/pos_dict.h"
#include "pos/pos_number.h"
#include "small_schema.h"
#include "validation_test.h"

namespace {

using namespace KOB_T_NMT;
using PDFSettingsImpl::SetSettings;

// The tests call SetSettings on settings parsed from joboptions text and look at two things: the
// failures it returns and whether the caller's dictionary was swapped. The handle shows the swap.
// An accepted update leaves current with a new handle, while a refused update or an exception
// leaves the old handle with its old contents. Expected values are parsed separately and compared
// by content.
class SetSettingsTest : public ValidationTest {};

CPOSDict Entries(const std::string& entries) {
  return Settings("<< " + entries + " >> setkalderparams");
}

TEST_F(SetSettingsTest, MergesTheNewEntriesIntoACopyAndTakesItOver) {
  CPOSDict current =
      Entries("/Binding /Left /CompatibilityLevel 1.4 /SampleAppKey 1");
  // A second wrapper on the same host dictionary, standing for a caller who fetched the settings
  // earlier. It lets the test see afterwards what became of the old dictionary.
  const CPOSDict handedOut = current;
  CPOSDict update = Entries("/Binding /Right /ColorImageDepth 8");

  EXPECT_EQ(FailuresOf(SetSettings(current, update, kSmallSchema)), Failures{});

  EXPECT_NE(current.Handle(), handedOut.Handle());
  EXPECT_TRUE(current.IsEqual(
      Entries("/Binding /Right /CompatibilityLevel 1.4 /SampleAppKey 1 "
              "/ColorImageDepth 8")));
  // The new values are shared, not copied; the old dictionary is as it was.
  EXPECT_EQ(current.Get("ColorImageDepth", false).Handle(),
            update.Get("ColorImageDepth", false).Handle());
  EXPECT_TRUE(handedOut.IsEqual(
      Entries("/Binding /Left /CompatibilityLevel 1.4 /SampleAppKey 1")));
  // One reference means handedOut is the last holder: current let go of the old dictionary and the
  // merge kept nothing of it.
  EXPECT_EQ(HostRefCount(handedOut.Handle()), 1);
}

TEST_F(SetSettingsTest, RefusesSettingsThatWouldBeInvalid) {
  const struct {
    const char* current;
    const char* update;
    const char* failingKey;
  } cases[] = {
      {"/Binding /Left", "/CompatibilityLevel 1.25", "CompatibilityLevel"},
      {"/Binding /Left", "/Binding /Middle", "Binding"},
      // A current value that is invalid already refuses an unrelated change.
      {"/Binding /Middle", "/ColorImageDepth 8", "Binding"},
      {"/Binding /Middle", "", "Binding"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.update);
    CPOSDict current = Entries(c.current);
    const POSObject handle = current.Handle();
    // A clone, because a second wrapper on the same dictionary would change along with it and hide
    // an edit made in place.
    const CPOSObject before = current.Clone();
    const Failures failures =
        FailuresOf(SetSettings(current, Entries(c.update), kSmallSchema));
    // An ASSERT, since failures[0] is read next and must exist.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].key, c.failingKey);
    EXPECT_EQ(current.Handle(), handle);
    EXPECT_TRUE(current.IsEqual(before));
  }
}

// Only the merged copy is judged: /Left overwrites the invalid /Middle before validation, and the
// 1.4 that the update does not mention survives.
TEST_F(SetSettingsTest, AnUpdateThatRepairsTheSettingsIsTakenOver) {
  CPOSDict current = Entries("/Binding /Middle /CompatibilityLevel 1.4");
  EXPECT_EQ(
      FailuresOf(SetSettings(current, Entries("/Binding /Left"), kSmallSchema)),
      Failures{});
  EXPECT_TRUE(
      current.IsEqual(Entries("/Binding /Left /CompatibilityLevel 1.4")));
}

TEST_F(SetSettingsTest, AnEmptyUpdateReplacesValidSettingsByAnEqualCopy) {
  CPOSDict current = Entries("/Binding /Left");
  const CPOSDict handedOut = current;
  EXPECT_EQ(FailuresOf(SetSettings(current, CPOSDict::New(), kSmallSchema)),
            Failures{});
  EXPECT_NE(current.Handle(), handedOut.Handle());
  EXPECT_TRUE(current.IsEqual(handedOut));
}

// Source and target of the merge are one dictionary here.
TEST_F(SetSettingsTest, AnUpdateMayHoldTheCurrentDictionaryItself) {
  CPOSDict current = Entries("/Binding /Left");
  const CPOSDict same = current;
  EXPECT_EQ(FailuresOf(SetSettings(current, same, kSmallSchema)), Failures{});
  EXPECT_TRUE(current.IsEqual(same));
}

TEST_F(SetSettingsTest, AFailedValidationLeavesTheSettingsAsTheyWere) {
  CPOSDict current = Entries("/Binding /Left");
  const POSObject handle = current.Handle();
  // The schema has no PDFSettings entry, so validation throws instead of returning failures. The
  // update itself would be valid under kSmallSchema.
  EXPECT_THROW(SetSettings(current, Entries("/Binding /Right"), "<Other 1>"),
               POSException);
  EXPECT_EQ(current.Handle(), handle);
  EXPECT_TRUE(current.IsEqual(Entries("/Binding /Left")));
}

TEST_F(SetSettingsTest, EveryFailedAllocationLeavesTheSettingsAsTheyWere) {
  const SweepResult sweep = SweepFaults(pdfhost::Resource::Any, [] {
    CPOSDict settings = Entries("/Binding /Left");
    CPOSDict update = Entries("/Binding /Right");
    const POSObject before = settings.Handle();
    try {
      SetSettings(settings, update, kSmallSchema);
    } catch (...) {
      EXPECT_EQ(settings.Handle(), before);
      // Thrown on so that the sweep learns of the failed run.
      throw;
    }
    EXPECT_NE(settings.Handle(), before);
  });
  // Without a recorded failure, the check in the catch block would never have been put to use.
  EXPECT_FALSE(sweep.failures.empty());
}

}  // namespace
