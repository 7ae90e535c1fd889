/*
 * Turns joboptions text and host-syntax text into POS objects, and result arrays and dictionaries
 * into plain strings that tests can compare with ==. The checks here are EXPECT ones, so a failure
 * marks the test but the helper still returns a value.
 */
#include "validation_test.h"

#include "binding/positionable_stream.h"
#include "joboptions/pdfsettings_parser.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_string.h"
#include "settings/current_collector.h"

using namespace KOB_T_NMT;

void ValidationTest::TearDown() {
  EXPECT_EQ(PDFSettingsImpl::CurrentCollector(), nullptr);
  ComponentTest::TearDown();
}

// GoogleTest prints mismatched failures through this operator: key A with message b appears as
// {"A", "b"}, with inner quotes left unescaped.
std::ostream& operator<<(std::ostream& out, const Failure& failure) {
  return out << "{\"" << failure.key << "\", \"" << failure.message << "\"}";
}

CPOSDict Settings(const std::string& joboptionsText) {
  static const auto release = pdfhost::Find<KOBReleaseContainerProc>(
      "KOBContainerInterface", "Release", "KOBReleaseContainerProc");
  // Declared before the stream wrapper, so it is destroyed after it: the handle is released only
  // once the wrapper is gone, even if parsing throws.
  struct Made {
    KOBStream handle;
    ~Made() { release(handle); }
  } made{pdfhost::NewMemoryStream(joboptionsText)};
  CKOBPositionableStream stream(made.handle);
  return Joboptions_To_CPOSDict(stream);
}

CPOSObject FromText(const std::string& text) {
  const char* message = nullptr;
  CPOSObject object = CPOSObject::CreateFromText(text.c_str(), &message, true);
  EXPECT_FALSE(object.IsEmpty()) << (message != nullptr ? message : "");
  return object;
}

CPOSDict DictFromText(const std::string& text) {
  return CPOSDict(FromText(text), false);
}

Failures FailuresOf(const CPOSArray& result) {
  Failures failures;
  EXPECT_FALSE(result.IsEmpty()) << "no result array";
  // EXPECT_FALSE does not leave the function, so this return keeps the loop off an empty array.
  if (result.IsEmpty()) return failures;
  for (int32_t i = 0; i < result.Count(); ++i) {
    CPOSDict entry(result.GetAt(i, false), false);
    // A count of 2 plus both lookups below rules out extra entries.
    EXPECT_EQ(entry.Count(), 2) << "failure " << i;
    CPOSObject key = entry.Get("Key", false);
    CPOSObject message = entry.Get("ErrorMsg", false);
    EXPECT_TRUE(CPOSString::IsPOSString(key)) << "failure " << i;
    EXPECT_TRUE(CPOSString::IsPOSString(message)) << "failure " << i;
    failures.push_back({CPOSString(key).Get(), CPOSString(message).Get()});
  }
  return failures;
}

std::vector<std::string> KeysOf(const Failures& failures) {
  std::vector<std::string> keys;
  for (const Failure& failure : failures) keys.push_back(failure.key);
  return keys;
}

std::vector<std::string> KeysOf(const CPOSDict& dict) {
  std::vector<std::string> keys;
  CPOSDictIterator it(dict);
  for (it.Begin(); !it.IsDone(); it.Next()) keys.emplace_back(it.CurKey());
  return keys;
}
