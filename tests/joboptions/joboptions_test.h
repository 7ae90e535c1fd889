// Shared pieces of the joboptions tests: the fixture (the component
// initialised in-process, no leak at the end), streams over test bytes,
// reading and writing through the two conversions, builders of expected POS
// values, and a readable description of a POS value for failure messages.
//
// Every object these make holds host references and must be gone before the
// test body ends.
#ifndef PDFSETTINGS_TESTS_JOBOPTIONS_JOBOPTIONS_TEST_H
#define PDFSETTINGS_TESTS_JOBOPTIONS_JOBOPTIONS_TEST_H

#include <initializer_list>
#include <string>
#include <utility>

#include "binding/positionable_stream.h"
#include "pos/pos_dict.h"
#include "pos/pos_object.h"
#include "support/component_test.h"

class JoboptionsTest : public ComponentTest {};

// A host memory stream holding bytes, at its start, held only by the
// returned holder.
KOB_T_NMT::CKOBPositionableStream StreamOf(const std::string& bytes);
// Every byte of a host stream, whatever its position.
std::string ContentsOf(const KOB_T_NMT::CKOBPositionableStream& stream);

// Joboptions_To_CPOSDict over a stream holding text.
KOB_T_NMT::CPOSDict ReadText(const std::string& text);
// The bytes CPOSDict_To_Joboptions gives for settings.
std::string WriteText(const KOB_T_NMT::CPOSDict& settings);

KOB_T_NMT::CPOSObject Num(double value);
KOB_T_NMT::CPOSObject Str(const char* text);
KOB_T_NMT::CPOSObject Bin(const char* typeName, const std::string& bytes);
// Bindata of the types "JoboptionsString" and "JoboptionsUnicodeString".
KOB_T_NMT::CPOSObject Literal(const std::string& bytes);
KOB_T_NMT::CPOSObject Hex(const std::string& bytes);
KOB_T_NMT::CPOSObject Arr(std::initializer_list<KOB_T_NMT::CPOSObject> items);
// Entries put in the order given.
KOB_T_NMT::CPOSDict Dict(
    std::initializer_list<std::pair<const char*, KOB_T_NMT::CPOSObject>>
        entries);

// "<< /Key value ... >>" with numbers as %.17g, strings as /text, bindata
// as Type(bytes) with unprintable bytes as \xNN, arrays as [ ... ].
std::string Describe(const KOB_T_NMT::CPOSObject& value);

// The number stored under key.
double NumberAt(const KOB_T_NMT::CPOSDict& dict, const char* key);

#endif  // PDFSETTINGS_TESTS_JOBOPTIONS_JOBOPTIONS_TEST_H
