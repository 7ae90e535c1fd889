// The steps that finish a list entry, on entries and override pairs made by
// hand, including pairs that the registry could never give.
#include "filemgmt/settings_list_context.h"

#include <gtest/gtest.h>

#include "filemgmt/append_cloak_settings.h"
#include "filemgmt/cloak_table.h"
#include "filemgmt/wide_text.h"
#include "folder_fixture.h"
#include "pos/pos_number.h"

namespace {

using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::CPOSNumber;

KOB_T_NMT::CPOSUnicodeString U(const std::u16string& text) {
  return MakePOSUnicodeString(text.data(), text.size());
}

CPOSDict Entry(const std::u16string& name, const std::u16string& path,
               double readOnly) {
  CPOSDict entry = CPOSDict::New();
  entry.Put("SettingsName", U(name));
  entry.Put("FullFilePath", U(path));
  entry.Put("ReadOnly", CPOSNumber(readOnly));
  return entry;
}

CPOSArray Pair(const KOB_T_NMT::CPOSObject& from,
               const KOB_T_NMT::CPOSObject& to) {
  CPOSArray pair = CPOSArray::New();
  pair.Append(from);
  pair.Append(to);
  return pair;
}

using SettingsListContextTest = FolderTest;

TEST_F(SettingsListContextTest, MalformedOverridesEndTheStepQuietly) {
  CPOSArray overrides = CPOSArray::New();
  overrides.Append(CPOSNumber(3.0));  // not a pair: ends the walk
  overrides.Append(Pair(U(u"Mine"), U(u"Never")));
  CPOSArray numberPair = CPOSArray::New();
  numberPair.Append(Pair(U(u"Mine"), CPOSNumber(5.0)));
  numberPair.Append(Pair(U(u"Mine"), U(u"Later")));  // not looked at
  CPOSArray shortPair = CPOSArray::New();
  CPOSArray one = CPOSArray::New();
  one.Append(U(u"Mine"));
  shortPair.Append(one);

  for (const CPOSArray& pairs : {overrides, numberPair, shortPair}) {
    SettingsListContext context(pairs, GetDefaultCloakTable());
    context.EnterUserFolder();
    CPOSDict entry = Entry(u"Mine", u"/u/Mine.joboptions", 0);
    context.AddEntry(entry);
    ASSERT_EQ(context.Entries().Count(), 1);
    const CPOSDict listed(context.Entries().GetAt(0, false), false);
    EXPECT_TRUE(listed.Get("SettingsName", false).IsEqual(U(u"Mine")));
    EXPECT_EQ(CPOSNumber(listed.Get("ReadOnly", false), false).Get(), 0);
  }
}

TEST_F(SettingsListContextTest, DuplicatesCompareTheExactUnitsOfTheFinalName) {
  CPOSArray overrides = CPOSArray::New();
  overrides.Append(Pair(U(u"Old"), U(u"Caf\u00e9")));
  SettingsListContext context(overrides, GetDefaultCloakTable());
  for (const char16_t* name :
       {u"Old", u"Caf\u00e9", u"cAF\u00e9", u"Cafe\u0301", u"Caf\u00e9"}) {
    CPOSDict entry = Entry(name, u"/a/x.joboptions", 0);
    context.AddEntry(entry);
  }
  // "Old" became "Café": the later "Café" is a duplicate; the other case and
  // the decomposed form are different names.
  EXPECT_EQ(context.Entries().Count(), 3);
}

TEST_F(SettingsListContextTest, AppendCloakSettingsNeverFails) {
  const CPOSDict table = GetDefaultCloakTable();
  const struct {
    const char16_t* path;
    bool flagged;
  } cases[] = {
      {u"/a/Standard.joboptions", true},
      {u"/a/Standard.JobOptions", true},  // any case of the suffix
      {u"Standard.joboptions", false},    // no separator: invalid path
      {u"/a/short", false},               // shorter than the suffix
      {u"/a/Smallest.joboptions", false},
  };
  for (const auto& c : cases) {
    CPOSDict entry = Entry(u"x", c.path, 0);
    AppendCloakSettings(entry, table);
    EXPECT_EQ(entry.Has("ShowHide"), c.flagged);
  }
  CPOSDict noPath = CPOSDict::New();
  noPath.Put("FullFilePath", CPOSNumber(1.0));
  AppendCloakSettings(noPath, table);
  EXPECT_FALSE(noPath.Has("ShowHide"));
}

}  // namespace
