// The changes of `pdfsettings set` on settings read by the program's value
// lexer: nested paths change a copy of their top-level value, never a value
// the settings hold; the schema's known keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cliunits/cliunits_test.h"
#include "component/pos_values.h"
#include "pdfsettings/standard_texts.h"
#include "schema/schema_keys.h"
#include "settings/settings_edit.h"

namespace {

using pdfcli::ContainerRef;
using pdfcli::ParseKeyPath;

// Tries the two ways of changing settings: NewValues gathers changes into a separate dictionary of
// top-level keys, while RemoveFromSettings edits the settings it is given. The fixture reads one
// small dictionary with nested values, and most tests compare JSON text, so a change to a value
// that should have been copied shows up. The last test turns to the schema and the keys it knows.
class SettingsEditTest : public CliUnitsTest {
 protected:
  ContainerRef Settings() {
    return pdfcli::ReadValue(
        host, "<< /Dict << /A 1 /List [1 2 3] >> /Name /X /Other (o) >>");
  }
  POSObject At(POSObject settings, const char* key) {
    return pdfcli::ValueOf(host, settings, key);
  }
};

TEST_F(SettingsEditTest, NestedChangesGatherInOneCopyOfTheTopLevelValue) {
  ContainerRef settings = Settings();
  const std::string before = Json(settings.get());
  pdfcli::NewValues values(host);
  values.Set(settings.get(), ParseKeyPath("Dict/A"),
             pdfcli::ReadValue(host, "9"));
  values.Set(settings.get(), ParseKeyPath("Dict/List[0]"),
             pdfcli::ReadValue(host, "7"));
  // List holds three values, so position 3 is just past its end and appends. Position 4 would
  // leave a gap and is refused in a later test.
  values.Set(settings.get(), ParseKeyPath("Dict/List[3]"),
             pdfcli::ReadValue(host, "4"));
  values.Set(settings.get(), ParseKeyPath("Dict/New"),
             pdfcli::ReadValue(host, "/Y"));
  values.Set(settings.get(), ParseKeyPath("Name"),
             pdfcli::ReadValue(host, "/Z"));
  // Only the top-level keys that were touched are here: Dict once, with all four nested changes,
  // and Name, but not Other.
  const ContainerRef dict = values.Dictionary();
  EXPECT_EQ(Json(dict.get()),
            R"({"Dict":{"A":9,"List":[7,2,3,4],"New":"Y"},"Name":"Z"})");
  EXPECT_EQ(Json(settings.get()), before);
}

TEST_F(SettingsEditTest, AWholeValueGivenFirstIsChangedItself) {
  ContainerRef settings = Settings();
  pdfcli::NewValues values(host);
  // With Dict already among the new values, the next Set must start from it: the settings' own
  // Dict has no B to go into.
  values.Set(settings.get(), ParseKeyPath("Dict"),
             pdfcli::ReadValue(host, "<< /B [1] >>"));
  values.Set(settings.get(), ParseKeyPath("Dict/B[0]"),
             pdfcli::ReadValue(host, "2"));
  EXPECT_EQ(Json(values.Dictionary().get()), R"({"Dict":{"B":[2]}})");
}

TEST_F(SettingsEditTest, NestedRemovalPutsAChangedCopyBack) {
  ContainerRef settings = Settings();
  // Keeps the old Dict alive through the removal, so that it can be compared after the settings
  // have a changed copy in its place.
  const ContainerRef held =
      ContainerRef::Retain(host, At(settings.get(), "Dict"));
  const std::string heldBefore = Json(held.get());
  pdfcli::RemoveFromSettings(host, settings.get(),
                             ParseKeyPath("Dict/List[1]"));
  pdfcli::RemoveFromSettings(host, settings.get(), ParseKeyPath("Other"));
  // Removing position 1 closes the gap, so [1 2 3] becomes [1 3].
  EXPECT_EQ(Json(settings.get()),
            R"({"Dict":{"A":1,"List":[1,3]},"Name":"X"})");
  EXPECT_EQ(Json(held.get()), heldBefore);
}

TEST_F(SettingsEditTest, PathsThatLeadNowhereAreRefused) {
  ContainerRef settings = Settings();
  const char* removals[] = {"Missing", "Dict/Missing", "Dict/List[3]", "Name/X",
                            "Dict/A[0]"};
  for (const char* path : removals) {
    EXPECT_THROW(
        pdfcli::RemoveFromSettings(host, settings.get(), ParseKeyPath(path)),
        pdfcli::PathNotFound)
        << path;
  }
  // The last step may name a new member, as Dict/New did above, but what leads to it must exist
  // and be of the right kind: X cannot be set inside a name, nor [0] inside a number.
  const char* sets[] = {"Missing/A", "Dict/Missing/A", "Dict/List[4]", "Name/X",
                        "Dict/A[0]"};
  for (const char* path : sets) {
    // A fresh NewValues for each path, so that nothing gathered for one can affect the next.
    pdfcli::NewValues values(host);
    EXPECT_THROW(values.Set(settings.get(), ParseKeyPath(path),
                            pdfcli::ReadValue(host, "1")),
                 pdfcli::PathNotFound)
        << path;
  }
}

TEST_F(SettingsEditTest, SchemaKeysAreThoseValidationKeeps) {
  const pdfcli::SchemaKeys keys =
      pdfcli::SchemaKeys::Read(host, PDFSettingsImpl::StandardSchemaText);
  EXPECT_TRUE(keys.Knows("ColorImageResolution"));
  EXPECT_TRUE(keys.Knows("OtherNamespaces"));
  EXPECT_FALSE(keys.Knows("ColourImageResolution"));
  EXPECT_FALSE(keys.Knows("KalderData"));
  const ContainerRef settings = pdfcli::ReadValue(
      host, "<< /Zeta 1 /Binding /Left /KalderData (x) /Alpha 2 >>");
  // Unknown keys come in the dictionary's order, not sorted. KalderData is left out although Knows
  // denies it.
  EXPECT_EQ(keys.UnknownIn(host, settings.get()),
            (std::vector<std::string>{"Zeta", "Alpha"}));

  // Text that makes no schema must throw, not pass for a schema without keys.
  for (const char* schema : {"<<", "word", "<A <category int>>"}) {
    EXPECT_THROW(pdfcli::SchemaKeys::Read(host, schema), pdfcli::SchemaError)
        << schema;
  }
}

}  // namespace
