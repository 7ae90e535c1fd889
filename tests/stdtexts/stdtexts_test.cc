#include "stdtexts_test.h"

#include "joboptions/pdfsettings_parser.h"
#include "pdfsettings/host.h"
#include "pdfsettings/standard_settings.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_string.h"
#include "pdfsettings/standard_texts.h"

using namespace KOB_T_NMT;

CPOSDict ReadDict(const char* text) {
  const char* message = nullptr;
  CPOSObject object = CPOSObject::CreateFromText(text, &message, true);
  if (object.IsEmpty()) {
    ADD_FAILURE() << "CreateFromText failed: "
                  << (message != nullptr ? message : "(no message)");
    return CPOSDict();
  }
  CPOSDict dict(object, true);
  if (dict.IsEmpty()) ADD_FAILURE() << "the text is not a dictionary";
  return dict;
}

std::vector<std::string> KeysOf(const CPOSDict& dict) {
  std::vector<std::string> keys;
  CPOSDictIterator entry(dict);
  for (entry.Begin(); !entry.IsDone(); entry.Next()) {
    keys.emplace_back(entry.CurKey());
  }
  return keys;
}

std::string TextOf(const CPOSObject& value) {
  if (value.IsEmpty() || !CPOSString::IsPOSString(value)) return {};
  return CPOSString(value).Get();
}

CPOSDict Adopt(POSObject handle) {
  // The caller's reference goes back also when the wrapper cannot be made.
  struct Given {
    POSObject handle;
    ~Given() {
      static const pdfhost::ContainerProcs containers;
      containers.Release(handle);
    }
  } given{handle};
  return CPOSDict::TakeUnchecked(handle);
}

CPOSDict StandardSettingsDict() {
  std::string error;
  POSObject handle = pdfhost::StandardSettings(&error);
  if (handle == nullptr) {
    ADD_FAILURE() << "StandardSettings failed: " << error;
    return CPOSDict();
  }
  return Adopt(handle);
}

namespace {

// What the press preset changes, in the host's syntax, shaped after the
// standard schema like the defaults.
constexpr const char* kPressQualityValues =
    "<CompatibilityLevel 1.6 "
    "AutoRotatePages None "
    "ColorImageResolution 300 "
    "ColorImageDict <QFactor 0.15 HSamples [1 1 1 1] VSamples [1 1 1 1]> "
    "JPEG2000ColorImageDict <TileWidth 256 TileHeight 256 Quality 30> "
    "JPEG2000ColorACSImageDict <TileWidth 256 TileHeight 256 Quality 30> "
    "ColorACSImageDict <QFactor 0.15 HSamples [1 1 1 1] VSamples [1 1 1 1]> "
    "GrayImageResolution 300 "
    "GrayImageDict <QFactor 0.15 HSamples [1 1 1 1] VSamples [1 1 1 1]> "
    "JPEG2000GrayImageDict <TileWidth 256 TileHeight 256 Quality 30> "
    "JPEG2000GrayACSImageDict <TileWidth 256 TileHeight 256 Quality 30> "
    "GrayACSImageDict <QFactor 0.15 HSamples [1 1 1 1] VSamples [1 1 1 1]> "
    "MonoImageResolution 1200 "
    "CannotEmbedFontPolicy Error "
    "ColorConversionStrategy LeaveColorUnchanged "
    "PreserveHalftoneInfo true "
    "UCRandBGInfo Preserve "
    "Description <ENU (Press quality: images at high resolution with little "
    "compression, every font embedded, colours left unchanged)> "
    "ColorImageMinResolution 150 "
    "ColorImageMinResolutionPolicy Warning "
    "GrayImageMinResolution 150 "
    "GrayImageMinResolutionPolicy Warning "
    "MonoImageMinResolution 1200 "
    "MonoImageMinResolutionPolicy Warning>";

}  // namespace

CPOSDict PressQualitySettingsDict() {
  std::string error;
  POSObject handle = pdfhost::SettingsFromDefaults(
      PDFSettingsImpl::StandardSchemaText, kPressQualityValues, &error);
  if (handle == nullptr) {
    ADD_FAILURE() << "SettingsFromDefaults failed: " << error;
    return CPOSDict();
  }
  CPOSDict changes = Adopt(handle);
  CPOSDict standard = StandardSettingsDict();
  CPOSDict members =
      MembersOf(ReadDict(PDFSettingsImpl::StandardSchemaText), "PDFSettings");
  CPOSDict settings = CPOSDict::New();
  for (const std::string& key : KeysOf(members)) {
    CPOSObject value = changes.Get(key.c_str(), true);
    if (value.IsEmpty()) value = standard.Get(key.c_str(), true);
    if (!value.IsEmpty()) settings.Put(key.c_str(), value);
  }
  return settings;
}

std::string WriteJoboptions(const CPOSDict& settings) {
  return pdfhost::StreamContents(CPOSDict_To_Joboptions(settings).Handle());
}

CPOSDict ReadJoboptions(const std::string& text) {
  struct Made {
    KOBStream handle;
    ~Made() {
      static const pdfhost::ContainerProcs containers;
      containers.Release(handle);
    }
  } made{pdfhost::NewMemoryStream(text)};
  KOB_T_NMT::CKOBPositionableStream stream(made.handle);
  return Joboptions_To_CPOSDict(stream);
}

CPOSDict TypeOf(const CPOSDict& schema, const char* typeName) {
  return CPOSDict(schema.Get(typeName, false), false);
}

CPOSDict MembersOf(const CPOSDict& schema, const char* typeName,
                   const char* which) {
  return CPOSDict(TypeOf(schema, typeName).Get(which, false), false);
}
