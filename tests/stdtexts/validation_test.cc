// The standard settings, the press preset and the Japanese page marks are
// valid for the standard schema, as the host's struct validator judges them
// when a host program calls it directly: POSStructValidatorInterface, no
// check procedures registered, failures collected from the error procedure.
// Also after a joboptions round trip (without "KalderData", which only the
// component's own validation filters out). A few invalid values show that
// the validator does look. None of the values needs a check procedure:
// CompatibilityLevel 1.4 and 1.6 are read as the very doubles the schema's
// "oneof" holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"
#include "pdfsettings/standard_texts.h"
#include "stdtexts_test.h"

namespace {

using namespace KOB_T_NMT;

std::vector<std::string> failures;

void CollectFailure(const char* failure) { failures.emplace_back(failure); }

class StandardValidationTest : public StandardTextsTest {
 protected:
  void SetUp() override {
    StandardTextsTest::SetUp();
    ASSERT_TRUE(validators_.Complete()) << "the host lacks its validator";
    schema_ = ReadDict(PDFSettingsImpl::StandardSchemaText);
  }
  void TearDown() override {
    schema_ = CPOSDict();
    failures.clear();
    StandardTextsTest::TearDown();
  }

  // The failure texts of validating value as the schema type typeName;
  // "(no validator)" when the host would not make one.
  std::vector<std::string> Validate(const CPOSObject& value,
                                    const char* typeName = "PDFSettings") {
    failures.clear();
    POSValidator validator =
        validators_.NewPOSStructValidator(schema_.Handle());
    if (validator == nullptr) return {"(no validator)"};
    containers_.AddRef(validator);
    EXPECT_NE(validators_.ValidateSchema(validator), 0)
        << "the schema is not sound";
    KOBStringAtom method = strings_.NewStringAtom("Validate");
    KOBStringAtom procType = strings_.NewStringAtom("POSValidatorValidateProc");
    KOBStringAtom type = strings_.NewStringAtom(typeName);
    KOBProc proc = nullptr;
    KOBError error =
        containers_.GetMethod(&proc, validator, method, procType, 0);
    EXPECT_EQ(error, nullptr);
    if (proc != nullptr) {
      reinterpret_cast<POSValidatorValidateProc>(proc)(
          validator, value.Handle(), type, CollectFailure);
    } else {
      failures.push_back("(no Validate method)");
    }
    strings_.DeleteStringAtom(type);
    strings_.DeleteStringAtom(procType);
    strings_.DeleteStringAtom(method);
    containers_.Release(validator);
    return failures;
  }

  // Settings read back from their joboptions text, without the page-device
  // part that the writer adds.
  static CPOSDict RoundTripped(const CPOSDict& settings) {
    CPOSDict read = ReadJoboptions(WriteJoboptions(settings));
    read.Remove("KalderData");
    return read;
  }

  CPOSDict schema_;

 private:
  pdfhost::POSStructValidatorProcs validators_;
  pdfhost::ContainerProcs containers_;
  pdfhost::StringProcs strings_;
};

using Failures = std::vector<std::string>;

TEST_F(StandardValidationTest, StandardSettingsAreValid) {
  CPOSDict settings = StandardSettingsDict();
  EXPECT_EQ(Validate(settings), Failures{});
  EXPECT_EQ(Validate(RoundTripped(settings)), Failures{});
}

TEST_F(StandardValidationTest, PressQualitySettingsAreValid) {
  CPOSDict settings = PressQualitySettingsDict();
  EXPECT_EQ(Validate(settings), Failures{});
  EXPECT_EQ(Validate(RoundTripped(settings)), Failures{});
}

TEST_F(StandardValidationTest, JapaneseMarksAreValidLocalizedMarks) {
  EXPECT_EQ(Validate(ReadDict(PDFSettingsImpl::JapaneseMarksDefaultsText),
                     "LocalizedMarksDict"),
            Failures{});
}

TEST_F(StandardValidationTest, InvalidValuesFail) {
  // The defaults as CreateFromText makes them: the registry name is a
  // string where the schema wants bindata.
  Failures failed = Validate(ReadDict(PDFSettingsImpl::StandardDefaultsText));
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].rfind("PDFXRegistryName ", 0), 0u) << failed[0];

  CPOSDict settings = StandardSettingsDict();
  settings.Put("CompatibilityLevel", CPOSNumber(1.25));
  settings.Put("ColorImageResolution", CPOSNumber(5));
  failed = Validate(settings);
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_EQ(failed[0].rfind("CompatibilityLevel ", 0), 0u) << failed[0];
  EXPECT_EQ(failed[1].rfind("ColorImageResolution ", 0), 0u) << failed[1];
}

}  // namespace
