// The registry reads behind the settings list: the name-override pairs of an
// application and the show/hide flags merged into the built-in cloak table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "filemgmt/cloak_table.h"
#include "filemgmt/win_registry_helper.h"
#include "folder_fixture.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_number.h"
#include "pos/pos_unicode_string.h"

namespace {

using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSDict;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Table = std::map<std::string, std::map<std::string, double>>;

constexpr const char* kAdminKey = "SOFTWARE\\Norvane\\PDF Admin Settings";
const std::string kAdminSection =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings";

std::string Text(const KOB_T_NMT::CPOSObject& object) {
  std::string text;
  const KOB_T_NMT::CPOSUnicodeString string(object, false);
  for (const uint8_t* b = string.Get(); b[0] != 0 || b[1] != 0; b += 2) {
    text += static_cast<char>(b[1]);  // ASCII test texts
  }
  return text;
}

// The pairs in the order to expect them. Linux's stand-in enumerates the
// file's order; Wine's registry enumerates values by name, so there the
// order is the names'.
Pairs InEnumerationOrder(Pairs pairs) {
#if defined(_WIN32)
  std::sort(pairs.begin(), pairs.end());
#endif
  return pairs;
}

Pairs ReadPairs(const CPOSArray& pairs) {
  Pairs read;
  for (int32_t i = 0; i < pairs.Count(); ++i) {
    const CPOSArray pair(pairs.GetAt(i, false), false);
    EXPECT_EQ(pair.Count(), 2);
    read.emplace_back(Text(pair.GetAt(0, false)), Text(pair.GetAt(1, false)));
  }
  return read;
}

Pairs ReadPairs(const char* application) {
  return ReadPairs(WinRegistryHelper(HKEY_LOCAL_MACHINE, kAdminKey)
                       .ReadValuePairs(application));
}

Table ReadTable(const CPOSDict& table) {
  Table read;
  KOB_T_NMT::CPOSDictIterator presets(table);
  for (presets.Begin(); !presets.IsDone(); presets.Next()) {
    const CPOSDict flags = table.GetDict(presets.CurKey(), false);
    std::map<std::string, double>& row = read[presets.CurKey()];
    KOB_T_NMT::CPOSDictIterator it(flags);
    for (it.Begin(); !it.IsDone(); it.Next()) {
      row[it.CurKey()] =
          KOB_T_NMT::CPOSNumber(flags.Get(it.CurKey(), false), false).Get();
    }
  }
  return read;
}

// The built-in table merged with the machine file's ShowHide subkeys.
Table MergedTable() {
  CPOSDict table = GetDefaultCloakTable();
  WinRegistryHelper(HKEY_LOCAL_MACHINE, kAdminKey).MergeShowHide(table);
  return ReadTable(table);
}

const std::map<std::string, double> kAllFour = {
    {"Pagemoor", 0}, {"Pixmere", 0}, {"Vectorn", 0}, {"Webbrel", 0}};

using RegistryHelperTest = FolderTest;

TEST_F(RegistryHelperTest, BuiltInCloakTableHoldsTheSeventeenPresets) {
  const Table table = ReadTable(GetDefaultCloakTable());
  EXPECT_EQ(table.size(), 17u);
  EXPECT_EQ(table.at("Standard"), kAllFour);
  EXPECT_EQ(table.at("PDFA1b 2005 RGB"), kAllFour);
  EXPECT_EQ(table.at("Rich Content PDF"),
            (std::map<std::string, double>{{"Vectorn", 0}}));
  EXPECT_EQ(table.at("PDFX4 2007 JPN"),
            (std::map<std::string, double>{{"Webbrel", 0}}));
}

// The host that makes nothing of the built-in text has run out of memory:
// the table fails with "bad allocation", wherever the host ran out.
TEST_F(RegistryHelperTest, ACloakTableTheHostCannotMakeIsABadAllocation) {
  const SweepResult result =
      SweepFaults(pdfhost::Resource::PosObject, [] { GetDefaultCloakTable(); });
  ASSERT_FALSE(result.failures.empty());
  for (const SweepFailure& failure : result.failures) {
    EXPECT_EQ(failure.what, "bad allocation") << failure;
  }
}

TEST_F(RegistryHelperTest, ValuePairsComeInOrderAsUnicodeStrings) {
  WriteMachine({kAdminSection + "\\SampleApp]",
                "\"Standard\"=\"Company Standard\"",
                "\"Press Quality\"=\"Print Shop\"", "\"Blank\"=\"\""});
  EXPECT_EQ(ReadPairs("SampleApp"),
            InEnumerationOrder({{"Standard", "Company Standard"},
                                {"Press Quality", "Print Shop"},
                                {"Blank", ""}}));
  // Key names ignore case; another application has no pairs.
  EXPECT_EQ(ReadPairs("sampleapp").size(), 3u);
  EXPECT_TRUE(ReadPairs("OtherApp").empty());

  // Without the admin key at all the helper holds no key.
  WriteMachine({});
  const WinRegistryHelper helper(HKEY_LOCAL_MACHINE, kAdminKey);
  EXPECT_FALSE(helper.IsOpen());
  EXPECT_EQ(helper.ReadValuePairs("SampleApp").Count(), 0);
}

TEST_F(RegistryHelperTest, ValuePairsTakeAnyTypeAsUtf16Text) {
  WriteMachine({kAdminSection + "\\SampleApp]",
                // "AB" as UTF-16LE without a terminator.
                "\"Raw\"=hex:41,00,42,00", "\"Number\"=dword:00000041"});
  EXPECT_EQ(ReadPairs("SampleApp"),
            InEnumerationOrder({{"Raw", "AB"}, {"Number", "A"}}));
}

TEST_F(RegistryHelperTest, MergeWithoutShowHideKeepsTheBuiltInTable) {
  EXPECT_EQ(MergedTable(), ReadTable(GetDefaultCloakTable()));
  UseAdminFolder(Root());
  EXPECT_EQ(MergedTable(), ReadTable(GetDefaultCloakTable()));
}

TEST_F(RegistryHelperTest, DefaultValueZeroRemovesTheApplicationsFlags) {
  WriteMachine({kAdminSection + "\\ShowHide\\Vectorn]", "@=\"0\"",
                // Not read once the default value is "0".
                "\"My Preset\"=\"1\""});
  const Table table = MergedTable();
  EXPECT_EQ(table.count("Rich Content PDF"), 0u);
  EXPECT_EQ(table.count("My Preset"), 0u);
  EXPECT_EQ(table.at("Standard"),
            (std::map<std::string, double>{
                {"Pagemoor", 0}, {"Pixmere", 0}, {"Webbrel", 0}}));
  EXPECT_EQ(table.size(), 16u);

  // The number 48 is "0" too; the number 0 is not.
  WriteMachine({kAdminSection + "\\ShowHide\\Vectorn]", "@=dword:00000030"});
  EXPECT_EQ(MergedTable().count("Rich Content PDF"), 0u);
  WriteMachine({kAdminSection + "\\ShowHide\\Vectorn]", "@=dword:00000000"});
  EXPECT_EQ(MergedTable().at("Rich Content PDF").at("Vectorn"), 0);
  EXPECT_EQ(MergedTable().at("").at("Vectorn"), 1);
}

TEST_F(RegistryHelperTest, ValuesSetFlagsAndAddPresets) {
  WriteMachine({kAdminSection + "\\ShowHide\\Webbrel]",
                "\"Press Quality\"=\"1\"",
                kAdminSection + "\\ShowHide\\Pixmere]", "\"My Preset\"=\"0\"",
                "\"Standard\"=dword:00000000"});
  const Table table = MergedTable();
  EXPECT_EQ(table.at("Press Quality"),
            (std::map<std::string, double>{{"Webbrel", 1}}));
  EXPECT_EQ(table.at("My Preset"),
            (std::map<std::string, double>{{"Pixmere", 0}}));
  EXPECT_EQ(table.at("Standard").at("Pixmere"), 1);
}

TEST_F(RegistryHelperTest, DataLongerThanFourBytesEndsTheApplicationsValues) {
  // The names sort in their order here, as Wine enumerates them.
  WriteMachine({kAdminSection + "\\ShowHide\\Webbrel]", "\"Early\"=\"0\"",
                "\"Long\"=\"abcd\"", "\"Tail\"=\"0\"",
                kAdminSection + "\\ShowHide\\Pagemoor]", "\"Other\"=\"0\""});
  const Table table = MergedTable();
  EXPECT_EQ(table.count("Early"), 1u);
  EXPECT_EQ(table.count("Long"), 0u);
  EXPECT_EQ(table.count("Tail"), 0u);
  EXPECT_EQ(table.count("Other"), 1u);  // the next application is read
}

#if !defined(_WIN32)
// On Linux a text of odd byte count in a registry file holds half a unit:
// it is not set, whether a value pair, a flag or an application's default
// value.
TEST_F(RegistryHelperTest, TextsOfOddByteCountAreNotSet) {
  WriteMachine(
      {kAdminSection + "\\SampleApp]", "\"Odd\"=hex(1):41,00,42,00,00,00,43",
       "\"Even\"=hex(1):41,00,00,00", kAdminSection + "\\ShowHide\\Vectorn]",
       "@=hex(1):30,00,00,00,30", "\"My Preset\"=hex(1):30,00,00",
       "\"Standard\"=hex(1):31,00,00"});
  EXPECT_EQ(ReadPairs("SampleApp"), (Pairs{{"Even", "A"}}));
  const Table table = MergedTable();
  // A default value "0" would have taken Vectorn's flags out.
  EXPECT_EQ(table.at("Rich Content PDF").at("Vectorn"), 0);
  EXPECT_EQ(table.count("My Preset"), 0u);
  EXPECT_EQ(table.at("Standard").at("Vectorn"), 0);
}
#endif

// A default value of more than 4 bytes is not "0", however it begins, and
// is the application's first value to enumerate: its values end there.
TEST_F(RegistryHelperTest, ADefaultValueLongerThanFourBytesEndsTheValues) {
  WriteMachine({kAdminSection + "\\ShowHide\\Vectorn]", "@=\"0000\"",
                "\"My Preset\"=\"0\""});
  const Table table = MergedTable();
  EXPECT_EQ(table.at("Rich Content PDF").at("Vectorn"), 0);
  EXPECT_EQ(table.count("My Preset"), 0u);
  EXPECT_EQ(table.count(""), 0u);
}

TEST_F(RegistryHelperTest, DefaultValueOtherThanZeroIsAPresetWithEmptyName) {
  WriteMachine({kAdminSection + "\\ShowHide\\Pagemoor]", "@=\"1\""});
  EXPECT_EQ(MergedTable().at(""),
            (std::map<std::string, double>{{"Pagemoor", 1}}));
}

TEST_F(RegistryHelperTest, RemoveApplicationFlagsDropsEmptiedPresets) {
  CPOSDict table = GetDefaultCloakTable();
  RemoveApplicationFlags(table, "Webbrel");
  const Table read = ReadTable(table);
  // Eleven presets flag Webbrel alone; the five with all four keep three.
  EXPECT_EQ(read.size(), 6u);
  EXPECT_EQ(read.at("Rich Content PDF"),
            (std::map<std::string, double>{{"Vectorn", 0}}));
  EXPECT_EQ(read.at("Oversized Pages").size(), 3u);
  RemoveApplicationFlags(table, "Nobody");
  EXPECT_EQ(ReadTable(table), read);
}

// The allocations that op makes in a freshly initialised component.
template <typename Op>
std::uint64_t PointsOf(pdfhost::Resource resource, Op op) {
  PDFSettingsTerminate();
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  const std::uint64_t start = pdfhost::AllocationCount(resource);
  op();
  const std::uint64_t points = pdfhost::AllocationCount(resource) - start;
  PDFSettingsTerminate();
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  return points;
}

const FaultPlan kPlans[] = {
    {pdfhost::Resource::Any, FaultForm::kOnce},
    {pdfhost::Resource::Any, FaultForm::kSticky},
    {pdfhost::Resource::PosObject, FaultForm::kOnce},
    {pdfhost::Resource::PosObject, FaultForm::kSticky},
};

// Only making the built-in table may fail; a failure inside the merge ends
// it and keeps what it merged: the built-in presets as they are, and of A
// and B, in their order, each missing, empty or with its flag.
TEST_F(RegistryHelperTest, AFailureInsideTheMergeKeepsWhatWasMerged) {
  WriteMachine(
      {kAdminSection + "\\ShowHide\\Webbrel]", "\"A\"=\"0\"", "\"B\"=\"0\""});
  const Table builtIn = ReadTable(GetDefaultCloakTable());
  const std::map<std::string, double> flag = {{"Webbrel", 0}};
  for (const FaultPlan& plan : kPlans) {
    const std::uint64_t tablePoints =
        PointsOf(plan.resource, [] { GetDefaultCloakTable(); });
    const SweepResult sweep = SweepFaults(
        plan,
        [] {
          CPOSDict table = GetDefaultCloakTable();
          WinRegistryHelper(HKEY_LOCAL_MACHINE, kAdminKey).MergeShowHide(table);
          return table;
        },
        [&](const CPOSDict& merged) {
          Table table = ReadTable(merged);
          const auto take = [&](const char* preset) {
            std::optional<std::map<std::string, double>> row;
            if (table.count(preset) != 0) row = table.at(preset);
            table.erase(preset);
            return row;
          };
          const auto a = take("A");
          const auto b = take("B");
          EXPECT_EQ(table, builtIn);
          for (const auto& row : {a, b}) {
            EXPECT_TRUE(!row.has_value() || row->empty() || *row == flag)
                << ::testing::PrintToString(*row);
          }
          if (b.has_value()) {
            EXPECT_EQ(a, flag);
          }
        });
    for (const SweepFailure& failure : sweep.failures) {
      EXPECT_LE(failure.point, tablePoints) << "the merge threw at " << failure;
    }
  }
}

// Only making the empty result may fail; a pair that cannot be made ends
// the pairs, and those gathered before it come back whole.
TEST_F(RegistryHelperTest, AFailureInsideThePairsKeepsThoseGathered) {
  WriteMachine({kAdminSection + "\\SampleApp]", "\"x\"=\"y\"", "\"z\"=\"w\"",
                "\"v\"=\"u\""});
  const Pairs all = ReadPairs("SampleApp");
  ASSERT_EQ(all, InEnumerationOrder({{"x", "y"}, {"z", "w"}, {"v", "u"}}));
  for (const FaultPlan& plan : kPlans) {
    // An application without a subkey: the result made, nothing read.
    const std::uint64_t emptyPoints =
        PointsOf(plan.resource, [] { ReadPairs("OtherApp"); });
    const SweepResult sweep = SweepFaults(
        plan,
        [] {
          return WinRegistryHelper(HKEY_LOCAL_MACHINE, kAdminKey)
              .ReadValuePairs("SampleApp");
        },
        [&](const CPOSArray& pairs) {
          const Pairs got = ReadPairs(pairs);
          EXPECT_LE(got.size(), all.size());
          EXPECT_TRUE(std::equal(got.begin(), got.end(), all.begin()))
              << ::testing::PrintToString(got);
        });
    for (const SweepFailure& failure : sweep.failures) {
      EXPECT_LE(failure.point, emptyPoints) << "the pairs threw at " << failure;
    }
  }
}

}  // namespace
