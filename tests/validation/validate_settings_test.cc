// ValidateSettings against a small schema: the failures it reports and
// their shape, what the filters hide from the validator, the settings left
// unchanged, schemas it cannot use, and exceptions that end a validation.
#include "settings/validate_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/errors.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "settings/current_collector.h"
#include "small_schema.h"
#include "validation_test.h"

namespace {

using namespace KOB_T_NMT;
using PDFSettingsImpl::ValidateSettings;

class ValidateSettingsTest : public ValidationTest {};

std::string Joboptions(const std::string& entries) {
  return "<< " + entries + " >> setkalderparams";
}

// The failures of settings against the small schema; the settings must come
// out of the validation as they went in.
Failures Validate(const std::string& entries) {
  CPOSDict settings = Settings(Joboptions(entries));
  const CPOSObject before = settings.Clone();
  const CPOSArray result = ValidateSettings(settings, kSmallSchema);
  EXPECT_TRUE(settings.IsEqual(before));
  EXPECT_EQ(PDFSettingsImpl::CurrentCollector(), nullptr);
  return FailuresOf(result);
}

TEST_F(ValidateSettingsTest, ValidSettingsGiveAnEmptyArray) {
  CPOSDict settings = Settings(Joboptions("/CompatibilityLevel 1.4"));
  const CPOSArray result = ValidateSettings(settings, kSmallSchema);
  ASSERT_FALSE(result.IsEmpty());
  EXPECT_EQ(result.Count(), 0);
  EXPECT_EQ(Validate(""), Failures{});
}

TEST_F(ValidateSettingsTest, TheComponentsChecksDecideTheirTypes) {
  const struct {
    const char* entries;
    Failures failures;
  } cases[] = {
      {"/CompatibilityLevel 1.4", {}},
      {"/CompatibilityLevel 1.7", {}},
      // Rounds to the single-precision 1.2: the check passes what the
      // schema's own oneof would refuse.
      {"/CompatibilityLevel 1.2000001", {}},
      {"/CompatibilityLevel 1.2000002",
       {{"CompatibilityLevel", "Invalid CompatibilityLevel"}}},
      {"/CompatibilityLevel 1.25",
       {{"CompatibilityLevel", "Invalid CompatibilityLevel"}}},
      {"/CompatibilityLevel /1.4",
       {{"CompatibilityLevel", "Invalid CompatibilityLevel"}}},
      {"/ColorImageDepth -1", {}},
      {"/ColorImageDepth 16", {}},
      {"/ColorImageDepth 3", {{"ColorImageDepth", "Invalid ImageDepth"}}},
      {"/ColorImageDepth 32", {{"ColorImageDepth", "Invalid ImageDepth"}}},
      {"/ColorImageDepth (8)", {{"ColorImageDepth", "Invalid ImageDepth"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    EXPECT_EQ(Validate(c.entries), c.failures);
  }
}

TEST_F(ValidateSettingsTest, FailuresAreSplitAtTheFirstBlankInReportOrder) {
  const Failures failures = Validate(
      "/Binding /Middle /CompatibilityLevel 1.25 /ColorImageResolution 5 "
      "/Optimize true /ColorImageDepth 3");
  EXPECT_EQ(KeysOf(failures), (std::vector<std::string>{
                                  "Binding", "CompatibilityLevel",
                                  "ColorImageResolution", "ColorImageDepth"}));
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.key);
    EXPECT_FALSE(failure.message.empty());
    EXPECT_NE(failure.message.front(), ' ');
  }
  // A message may hold blanks of its own: only the first one splits.
  ASSERT_EQ(failures.size(), 4u);
  EXPECT_NE(failures[0].message.find(' '), std::string::npos);
}

TEST_F(ValidateSettingsTest, UnknownKeysAreHiddenFromTheValidatorOnly) {
  // KalderData comes from the page-device part; the other keys belong to
  // other programs. None is reported, and all stay in the settings.
  const std::string text =
      "<< /Binding /Left /SampleAppResolution 12 /binding /Middle >> "
      "setkalderparams << /PageSize [612 792] >> setpagedevice";
  CPOSDict settings = Settings(text);
  ASSERT_TRUE(settings.Has("KalderData"));
  const CPOSObject before = settings.Clone();
  EXPECT_EQ(FailuresOf(ValidateSettings(settings, kSmallSchema)), Failures{});
  EXPECT_TRUE(settings.IsEqual(before));
  EXPECT_TRUE(settings.Has("SampleAppResolution"));
}

TEST_F(ValidateSettingsTest, TheDescriptionsOwnEntryNamesPassTheKeyFilter) {
  // "category" and "optional" are entries of the PDFSettings description,
  // so the key filter keeps them; the validator then refuses them as
  // members PDFSettings does not list.
  const Failures failures =
      Validate("/category /dict /Binding /Left /optional true");
  EXPECT_EQ(failures, (Failures{{"category", "is not allowed here"},
                                {"optional", "is not allowed here"}}));
}

TEST_F(ValidateSettingsTest, OtherNamespacesOfUnknownVersionsAreNotValidated) {
  const std::string badSlug = "/IncludeSlug /maybe";
  const auto element = [&](const char* version) {
    return "<< /Namespace [ (Norvane) (Pagemoor) (" + std::string(version) +
           ") ] " + badSlug + " >>";
  };
  // 3.0 is removed before validation; 5.0 is validated and fails.
  EXPECT_EQ(Validate("/OtherNamespaces [ " + element("3.0") + " ]"),
            Failures{});
  EXPECT_EQ(KeysOf(Validate("/OtherNamespaces [ " + element("5.0") + " ]")),
            std::vector<std::string>{"OtherNamespaces[0]"});
  // Indexes count in the filtered copy: the 5.0 element, second in the
  // settings, is the first one the validator sees.
  EXPECT_EQ(KeysOf(Validate("/OtherNamespaces [ " + element("3.0") +
                            element("5.0") + " ]")),
            std::vector<std::string>{"OtherNamespaces[0]"});
  // An element of another maker is removed whatever it holds.
  EXPECT_EQ(Validate("/OtherNamespaces [ << /Namespace [ (ExampleMaker) "
                     "(Vectorn) (1.0) ] /Anything 1 >> ]"),
            Failures{});
  // An element the filter cannot identify is kept, and validated.
  EXPECT_EQ(KeysOf(Validate("/OtherNamespaces [ << /Namespace [ (Norvane) "
                            "(Vectorn) ] /Anything 1 >> ]")),
            std::vector<std::string>{"OtherNamespaces[0]"});
}

TEST_F(ValidateSettingsTest, TwoValidationsInARowKeepTheirFailuresApart) {
  CPOSDict invalid = Settings(Joboptions("/Binding /Middle"));
  CPOSDict valid = Settings(Joboptions("/Binding /Left"));
  EXPECT_EQ(KeysOf(FailuresOf(ValidateSettings(invalid, kSmallSchema))),
            std::vector<std::string>{"Binding"});
  EXPECT_EQ(PDFSettingsImpl::CurrentCollector(), nullptr);
  EXPECT_EQ(FailuresOf(ValidateSettings(valid, kSmallSchema)), Failures{});
  EXPECT_EQ(PDFSettingsImpl::CurrentCollector(), nullptr);
}

// What ValidateSettings threw for a schema, as (kind, what, number).
struct Thrown {
  std::string kind;
  std::string what;
  int32_t number = 0;
  bool operator==(const Thrown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Thrown& thrown) {
  return out << thrown.kind << " \"" << thrown.what << "\" " << thrown.number;
}

Thrown ThrownFor(const char* schema) {
  CPOSDict settings = Settings(Joboptions("/Binding /Left /Unknown 1"));
  const CPOSObject before = settings.Clone();
  Thrown thrown{"nothing", "", 0};
  try {
    ValidateSettings(settings, schema);
  } catch (const CPDFSettingsError& e) {
    thrown = {"CPDFSettingsError", e.what(), e.Number()};
  } catch (const POSException& e) {
    thrown = {"POSException", e.what(), 0};
  } catch (const std::exception& e) {
    thrown = {"other", e.what(), 0};
  }
  EXPECT_TRUE(settings.IsEqual(before));
  EXPECT_EQ(PDFSettingsImpl::CurrentCollector(), nullptr);
  return thrown;
}

TEST_F(ValidateSettingsTest, SchemasThatCannotValidateSettingsAreErrors) {
  const char* unreadable = "<PDFSettings <category dict optional <>>";
  const char* message = nullptr;
  EXPECT_TRUE(CPOSObject::CreateFromText(unreadable, &message, true).IsEmpty());
  ASSERT_NE(message, nullptr);
  const std::string hostMessage = message;

  const struct {
    const char* schema;
    Thrown thrown;
  } cases[] = {
      {unreadable, {"CPDFSettingsError", hostMessage, 4}},
      {"", {"CPDFSettingsError", "", 4}},
      {"[PDFSettings]",
       {"POSException", "downcast from CPOSObject to CPOSDict failed"}},
      {"<Other <category dict optional <>>>",
       {"POSException", "CPOSDict::Get failed"}},
      {"<PDFSettings <category dict>>",
       {"POSException", "CPOSDict::Get failed"}},
      {"<PDFSettings <category dict required <Binding BindingParams>>>",
       {"POSException", "CPOSDict::Get failed"}},
      {"<PDFSettings 3>",
       {"POSException", "downcast from CPOSObject to CPOSDict failed"}},
      {"<PDFSettings <category dict optional [Binding]>>",
       {"POSException", "downcast from CPOSObject to CPOSDict failed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.schema);
    Thrown expected = c.thrown;
    if (std::string(c.schema).empty()) {
      // The host's own message for an empty text.
      const char* emptyMessage = nullptr;
      CPOSObject::CreateFromText("", &emptyMessage, true);
      expected.what = emptyMessage != nullptr ? emptyMessage : "";
    }
    EXPECT_EQ(ThrownFor(c.schema), expected);
  }
}

TEST_F(ValidateSettingsTest, AnExceptionInTheErrorProcedureEndsTheValidation) {
  // One failure; the last three POS objects made are the failure entry and
  // its two strings. Making the entry fails: the error procedure throws
  // inside the host's Validate, and the exception comes out of it.
  const std::string text = Joboptions("/Binding /Middle");
  {
    CPOSDict settings = Settings(text);
    const std::uint64_t start =
        pdfhost::AllocationCount(pdfhost::Resource::PosObject);
    ValidateSettings(settings, kSmallSchema);
    const std::uint64_t made =
        pdfhost::AllocationCount(pdfhost::Resource::PosObject) - start;
    pdfhost::FailNth(pdfhost::Resource::PosObject, made - 2);
    try {
      ValidateSettings(settings, kSmallSchema);
      ADD_FAILURE() << "no exception";
    } catch (const CKOBError& e) {
      EXPECT_STREQ(e.what(), "invalid container");
    }
    pdfhost::FailNth(pdfhost::Resource::PosObject, 0);
    EXPECT_EQ(PDFSettingsImpl::CurrentCollector(), nullptr);
    // The host is sound afterwards: the same validation works again.
    EXPECT_EQ(KeysOf(FailuresOf(ValidateSettings(settings, kSmallSchema))),
              std::vector<std::string>{"Binding"});
  }
}

TEST_F(ValidateSettingsTest, EveryFailedAllocationEndsCleanly) {
  const std::string text = Joboptions(
      "/Binding /Middle /CompatibilityLevel 1.25 /OtherNamespaces [ << "
      "/Namespace [ (Norvane) (Pagemoor) (5.0) ] /IncludeSlug true >> << "
      "/Namespace [ (ExampleMaker) (SampleApp) (1.0) ] >> ]");
  const SweepResult sweep = SweepFaults(pdfhost::Resource::Any, [&] {
    CPOSDict settings = Settings(text);
    const CPOSObject before = settings.Clone();
    try {
      const CPOSArray result = ValidateSettings(settings, kSmallSchema);
      EXPECT_EQ(KeysOf(FailuresOf(result)),
                (std::vector<std::string>{"Binding", "CompatibilityLevel"}));
    } catch (...) {
      EXPECT_EQ(PDFSettingsImpl::CurrentCollector(), nullptr);
      EXPECT_TRUE(settings.IsEqual(before));
      throw;
    }
  });
  EXPECT_FALSE(sweep.failures.empty());
}

}  // namespace
