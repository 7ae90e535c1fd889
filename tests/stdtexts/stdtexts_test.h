// Shared pieces of the tests of the standard texts and of the settings made
// from them: the fixture (the component initialised in-process, no leak at
// the end), reading a text with the host's CreateFromText, the keys of a
// dictionary in order, and the standard defaults as settings in a wrapper.
//
// Every object these make holds host references and must be gone before the
// test body ends.
#ifndef PDFSETTINGS_TESTS_STDTEXTS_STDTEXTS_TEST_H
#define PDFSETTINGS_TESTS_STDTEXTS_STDTEXTS_TEST_H

#include <string>
#include <vector>

#include "pos/pos_dict.h"
#include "pos/pos_object.h"
#include "support/component_test.h"

class StandardTextsTest : public ComponentTest {};

// The dictionary a text in the host's syntax describes; fails the test (and
// gives an empty wrapper) when the host cannot read it.
KOB_T_NMT::CPOSDict ReadDict(const char* text);

// The keys of dict, in the host's order.
std::vector<std::string> KeysOf(const KOB_T_NMT::CPOSDict& dict);

// The text of a POS string; "" for any other value.
std::string TextOf(const KOB_T_NMT::CPOSObject& value);

// Takes over a dictionary handle that comes with one reference for the
// caller (as SettingsFromDefaults gives it): the wrapper holds the only one.
KOB_T_NMT::CPOSDict Adopt(POSObject handle);

// pdfhost::StandardSettings(), adopted; fails the test when it fails.
KOB_T_NMT::CPOSDict StandardSettingsDict();

// The settings of examples/press-quality.joboptions: the standard settings
// with the values of a press preset put over them (higher resolutions, less
// image compression, colours and fonts kept), in the schema's order.
KOB_T_NMT::CPOSDict PressQualitySettingsDict();

// The joboptions text the component's writer makes of settings, and the
// settings its reader makes of a text.
std::string WriteJoboptions(const KOB_T_NMT::CPOSDict& settings);
KOB_T_NMT::CPOSDict ReadJoboptions(const std::string& text);

// The type description of a type of the schema; its member dictionary
// ("required" or "optional").
KOB_T_NMT::CPOSDict TypeOf(const KOB_T_NMT::CPOSDict& schema,
                           const char* typeName);
KOB_T_NMT::CPOSDict MembersOf(const KOB_T_NMT::CPOSDict& schema,
                              const char* typeName,
                              const char* which = "optional");

#endif  // PDFSETTINGS_TESTS_STDTEXTS_STDTEXTS_TEST_H
