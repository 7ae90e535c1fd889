// What the host keeps of the texts it reads, when a host program turns it
// on (pdfhost::KeepTextObjects): a text read again is answered by an object
// of the caller's own, equal to the first and free to change; validators of
// an equal schema share its compiled form, each with its own checks, and a
// changed copy is read afresh; the host program itself may look at a kept
// object without a copy; and LeakReport and Reset give back what is kept,
// so that it is never a leak.
#include <string>
#include <vector>

#include "hostvalidator/validator_test.h"
#include "pdfsettings/host.h"

namespace {

using hostvalidator::Held;
using Failures = std::vector<std::string>;

int32_t Refuse(POSObject, void*, KOBSharedBuffer) { return 0; }

const char* const kSchema =
    "<Level <category real min 1 max 2>"
    " Settings <category dict optional <Level Level Name Level>>>";

class KeptTextsTest : public ValidatorTest {
 protected:
  void SetUp() override { pdfhost::KeepTextObjects(true); }
  void TearDown() override {
    pdfhost::KeepTextObjects(false);
    ValidatorTest::TearDown();
  }

  bool Has(POSObject dict, const char* key) {
    const KOBStringAtom atom = procs.atoms.NewStringAtom(key);
    const bool has = procs.dict.Get(dict, atom) != nullptr;
    procs.atoms.DeleteStringAtom(atom);
    return has;
  }

  POSObject Read(const std::string& text) {
    const char* message = nullptr;
    return procs.statics.CreateFromText(text.c_str(), &message);
  }
};

TEST_F(KeptTextsTest, ATextReadAgainIsAnEqualObjectOfTheCallersOwn) {
  Held first(procs, Read(kSchema));
  Held second(procs, Read(kSchema));
  ASSERT_NE(first.get(), nullptr);
  ASSERT_NE(second.get(), nullptr);
  EXPECT_NE(first.get(), second.get());
  EXPECT_TRUE(Has(second, "Level"));
  EXPECT_TRUE(Has(second, "Settings"));
  // A change to one answer is no change to the next.
  const KOBStringAtom key = procs.atoms.NewStringAtom("Level");
  EXPECT_EQ(procs.dict.Remove(second, key), 1);
  procs.atoms.DeleteStringAtom(key);
  Held third(procs, Read(kSchema));
  EXPECT_TRUE(Has(third, "Level"));
  EXPECT_FALSE(Has(second, "Level"));
}

TEST_F(KeptTextsTest, ValidatorsOfAnEqualSchemaShareItAndKeepTheirOwnChecks) {
  Held plain = NewValidator(kSchema);
  Held checked = NewValidator(kSchema);
  ASSERT_EQ(Register(checked, "Level", &Refuse), 1);
  const std::string value = "<Level 1.5 Name 3>";
  EXPECT_EQ(FailuresOf(plain, value, "Settings"),
            Failures{"Name is 3, above the maximum 2"});
  EXPECT_EQ(
      FailuresOf(checked, value, "Settings"),
      (Failures{"Level is not a valid Level", "Name is not a valid Level"}));
  // The same again, from the compiled forms made the first time.
  Held again = NewValidator(kSchema);
  EXPECT_EQ(FailuresOf(again, value, "Settings"),
            Failures{"Name is 3, above the maximum 2"});
}

TEST_F(KeptTextsTest, AChangedCopyOfAKeptSchemaIsReadAfresh) {
  Held schema(procs, Read(kSchema));
  Held level(procs, Read("<category real min 1 max 9>"));
  const KOBStringAtom key = procs.atoms.NewStringAtom("Level");
  ASSERT_EQ(procs.dict.Put(schema, key, level), 1);
  procs.atoms.DeleteStringAtom(key);
  Held validator(procs, procs.validator.NewPOSStructValidator(schema));
  EXPECT_EQ(FailuresOf(validator, "<Level 1.5 Name 3>", "Settings"),
            Failures{});
}

// The host program's own look at a text's object: the kept object itself,
// lent, read once and never copied; a caller of CreateFromText still gets
// an object of its own. Nothing is lent while texts are not kept, and a
// text that cannot be read says why.
TEST_F(KeptTextsTest, TheHostProgramIsLentTheKeptObjectItself) {
  const char* message = "unchanged";
  pdfhost::KeepTextObjects(false);
  EXPECT_EQ(pdfhost::KeptTextObject(kSchema, &message), nullptr);
  EXPECT_EQ(message, nullptr);
  pdfhost::KeepTextObjects(true);

  const POSObject lent = pdfhost::KeptTextObject(kSchema, &message);
  ASSERT_NE(lent, nullptr);
  EXPECT_EQ(message, nullptr);
  EXPECT_TRUE(Has(lent, "Settings"));
  const std::size_t containers = pdfhost::Live().containers;
  EXPECT_EQ(pdfhost::KeptTextObject(kSchema, &message), lent);
  EXPECT_EQ(pdfhost::Live().containers, containers);

  Held own(procs, Read(kSchema));
  EXPECT_NE(own.get(), lent);
  EXPECT_TRUE(Has(own, "Settings"));
  EXPECT_EQ(pdfhost::KeptTextObject(kSchema, &message), lent);

  EXPECT_EQ(pdfhost::KeptTextObject("<Level (open", &message), nullptr);
  ASSERT_NE(message, nullptr);
  EXPECT_NE(std::string(message).find("offset"), std::string::npos) << message;
}

TEST_F(KeptTextsTest, LeakReportGivesBackWhatIsKept) {
  { Held schema(procs, Read(kSchema)); }
  EXPECT_GT(pdfhost::Live().containers, 0u);
  EXPECT_EQ(pdfhost::LeakReport(), "");
  EXPECT_EQ(pdfhost::Live().containers, 0u);
  // A caller's own object is still a leak.
  const POSObject kept = Read(kSchema);
  procs.container.AddRef(kept);
  EXPECT_NE(pdfhost::LeakReport(), "");
  procs.container.Release(kept);
  EXPECT_EQ(pdfhost::LeakReport(), "");
}

}  // namespace
