// The program reads a registry folder value as the component takes it in:
// its mirror of the byte-order rule (cli/text/component_unicode.h) gives
// the units that a SharedUnicodeString made of the same native text holds,
// for texts with and without marks, with separators, and empty.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "binding/shared_buffer.h"
#include "filemgmt/shared_unicode_string.h"
#include "support/component_test.h"
#include "text/component_unicode.h"

namespace {

using namespace KOB_T_NMT;

// The units the component keeps of a native text.
std::u16string ComponentKept(const std::u16string& native) {
  const SharedUnicodeString kept(
      reinterpret_cast<const WCHAR*>(native.c_str()));
  const CKOBSharedBuffer bytes =
      kept.GetBytes(SharedUnicodeString::kNativeOrder, false, false);
  std::u16string units(bytes.Size() / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), bytes.Bytes(), bytes.Size());
  return units;
}

class FolderValueRuleTest : public ComponentTest {};

TEST_F(FolderValueRuleTest, TheProgramTakesAFolderValueAsTheComponentDoes) {
  const std::vector<std::u16string> values = {
      u"",
      u"/srv/pdf-presets",
      u"C:\\Presets\\Office",
      u"\uFEFF",
      u"\uFFFE",
      u"\uFEFF/srv/pdf-presets",
      u"\uFEFF\uFEFF/srv",
      u"\uFFFE\u2F00\u7300\u7200\u7600",  // "/srv", bytes swapped
      u"\uFFFE\uFEFF/a",
      u"\uFFFE\uFFFE",
      u"/srv/\uFEFF/x\u00e9\u20ac",
      u"\uFFFE\u00D8\u00DC",  // swapped, a surrogate pair
      u"\uFFFE\u3DD8",        // swapped into a lone surrogate
      u"\\\\server\\share\\",
  };
  for (const std::u16string& value : values) {
    EXPECT_EQ(pdfcli::ComponentUnits(value), ComponentKept(value))
        << "value of " << value.size() << " units, first "
        << (value.empty() ? 0 : static_cast<int>(value.front()));
  }
}

}  // namespace
