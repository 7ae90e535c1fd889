// pdfhost::SettingsFromDefaults and StandardSettings: strings become
// "JoboptionsString" bindata exactly where the schema wants a literal, the
// rest stays as CreateFromText made it; the result holds one reference for
// the caller; failures are reported and leave nothing behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "pdfsettings/standard_settings.h"
#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"
#include "pdfsettings/standard_texts.h"
#include "stdtexts_test.h"

namespace {

using namespace KOB_T_NMT;

// Strings as /text, "JoboptionsString" bindata as (bytes), other bindata as
// Type(bytes), numbers by %g, arrays in [], dictionaries in << >>.
std::string Describe(const CPOSObject& value) {
  if (CPOSString::IsPOSString(value)) return "/" + TextOf(value);
  if (CPOSNumber number(value, true); !number.IsEmpty()) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number.Get());
    return text;
  }
  if (CPOSBinData data(value, true); !data.IsEmpty()) {
    std::string bytes(static_cast<const char*>(data.GetBinData()),
                      data.GetSize());
    std::string type = data.GetTypeName();
    return (type == "JoboptionsString" ? "" : type) + "(" + bytes + ")";
  }
  if (CPOSArray array(value, true); !array.IsEmpty()) {
    std::string text = "[";
    for (int32_t i = 0; i < array.Count(); ++i) {
      text += (i == 0 ? "" : " ") + Describe(array.GetAt(i, false));
    }
    return text + "]";
  }
  CPOSDict dict(value, false);
  std::string text = "<<";
  for (const std::string& key : KeysOf(dict)) {
    text += " /" + key + " " + Describe(dict.Get(key.c_str(), false));
  }
  return text + " >>";
}

// Types of every kind the shaping has to tell apart.
constexpr const char* kSchema =
    "<Lit <category bindata oneof [JoboptionsString]> "
    "Uni <category bindata oneof [JoboptionsUnicodeString]> "
    "Any <category bindata> "
    "Flag <category string oneof [true false]> "
    "LitOrFlag <category union set [Lit Flag]> "
    "FlagOrLit <category union set [Flag Lit]> "
    "Self <category union set [Self]> "
    "Nested <category union set [Self Undefined LitOrFlag]> "
    "Lits <category array membertype Lit> "
    "Pair <category array membertype [Flag Lit]> "
    "Inner <category dict required <Name Lit> optional <Other Flag>> "
    "NameOnly <category dict optional <Name Flag>> "
    "Either <category union set [NameOnly Inner]> "
    "PDFSettings <category dict optional <A Lit B Uni C Any D LitOrFlag "
    "E FlagOrLit F Nested G Self H Lits I Pair J Inner K Either L int "
    "N Lit O Either>>>";

POSObject Shape(const char* schema, const char* defaults, std::string* error) {
  return pdfhost::SettingsFromDefaults(schema, defaults, error);
}

TEST_F(StandardTextsTest, StringsBecomeLiteralsWhereTheSchemaWantsThem) {
  std::string error;
  POSObject handle = Shape(kSchema,
                           "<A (a(b\\c) B x C y D z E w F v G u H [p q] "
                           "I [true r s] J <Name n Other o Unknown k> "
                           "K <Name m Other o> O <Name l> L 5 M extra N 7>",
                           &error);
  ASSERT_NE(handle, nullptr) << error;
  CPOSDict settings = Adopt(handle);
  EXPECT_EQ(Describe(settings),
            "<< /A (a\\(b\\\\c) /B /x /C (y) /D (z) /E /w /F (v) /G /u "
            "/H [(p) (q)] /I [/true (r) /s] "
            "/J << /Name (n) /Other /o /Unknown /k >> "
            "/K << /Name (m) /Other /o >> /O << /Name /l >> /L 5 /M /extra "
            "/N 7 >>");
}

TEST_F(StandardTextsTest, StandardSettingsMakeTheRegistryNameALiteral) {
  std::string error;
  POSObject handle = pdfhost::StandardSettings(&error);
  ASSERT_NE(handle, nullptr) << error;
  EXPECT_EQ(HostRefCount(handle), 1);
  CPOSDict settings = Adopt(handle);
  CPOSDict expected = ReadDict(PDFSettingsImpl::StandardDefaultsText);
  const std::string address = "http://www.color.org";
  expected.Put("PDFXRegistryName",
               CPOSBinData("JoboptionsString", address.data(), address.size()));
  EXPECT_TRUE(settings.IsEqual(expected)) << Describe(settings);
  EXPECT_EQ(KeysOf(settings), KeysOf(expected));
}

TEST_F(StandardTextsTest, FailuresSayWhatWentWrong) {
  const struct {
    const char* schema;
    const char* defaults;
    const char* error;
  } cases[] = {
      {"<A 1", "<>", "the schema text cannot be read: missing '>' for the '<'"},
      {nullptr, "<>", "the schema text cannot be read: no text"},
      {"[PDFSettings]", "<>", "the schema text is not a dictionary"},
      {kSchema, "<A (x>", "the defaults text cannot be read: missing ')'"},
      {kSchema, "word", "the defaults text is not a dictionary"},
      {"<A <category int>>", "<>", "the schema has no type PDFSettings"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Shape(c.schema, c.defaults, &error), nullptr) << c.error;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  EXPECT_EQ(Shape("<A 1", "<>", nullptr), nullptr);
}

TEST_F(StandardTextsTest, HostFaultsFailCleanly) {
  const SweepResult sweep = SweepFaults(pdfhost::Resource::Any, [] {
    std::string error;
    POSObject handle =
        Shape(kSchema, "<A a H [p q] J <Name n> K <Name m Other o>>", &error);
    if (handle == nullptr) throw std::runtime_error(error);
    Adopt(handle);
  });
  EXPECT_FALSE(sweep.failures.empty());
  for (const SweepFailure& failure : sweep.failures) {
    EXPECT_NE(failure.what, "") << failure;
    // The schema has the type; a failed look-up must not say otherwise.
    EXPECT_EQ(failure.what.find("no type PDFSettings"), std::string::npos)
        << failure;
  }
}

}  // namespace
