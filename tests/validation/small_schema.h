// A small schema for the validation tests, in the host's text syntax, built
// like the standard one: PDFSettings is a dictionary of optional members,
// CompatibilityLevel and ColorImageDepth have the types the component checks
// itself, and OtherNamespaces holds application dictionaries of two kinds.
#ifndef PDFSETTINGS_TESTS_VALIDATION_SMALL_SCHEMA_H
#define PDFSETTINGS_TESTS_VALIDATION_SMALL_SCHEMA_H

inline constexpr const char* kSmallSchema =
    "<Boolean <category string oneof [true false]> "
    "CompatibilityLevelParams <category real oneof [1.2 1.3 1.4 1.5 1.6 1.7]> "
    "ImageDepthParams <category int oneof [-1 1 2 4 8 16]> "
    "BindingParams <category string oneof [Left Right]> "
    "ImageResolutionType <category int min 9 max 2400> "
    "JoboptionsStringType <category bindata oneof [JoboptionsString]> "
    "NamespaceType <category array membertype JoboptionsStringType> "
    "PagemoorDict <category dict optional <Namespace NamespaceType "
    "IncludeSlug Boolean>> "
    "VectornDict <category dict optional <Namespace NamespaceType "
    "ClipComplexRegions Boolean>> "
    "OtherNamespacesBaseElem <category union set [PagemoorDict VectornDict]> "
    "OtherNamespacesType <category array membertype OtherNamespacesBaseElem> "
    "PDFSettings <category dict optional <"
    "CompatibilityLevel CompatibilityLevelParams "
    "Binding BindingParams "
    "ColorImageDepth ImageDepthParams "
    "ColorImageResolution ImageResolutionType "
    "Optimize Boolean "
    "OtherNamespaces OtherNamespacesType>>>";

#endif  // PDFSETTINGS_TESTS_VALIDATION_SMALL_SCHEMA_H
