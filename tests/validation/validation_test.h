// Shared pieces of the settings validation tests: the fixture (the component
// initialised in-process; at the end no validation may have left a current
// collector behind, and the host must hold nothing), settings read from
// joboptions text, schemas read with the host's text reader, and the
// failures of a result array as plain pairs.
//
// Every object these make holds host references and must be gone before the
// test body ends.
#ifndef PDFSETTINGS_TESTS_VALIDATION_VALIDATION_TEST_H
#define PDFSETTINGS_TESTS_VALIDATION_VALIDATION_TEST_H

#include <ostream>
#include <string>
#include <vector>

#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "pos/pos_object.h"
#include "support/component_test.h"

class ValidationTest : public ComponentTest {
 protected:
  void TearDown() override;
};

struct Failure {
  std::string key;
  std::string message;
  bool operator==(const Failure&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Failure& failure);
using Failures = std::vector<Failure>;

// The settings dictionary of a joboptions text.
KOB_T_NMT::CPOSDict Settings(const std::string& joboptionsText);
// The object of a text in the host's text syntax; the text must be valid.
KOB_T_NMT::CPOSObject FromText(const std::string& text);
KOB_T_NMT::CPOSDict DictFromText(const std::string& text);

// Every element of a result array: a dictionary of exactly "Key" and
// "ErrorMsg", both POS strings (the test fails otherwise).
Failures FailuresOf(const KOB_T_NMT::CPOSArray& result);

// The keys of the failures, in order.
std::vector<std::string> KeysOf(const Failures& failures);

// The keys of a dictionary, in the host's order.
std::vector<std::string> KeysOf(const KOB_T_NMT::CPOSDict& dict);

#endif  // PDFSETTINGS_TESTS_VALIDATION_VALIDATION_TEST_H
