// The three standard texts: each is read by the host's CreateFromText, the
// schema holds the types, members, language codes and namespace
// dictionaries the settings are built around, and the defaults and the
// Japanese page marks fit it, in its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"
#include "pdfsettings/standard_texts.h"
#include "stdtexts_test.h"

namespace {

using namespace KOB_T_NMT;
using PDFSettingsImpl::JapaneseMarksDefaultsText;
using PDFSettingsImpl::StandardDefaultsText;
using PDFSettingsImpl::StandardSchemaText;
using PDFSettingsImpl::StandardSettingsTexts;
using Names = std::vector<std::string>;

const Names kTypes = {"PositiveInt",
                      "PositiveReal",
                      "NonNegativeInt",
                      "NonNegativeReal",
                      "Coord",
                      "Rect",
                      "Size",
                      "Boolean",
                      "JoboptionsStringType",
                      "JoboptionsUnicodeStringType",
                      "JoboptionsUniversalStringType",
                      "PercentIntType",
                      "PercentRealType",
                      "MaxInt",
                      "MinusOneOrGreaterInt",
                      "OverprintMode",
                      "ImageBufferSize",
                      "ResolutionType",
                      "ImageResolutionType",
                      "ImageResolutionMinType",
                      "FlattenerResolutionType",
                      "TileSizeType",
                      "JPEG2000QualityType",
                      "CompatibilityLevelParams",
                      "BindingParams",
                      "CompressObjectsParams",
                      "AutoRotatePagesParams",
                      "DSCReportingLevelType",
                      "ColorConversionStrategyParams",
                      "ImageDownsampleTypeParams",
                      "ThresholdType",
                      "ImageFilterParams",
                      "ImageDepthParams",
                      "ColorImageMinDepthParams",
                      "GrayImageMinDepthParams",
                      "JPEG2000ImageDictParams",
                      "ImageAutoFilterStrategyParams",
                      "SamplingFactorType",
                      "Samples",
                      "DCTEncodeDictParams",
                      "MonoImageFilterParams",
                      "CCITTFaxEncodeDict",
                      "PageMarksFileParams",
                      "LocalizedMarksDict",
                      "LocalizedMarksData",
                      "RenderingIntentParams",
                      "TransferFunctionParams",
                      "UCRBGParams",
                      "KalderPolicyParams",
                      "CheckComplianceParams",
                      "CheckComplianceType",
                      "PDFXTrappedParams",
                      "MarksOffsetType",
                      "MarkWeightType",
                      "DescriptionData",
                      "NamespaceBaseElem",
                      "NamespaceType",
                      "MultimediaHandlingParams",
                      "OverprintHandlingParams",
                      "ErrorControlParams",
                      "ExportLayersParams",
                      "PagemoorDict",
                      "TreatColorsAsParams",
                      "MetricUnitParams",
                      "PageOrientationParams",
                      "WebbrelDict",
                      "ConvertColorsParams",
                      "OutputProfileSelector",
                      "OutputConditionSelector",
                      "RegistrySelector",
                      "UntaggedSourceSelector",
                      "FlattenerStyleSelector",
                      "FlattenerStyleParams",
                      "VNandPMCommonDict",
                      "TessalineDict",
                      "OtherNamespacesBaseElem",
                      "OtherNamespacesType",
                      "PDFSettings"};

const Names kMembers = {"CompatibilityLevel",
                        "EmbedJobOptions",
                        "Binding",
                        "DoThumbnails",
                        "Optimize",
                        "PassThroughJPEGImages",
                        "CompressObjects",
                        "CompressPages",
                        "AutoRotatePages",
                        "DownsampleColorImages",
                        "ColorImageDownsampleType",
                        "ColorImageResolution",
                        "ColorImageDownsampleThreshold",
                        "EncodeColorImages",
                        "ColorImageFilter",
                        "ColorImageDict",
                        "JPEG2000ColorImageDict",
                        "AutoFilterColorImages",
                        "ColorImageAutoFilterStrategy",
                        "JPEG2000ColorACSImageDict",
                        "ColorACSImageDict",
                        "ConvertImagesToIndexed",
                        "AntiAliasColorImages",
                        "ColorImageDepth",
                        "CropColorImages",
                        "CropGrayImages",
                        "CropMonoImages",
                        "DownsampleGrayImages",
                        "GrayImageDownsampleType",
                        "GrayImageResolution",
                        "GrayImageDownsampleThreshold",
                        "EncodeGrayImages",
                        "GrayImageFilter",
                        "GrayImageDict",
                        "JPEG2000GrayImageDict",
                        "AutoFilterGrayImages",
                        "GrayImageAutoFilterStrategy",
                        "JPEG2000GrayACSImageDict",
                        "GrayACSImageDict",
                        "AntiAliasGrayImages",
                        "GrayImageDepth",
                        "DownsampleMonoImages",
                        "MonoImageDownsampleType",
                        "MonoImageResolution",
                        "MonoImageDownsampleThreshold",
                        "EncodeMonoImages",
                        "MonoImageFilter",
                        "MonoImageDict",
                        "AntiAliasMonoImages",
                        "MonoImageDepth",
                        "EmbedAllFonts",
                        "SubsetFonts",
                        "MaxSubsetPct",
                        "CannotEmbedFontPolicy",
                        "EmbedOpenType",
                        "ColorSettingsFile",
                        "ColorConversionStrategy",
                        "CalGrayProfile",
                        "CalRGBProfile",
                        "CalCMYKProfile",
                        "sRGBProfile",
                        "DefaultRenderingIntent",
                        "TransferFunctionInfo",
                        "UCRandBGInfo",
                        "PreserveHalftoneInfo",
                        "PDFXCompliantPDFOnly",
                        "PDFXOutputIntentProfile",
                        "PDFXOutputConditionIdentifier",
                        "PDFXOutputCondition",
                        "PDFX1aCheck",
                        "PDFX3Check",
                        "CheckCompliance",
                        "PDFXRegistryName",
                        "PDFXTrapped",
                        "ASCII85EncodePages",
                        "CreateJDFFile",
                        "PreserveOverprintSettings",
                        "UsePrologue",
                        "PreserveOPIComments",
                        "Description",
                        "EndPage",
                        "StartPage",
                        "ParseDSCComments",
                        "ParseDSCCommentsForDocInfo",
                        "PreserveEPSInfo",
                        "DSCReportingLevel",
                        "EmitDSCWarnings",
                        "PDFXNoTrimBoxError",
                        "PDFXSetBleedBoxToMediaBox",
                        "PDFXBleedBoxToTrimBoxOffset",
                        "PDFXTrimBoxToMediaBoxOffset",
                        "AllowTransparency",
                        "CreateJobTicket",
                        "DetectBlends",
                        "AutoPositionEPSFiles",
                        "LockKalderParams",
                        "OPM",
                        "PreserveCopyPage",
                        "ImageMemory",
                        "AllowPSXObjects",
                        "PreserveDICMYKValues",
                        "DetectCurves",
                        "PreserveFlatness",
                        "ColorImageMinResolution",
                        "ColorImageMinResolutionPolicy",
                        "GrayImageMinResolution",
                        "GrayImageMinResolutionPolicy",
                        "MonoImageMinResolution",
                        "MonoImageMinResolutionPolicy",
                        "ParseICCProfilesInComments",
                        "ColorImageMinDownsampleDepth",
                        "GrayImageMinDownsampleDepth",
                        "Namespace",
                        "OtherNamespaces",
                        "ExportLayers"};

const Names kWithoutDefault = {"ColorSettingsFile",
                               "CalGrayProfile",
                               "CalRGBProfile",
                               "CalCMYKProfile",
                               "sRGBProfile",
                               "PDFXOutputIntentProfile",
                               "PDFXOutputConditionIdentifier",
                               "PDFXOutputCondition",
                               "PDFX1aCheck",
                               "PDFX3Check",
                               "Description",
                               "Namespace",
                               "ExportLayers"};

const Names kLanguages = {
    "ENU", "JPN", "DEU", "FRA", "PTB", "DAN", "NLD", "ESP", "SUO", "ITA", "NOR",
    "SVE", "CHS", "CHT", "KOR", "CZE", "POL", "GRE", "HUN", "RUS", "TUR", "ARA",
    "HEB", "RUM", "UKR", "SKY", "HRV", "SLV", "LVI", "LTH", "ETI", "BGR"};

// The entries of the three default OtherNamespaces elements, in order.
const Names kPagemoorDefaults = {"IncludeGuidesGrids",
                                 "IncludeNonPrinting",
                                 "FlattenerIgnoreSpreadOverrides",
                                 "CropImagesToFrames",
                                 "IncludeSlug",
                                 "OmitPlacedEPS",
                                 "OmitPlacedBitmaps",
                                 "OmitPlacedPDF",
                                 "AsReaderSpreads",
                                 "SimulateOverprint",
                                 "ErrorControl"};
const Names kWebbrelDefaults = {
    "MarginOffset",           "MetricPageSize",       "MetricUnit",
    "PageOrientation",        "HonorBaseURL",         "HonorRolloverEffect",
    "TreatColorsAs",          "UseEmbeddedProfiles",  "ShrinkContent",
    "OpenZoomToHTMLFontSize", "IgnoreHTMLPageBreaks", "AllowTableBreaks",
    "AllowImageBreaks",       "RemoveBackground",     "IncludeHeaderFooter",
    "UseHTMLTitleAsMetadata", "ExpandPage",           "MobileCompatible"};
const Names kTessalineDefaults = {"AddBleedMarks",
                                  "AddCropMarks",
                                  "AddRegMarks",
                                  "AddColorBars",
                                  "AddPageInfo",
                                  "FlattenerPreset",
                                  "IncludeLayers",
                                  "ConvertColors",
                                  "DestinationProfileSelector",
                                  "IncludeProfiles",
                                  "UntaggedCMYKHandling",
                                  "UntaggedRGBHandling",
                                  "PDFXOutputIntentProfileSelector",
                                  "IncludeInteractive",
                                  "MultimediaHandling",
                                  "FormElements",
                                  "UseDocumentBleed",
                                  "IncludeHyperlinks",
                                  "GenerateStructure",
                                  "IncludeBookmarks",
                                  "PreserveEditing",
                                  "Downsample16BitImages",
                                  "BleedOffset",
                                  "MarksOffset",
                                  "MarksWeight",
                                  "PageMarksFile"};

double NumberOf(const CPOSObject& value) {
  return CPOSNumber(value, false).Get();
}

std::vector<double> NumbersOf(const CPOSObject& value) {
  CPOSArray array(value, false);
  std::vector<double> numbers;
  for (int32_t i = 0; i < array.Count(); ++i) {
    numbers.push_back(NumberOf(array.GetAt(i, false)));
  }
  return numbers;
}

Names TextsOf(const CPOSObject& value) {
  CPOSArray array(value, false);
  Names texts;
  for (int32_t i = 0; i < array.Count(); ++i) {
    texts.push_back(TextOf(array.GetAt(i, false)));
  }
  return texts;
}

// The type names a description uses: its membertype, set, and the values
// of its required and optional dictionaries.
Names NamesUsedBy(const CPOSDict& description) {
  Names used;
  for (const char* key : {"membertype", "set"}) {
    CPOSObject names = description.Get(key, true);
    if (names.IsEmpty()) continue;
    if (CPOSString::IsPOSString(names)) {
      used.push_back(TextOf(names));
    } else {
      for (const std::string& name : TextsOf(names)) used.push_back(name);
    }
  }
  for (const char* key : {"required", "optional"}) {
    CPOSDict members = description.GetDict(key, true);
    if (members.IsEmpty()) continue;
    for (const std::string& member : KeysOf(members)) {
      used.push_back(TextOf(members.Get(member.c_str(), false)));
    }
  }
  return used;
}

bool IsSubsequence(const Names& part, const Names& whole) {
  auto at = whole.begin();
  for (const std::string& name : part) {
    at = std::find(at, whole.end(), name);
    if (at == whole.end()) return false;
    ++at;
  }
  return true;
}

TEST_F(StandardTextsTest, TableListsTheThreeSingleLineTexts) {
  const char* const expected[] = {StandardSchemaText, StandardDefaultsText,
                                  JapaneseMarksDefaultsText};
  for (int i = 0; i < PDFSettingsImpl::kStandardSettingsTextCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(StandardSettingsTexts[i], expected[i]);
    EXPECT_EQ(std::strpbrk(StandardSettingsTexts[i], "\r\n"), nullptr);
    EXPECT_FALSE(ReadDict(StandardSettingsTexts[i]).IsEmpty());
  }
}

TEST_F(StandardTextsTest, SchemaDefinesItsTypesInOrder) {
  CPOSDict schema = ReadDict(StandardSchemaText);
  EXPECT_EQ(KeysOf(schema), kTypes);
}

TEST_F(StandardTextsTest, EveryTypeHasACategoryAndUsesOnlyDefinedTypes) {
  CPOSDict schema = ReadDict(StandardSchemaText);
  const std::set<std::string> categories = {
      "int", "real", "string", "bindata", "array", "dict", "union"};
  for (const std::string& type : KeysOf(schema)) {
    SCOPED_TRACE(type);
    CPOSDict description = TypeOf(schema, type.c_str());
    EXPECT_TRUE(categories.count(TextOf(description.Get("category", false))));
    for (const std::string& used : NamesUsedBy(description)) {
      EXPECT_TRUE(used == "int" || used == "real" || schema.Has(used.c_str()))
          << used << " is not defined";
    }
  }
}

TEST_F(StandardTextsTest, DictionaryTypesHaveTheirMemberDictionaries) {
  CPOSDict schema = ReadDict(StandardSchemaText);
  // "category dict" stands twice in this one, before each member dictionary.
  CPOSDict dct = TypeOf(schema, "DCTEncodeDictParams");
  EXPECT_EQ(KeysOf(dct), (Names{"category", "required", "optional"}));
  EXPECT_EQ(KeysOf(MembersOf(schema, "DCTEncodeDictParams", "required")),
            (Names{"QFactor", "HSamples", "VSamples"}));
  EXPECT_EQ(KeysOf(TypeOf(schema, "PDFSettings")),
            (Names{"category", "optional"}));
  EXPECT_EQ(KeysOf(MembersOf(schema, "PDFSettings")), kMembers);
  EXPECT_EQ(
      TextOf(
          MembersOf(schema, "CCITTFaxEncodeDict", "required").Get("K", false)),
      "int");
}

TEST_F(StandardTextsTest, RectHasFourPositionsAndSizeTwo) {
  CPOSDict schema = ReadDict(StandardSchemaText);
  EXPECT_EQ(TextsOf(TypeOf(schema, "Rect").Get("membertype", false)),
            Names(4, "Coord"));
  EXPECT_EQ(TextsOf(TypeOf(schema, "Size").Get("membertype", false)),
            Names(2, "Coord"));
}

TEST_F(StandardTextsTest, LocalizedTypesHaveOneMemberPerLanguage) {
  CPOSDict schema = ReadDict(StandardSchemaText);
  const std::pair<const char*, const char*> localized[] = {
      {"LocalizedMarksData", "LocalizedMarksDict"},
      {"DescriptionData", "JoboptionsUniversalStringType"}};
  for (const auto& [type, memberType] : localized) {
    SCOPED_TRACE(type);
    CPOSDict members = MembersOf(schema, type);
    EXPECT_EQ(KeysOf(members), kLanguages);
    for (const std::string& language : kLanguages) {
      EXPECT_EQ(TextOf(members.Get(language.c_str(), false)), memberType);
    }
  }
}

TEST_F(StandardTextsTest, NamespaceDictionariesNameTheirOwner) {
  CPOSDict schema = ReadDict(StandardSchemaText);
  const Names owners = {"TessalineDict", "VNandPMCommonDict", "WebbrelDict",
                        "PagemoorDict"};
  EXPECT_EQ(
      TextsOf(TypeOf(schema, "OtherNamespacesBaseElem").Get("set", false)),
      owners);
  const std::size_t sizes[] = {32, 21, 24, 18};
  for (std::size_t i = 0; i < owners.size(); ++i) {
    SCOPED_TRACE(owners[i]);
    Names keys = KeysOf(MembersOf(schema, owners[i].c_str()));
    EXPECT_EQ(keys.size(), sizes[i]);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys[0], "Namespace");
    EXPECT_EQ(
        TextOf(MembersOf(schema, owners[i].c_str()).Get("Namespace", false)),
        "NamespaceType");
  }
  EXPECT_EQ(TextOf(TypeOf(schema, "NamespaceType").Get("membertype", false)),
            "NamespaceBaseElem");
  EXPECT_EQ(TextsOf(TypeOf(schema, "NamespaceBaseElem").Get("set", false)),
            Names{"JoboptionsStringType"});
}

