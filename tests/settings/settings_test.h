// Shared pieces of the settings object tests: the fixture (the component
// initialised in-process, a temporary folder of the test's own, no leak at
// the end), a sample settings text, host streams over test bytes, and the
// state of an object and of a folder to compare before and after a write.
//
// Every object these make holds host references and must be gone before
// the test body ends.
#ifndef PDFSETTINGS_TESTS_SETTINGS_SETTINGS_TEST_H
#define PDFSETTINGS_TESTS_SETTINGS_SETTINGS_TEST_H

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "binding/memory_blocks.h"
#include "binding/positionable_stream.h"
#include "pos/pos_number.h"
#include "settings/pdf_settings_file.h"
#include "settings/pdf_settings_object.h"
#include "support/component_test.h"
#include "support/temp_folder.h"
#include "support/unicode_paths.h"

// Any text: the objects only keep it for validation.
inline constexpr const char* kSchema = "<PDFSettings <category dict>>";

// A settings text as the component writes it: two entries and the
// page-device tail.
inline constexpr const char* kSampleText =
    "<<\r\n"
    "  /ColorImageResolution 300\r\n"
    "  /Binding /Left\r\n"
    ">> setkalderparams\r\n"
    "<<\r\n"
    ">> setpagedevice\r\n";

class SettingsTest : public ComponentTest {
 protected:
  // A settings file in the folder holding text, last written at a fixed
  // moment.
  std::string SettingsFile(const std::string& name,
                           const std::string& text = kSampleText);

  TempFolder folder_;
};

// A host memory stream holding bytes, at its start.
KOB_T_NMT::CKOBPositionableStream StreamOf(const std::string& bytes);
// Every byte of a host stream, whatever its position.
std::string ContentsOf(const KOB_T_NMT::CKOBPositionableStream& stream);

std::unique_ptr<PDFSettingsImpl::PDFSettingsFile> ReadSettingsFile(
    const std::string& path);

// The number under key in the object's settings.
double NumberAt(PDFSettingsImpl::PDFSettingsObject& object, const char* key);

std::vector<std::uint8_t> BytesOf(const KOB_T_NMT::CKOBByteBlock& block);
// The UTF-8 text of a Unicode string ("" for the empty one).
std::string Utf8Of(const SharedUnicodeString& text);

// What a failed write must leave as it was: the object's path, stamp and
// dirtiness.
struct Binding {
  std::string path;
  std::vector<std::uint8_t> stamp;
  bool dirty;
  bool operator==(const Binding&) const = default;
};
Binding BindingOf(PDFSettingsImpl::PDFSettingsObject& object);
void PrintTo(const Binding& binding, std::ostream* out);

#endif  // PDFSETTINGS_TESTS_SETTINGS_SETTINGS_TEST_H
