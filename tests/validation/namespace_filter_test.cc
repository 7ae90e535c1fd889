// The namespace filter: which OtherNamespaces dictionaries it removes from a
// copy of the settings, by their Namespace, and that it touches nothing but
// the copy.
#include "settings/namespace_filter.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "validation_test.h"

namespace {

using namespace KOB_T_NMT;
using PDFSettingsImpl::FilterOtherNamespaces;

class NamespaceFilterTest : public ValidationTest {};

// Settings whose OtherNamespaces holds one element per text given.
std::string WithNamespaces(const std::string& elements) {
  // Elements are joined as plain text, so callers can put several one after another between the
  // brackets.
  return "<< /OtherNamespaces [ " + elements + " ] >> setkalderparams";
}

std::string Element(const std::string& nameSpace) {
  return "<< /AsReaderWrites true /Namespace [ " + nameSpace + " ] >>";
}

// The number of OtherNamespaces elements left in a copy of the settings
// after the filter ran; the settings themselves must keep every element.
int32_t KeptAfterFilter(const std::string& text) {
  // The count taken before filtering is compared with the settings afterwards, so each case also
  // proves that removing from the clone does not reach the original array.
  CPOSDict settings = Settings(text);
  const int32_t before = settings.GetArray("OtherNamespaces", false).Count();
  CPOSDict copy(settings.Clone(), false);
  FilterOtherNamespaces(copy);
  EXPECT_EQ(settings.GetArray("OtherNamespaces", false).Count(), before);
  return copy.GetArray("OtherNamespaces", false).Count();
}

struct NamespaceCase {
  const char* nameSpace;
  bool kept;
};

// Each row holds maker, application and version in that order. Some applications pass with
// whatever version the rows give, even an empty one, as Vectorn does; others pass only with
// certain versions, as Webbrel does with 8.0 but not 7.0. The comparison is exact: a trailing
// space in the version or a small first letter in a name is enough for removal.
TEST_F(NamespaceFilterTest, DecidesByMakerApplicationAndVersion) {
  const NamespaceCase cases[] = {
      {"(Norvane) (Pagemoor) (4.0)", true},
      {"(Norvane) (Pagemoor) (5.0)", true},
      {"(Norvane) (Pagemoor) (3.0)", false},
      {"(Norvane) (Pagemoor) (5.0 )", false},
      {"(Norvane) (VNandPMPrivate) (1.0)", true},
      {"(Norvane) (VNandPMPrivate) (anything)", true},
      {"(Norvane) (Vectorn) (9.9)", true},
      {"(Norvane) (Vectorn) ()", true},
      {"(Norvane) (Webbrel) (8.0)", true},
      {"(Norvane) (Webbrel) (7.0)", false},
      {"(Norvane) (Tessaline) (2.0)", true},
      {"(Norvane) (Tessaline) (4.0)", false},
      {"(Norvane) (SampleApp) (5.0)", false},
      {"(Norvane) (pagemoor) (5.0)", false},
      {"(ExampleMaker) (Pagemoor) (5.0)", false},
      {"(ExampleMaker) (Vectorn) (1.0)", false},
      {"(norvane) (Vectorn) (1.0)", false},
      // Members beyond the third are not looked at.
      {"(Norvane) (Webbrel) (8.0) (ExampleMaker) 17", true},
      // Names, Unicode strings and numbers equal no literal.
      {"/Norvane (Vectorn) (1.0)", false},
      {"(Norvane) /Vectorn (1.0)", false},
      {"(Norvane) (Pagemoor) /5.0", false},
      {"(Norvane) (Pagemoor) 5.0", false},
      {"<FEFF004E006F007200760061006E0065> (Vectorn) (1.0)", false},
  };
  for (const NamespaceCase& c : cases) {
    SCOPED_TRACE(c.nameSpace);
    // The array holds a single element, so the count left is 1 when it was kept and 0 when it was
    // removed.
    EXPECT_EQ(KeptAfterFilter(WithNamespaces(Element(c.nameSpace))),
              c.kept ? 1 : 0);
  }
}

// Removal needs a full identification. The cases lack it in turn: fewer than three members, no
// Namespace at all, a Namespace that is no array, and elements that are no dictionaries, even
// where their text names a foreign maker.
TEST_F(NamespaceFilterTest, KeepsElementsItCannotIdentify) {
  const char* elements[] = {
      "<< /Namespace [ (ExampleMaker) (SampleApp) ] >>",
      "<< /Namespace [ ] >>",
      "<< /AsReaderWrites true >>",
      "<< /Namespace (ExampleMaker) >>",
      "[ (ExampleMaker) (SampleApp) (1.0) ]",
      "(ExampleMaker)",
      "42",
  };
  for (const char* element : elements) {
    SCOPED_TRACE(element);
    EXPECT_EQ(KeptAfterFilter(WithNamespaces(element)), 1);
  }
}

TEST_F(NamespaceFilterTest, RemovalsDoNotShiftElementsStillToBeVisited) {
  const std::string removed = Element("(ExampleMaker) (SampleApp) (1.0)");
  const std::string kept = Element("(Norvane) (Vectorn) (1.0)");
  // The kept element sits between two removed ones. Code that used the original positions after
  // the first removal would look for the last element at 2, where nothing is left, and two
  // elements would remain.
  CPOSDict settings = Settings(WithNamespaces(removed + kept + removed));
  CPOSDict copy(settings.Clone(), false);
  FilterOtherNamespaces(copy);
  CPOSArray left = copy.GetArray("OtherNamespaces", false);
  ASSERT_EQ(left.Count(), 1);
  CPOSArray original = settings.GetArray("OtherNamespaces", false);
  // Compares with position 1 of the untouched settings, which proves that the right element
  // survived and not merely that one did.
  EXPECT_TRUE(left.GetAt(0, false).IsEqual(original.GetAt(1, false)));

  // Every element removed leaves an empty array, still present.
  settings = Settings(WithNamespaces(removed + removed + removed));
  copy = CPOSDict(settings.Clone(), false);
  // Three removable neighbours catch a forward walk that steps on after each removal: it would
  // delete at 0 and 1, then stop with one element left.
  FilterOtherNamespaces(copy);
  EXPECT_EQ(copy.GetArray("OtherNamespaces", false).Count(), 0);
}

// The key is absent, holds a string, or holds a dictionary whose Namespace would mean removal
// inside an array. The filter must neither fail on these nor add or change anything.
TEST_F(NamespaceFilterTest, SettingsWithoutAnArrayAreLeftAlone) {
  const char* texts[] = {
      "<< /CompatibilityLevel 1.4 >> setkalderparams",
      "<< /OtherNamespaces (ExampleMaker) >> setkalderparams",
      "<< /OtherNamespaces << /Namespace [ (ExampleMaker) (SampleApp) (1.0) ] "
      ">> >> setkalderparams",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    CPOSDict settings = Settings(text);
    CPOSDict copy(settings.Clone(), false);
    FilterOtherNamespaces(copy);
    // Compares the whole dictionaries, so a change to some other key would show as well.
    EXPECT_TRUE(copy.IsEqual(settings));
  }
}

}  // namespace