TEST_F(StandardTextsTest, DefaultsAreMembersOfPDFSettingsInItsOrder) {
  CPOSDict schema = ReadDict(StandardSchemaText);
  Names keys = KeysOf(ReadDict(StandardDefaultsText));
  EXPECT_EQ(keys.size(), 102u);
  EXPECT_TRUE(IsSubsequence(keys, kMembers));
  Names left;
  for (const std::string& member : kMembers) {
    if (std::find(keys.begin(), keys.end(), member) == keys.end()) {
      left.push_back(member);
    }
  }
  EXPECT_EQ(left, kWithoutDefault);
}

TEST_F(StandardTextsTest, DefaultValues) {
  CPOSDict defaults = ReadDict(StandardDefaultsText);
  EXPECT_EQ(NumberOf(defaults.Get("CompatibilityLevel", false)), 1.4);
  for (const char* depth :
       {"ColorImageDepth", "GrayImageDepth", "MonoImageDepth"}) {
    EXPECT_EQ(NumberOf(defaults.Get(depth, false)), -1) << depth;
  }
  EXPECT_EQ(TextOf(defaults.Get("PDFXRegistryName", false)),
            "http://www.color.org");
  EXPECT_EQ(TextOf(defaults.Get("EmbedJobOptions", false)), "false");
  EXPECT_EQ(TextsOf(defaults.Get("CheckCompliance", false)), Names{"None"});
  EXPECT_EQ(NumbersOf(defaults.Get("PDFXBleedBoxToTrimBoxOffset", false)),
            std::vector<double>(4, 0));
  CPOSDict color = defaults.GetDict("ColorImageDict", false);
  EXPECT_EQ(NumberOf(color.Get("QFactor", false)), 0.76);
  EXPECT_EQ(NumbersOf(color.Get("HSamples", false)),
            (std::vector<double>{2, 1, 1, 2}));
  EXPECT_EQ(NumberOf(defaults.Get("ImageMemory", false)), 1048576);
  EXPECT_EQ(NumberOf(defaults.GetDict("MonoImageDict", false).Get("K", false)),
            -1);
}

