// The validating operations of a settings object: they use the schema text
// the object was made with, IsPDFSettingsValid leaves the object alone, and
// SetSettings replaces the settings dictionary only when valid, without
// touching the file binding.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pos/pos_dict.h"
#include "settings/pdf_settings_file.h"
#include "settings/pdf_settings_object.h"
#include "small_schema.h"
#include "support/temp_folder.h"
#include "support/unicode_paths.h"
#include "validation_test.h"

namespace {

using namespace KOB_T_NMT;
using PDFSettingsImpl::PDFSettingsFile;
using PDFSettingsImpl::PDFSettingsObject;

class SettingsObjectValidationTest : public ValidationTest {};

std::string Joboptions(const std::string& entries) {
  return "<< " + entries + " >> setkalderparams";
}

TEST_F(SettingsObjectValidationTest, ValidatesAgainstItsOwnSchemaText) {
  std::string schema = kSmallSchema;
  CPOSDict settings = Settings(Joboptions("/Binding /Middle /Optimize true"));
  const auto object =
      std::make_unique<PDFSettingsObject>(settings, schema.c_str());
  // The object keeps its own copy of the text.
  schema.assign(schema.size(), ' ');

  EXPECT_EQ(KeysOf(FailuresOf(object->IsPDFSettingsValid())),
            std::vector<std::string>{"Binding"});
  EXPECT_EQ(object->GetSettings().Handle(), settings.Handle());
  EXPECT_EQ(FailuresOf(object->ValidateSettings(
                Settings(Joboptions("/Binding /Right")))),
            Failures{});
}

TEST_F(SettingsObjectValidationTest, SetSettingsReplacesOnlyValidSettings) {
  CPOSDict settings = Settings(Joboptions("/Binding /Left"));
  const auto object =
      std::make_unique<PDFSettingsObject>(settings, kSmallSchema);

  const Failures refused = FailuresOf(
      object->SetSettings(Settings(Joboptions("/CompatibilityLevel 1.25"))));
  EXPECT_EQ(refused,
            (Failures{{"CompatibilityLevel", "Invalid CompatibilityLevel"}}));
  EXPECT_EQ(object->GetSettings().Handle(), settings.Handle());

  EXPECT_EQ(FailuresOf(object->SetSettings(
                Settings(Joboptions("/CompatibilityLevel 1.5")))),
            Failures{});
  // The dictionary handed out before is no longer the object's.
  EXPECT_NE(object->GetSettings().Handle(), settings.Handle());
  EXPECT_TRUE(object->GetSettings().IsEqual(
      Settings(Joboptions("/Binding /Left /CompatibilityLevel 1.5"))));
  EXPECT_FALSE(settings.Has("CompatibilityLevel"));
}

TEST_F(SettingsObjectValidationTest, SetSettingsKeepsTheFileBinding) {
  TempFolder folder;
  const std::string path = folder / "bound.joboptions";
  WriteWholeFile(
      path, Joboptions("/Binding /Left") + "\r\n<<\r\n>> setpagedevice\r\n");
  ASSERT_TRUE(SetWriteTime(path, 1'600'000'000, 0));
  const auto object =
      std::make_unique<PDFSettingsFile>(PathOf(path), kSmallSchema);
  ASSERT_FALSE(object->IsDirty());

  EXPECT_EQ(
      FailuresOf(object->SetSettings(Settings(Joboptions("/Binding /Right")))),
      Failures{});
  EXPECT_FALSE(object->IsDirty());
  EXPECT_EQ(ReadWholeFile(path),
            Joboptions("/Binding /Left") + "\r\n<<\r\n>> setpagedevice\r\n");
}

}  // namespace
