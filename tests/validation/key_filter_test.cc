// The key filter: keys the PDFSettings description does not know are removed
// from the copy only; the names of the description's own entries pass.
#include "settings/key_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pos/pos_dict.h"
#include "validation_test.h"

namespace {

using namespace KOB_T_NMT;
using PDFSettingsImpl::FilterUnknownKeys;

// Sorted so that the expectations do not depend on the order in which the dictionary lists its
// keys.
std::vector<std::string> SortedKeysOf(const CPOSDict& dict) {
  std::vector<std::string> keys = KeysOf(dict);
  std::sort(keys.begin(), keys.end());
  return keys;
}

class KeyFilterTest : public ValidationTest {};

// Of the six keys, Binding and CompatibilityLevel pass through the optional dictionary, category
// and optional as names of the description itself. SampleAppPrivateKey is in neither, and binding
// fails because case counts.
TEST_F(KeyFilterTest, RemovesUnknownKeysFromTheCopyOnly) {
  CPOSDict schema = DictFromText(
      "<PDFSettings <category dict optional <Binding BindingParams "
      "CompatibilityLevel real>>>");
  CPOSDict description = schema.GetDict("PDFSettings", false);
  CPOSDict optional = description.GetDict("optional", false);
  CPOSDict settings = Settings(
      "<< /Binding /Left /SampleAppPrivateKey 3 /CompatibilityLevel 1.4 "
      "/binding /Right /category /dict /optional true >> setkalderparams");
  CPOSDict copy(settings.Clone(), false);
  // A second clone, never given to the filter, against which the settings are compared afterwards.
  const CPOSObject before = settings.Clone();

  FilterUnknownKeys(settings, copy, description, optional);

  EXPECT_EQ(SortedKeysOf(copy),
            (std::vector<std::string>{"Binding", "CompatibilityLevel",
                                      "category", "optional"}));
  EXPECT_TRUE(settings.IsEqual(before));
  // The count guards against a comparison in which both sides had lost keys.
  EXPECT_EQ(settings.Count(), 6);
}

// The same kind of key fares differently here: Binding has no entry in the empty optional
// dictionary and goes, while category stays because the description has an entry of that name.
TEST_F(KeyFilterTest, AnEmptyOptionalDictionaryLeavesOnlyDescriptionNames) {
  CPOSDict schema = DictFromText("<PDFSettings <category dict optional <>>>");
  CPOSDict description = schema.GetDict("PDFSettings", false);
  CPOSDict optional = description.GetDict("optional", false);
  CPOSDict settings =
      Settings("<< /Binding /Left /category /dict >> setkalderparams");
  CPOSDict copy(settings.Clone(), false);
  FilterUnknownKeys(settings, copy, description, optional);
  EXPECT_EQ(KeysOf(copy), std::vector<std::string>{"category"});
}

}  // namespace