TEST_F(StandardTextsTest, DefaultNamespaceElementsFitTheirTypes) {
  CPOSDict schema = ReadDict(StandardSchemaText);
  CPOSArray elements =
      ReadDict(StandardDefaultsText).GetArray("OtherNamespaces", false);
  ASSERT_EQ(elements.Count(), 3);
  const std::pair<const char*, const Names*> expected[] = {
      {"PagemoorDict", &kPagemoorDefaults},
      {"WebbrelDict", &kWebbrelDefaults},
      {"TessalineDict", &kTessalineDefaults}};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].first);
    CPOSDict element(elements.GetAt(i, false), false);
    Names keys = KeysOf(element);
    EXPECT_EQ(keys, *expected[i].second);
    EXPECT_FALSE(element.Has("Namespace"));
    CPOSDict members = MembersOf(schema, expected[i].first);
    for (const std::string& key : keys) {
      EXPECT_TRUE(members.Has(key.c_str())) << key;
    }
  }
  CPOSDict tessaline(elements.GetAt(2, false), false);
  EXPECT_EQ(TextOf(tessaline.GetDict("FlattenerPreset", false)
                       .Get("PresetSelector", false)),
            "MediumResolution");
  EXPECT_EQ(NumbersOf(CPOSDict(elements.GetAt(1, false), false)
                          .Get("MetricPageSize", false)),
            std::vector<double>(2, 0));
}

TEST_F(StandardTextsTest, JapaneseMarksAreLocalizedMarks) {
  CPOSDict schema = ReadDict(StandardSchemaText);
  CPOSDict marks = ReadDict(JapaneseMarksDefaultsText);
  Names keys = KeysOf(marks);
  EXPECT_EQ(keys, (Names{"BleedOffset", "MarksOffset", "MarksWeight",
                         "PageMarksFile"}));
  CPOSDict members = MembersOf(schema, "LocalizedMarksDict");
  for (const std::string& key : keys) {
    EXPECT_TRUE(members.Has(key.c_str())) << key;
  }
  EXPECT_EQ(NumbersOf(marks.Get("BleedOffset", false)),
            std::vector<double>(4, 0));
  EXPECT_EQ(NumberOf(marks.Get("MarksOffset", false)), 0);
  EXPECT_EQ(NumberOf(marks.Get("MarksWeight", false)), 0.283464);
  EXPECT_EQ(TextOf(marks.Get("PageMarksFile", false)), "JapaneseWithCircle");
}

}  // namespace
