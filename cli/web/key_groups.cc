/*
 * Sorts settings keys into named groups by looking for fixed patterns inside the key. SchemaForm
 * asks GroupOf for the group of a key and then walks KeyGroups to list them, so the two must use
 * the same names: a group that GroupOf returns but KeyGroups lacks would drop its keys from the
 * form's groups.
 */
#include "web/key_groups.h"

#include <array>

namespace pdfcli {
namespace {

// Both views point at string literals, so the table owns no text and can be constexpr.
struct Rule {
  std::string_view pattern;  // a part of the key's name
  std::string_view group;
};

// The first rule whose pattern the key contains decides; the image rules
// come first, since their keys also name colour and fonts.
constexpr std::array kRules{
    Rule{"ColorImage", "Colour images"},
    Rule{"ColorImages", "Colour images"},
    Rule{"ColorACSImage", "Colour images"},
    Rule{"ConvertImagesToIndexed", "Colour images"},
    Rule{"GrayImage", "Grey images"},
    Rule{"GrayACSImage", "Grey images"},
    Rule{"MonoImage", "Monochrome images"},
    Rule{"Font", "Fonts"},
    Rule{"EmbedOpenType", "Fonts"},
    Rule{"MaxSubsetPct", "Fonts"},
    Rule{"PDFX", "Standards and marks"},
    Rule{"CheckCompliance", "Standards and marks"},
    Rule{"Marks", "Standards and marks"},
    Rule{"Color", "Colour"},
    Rule{"Profile", "Colour"},
    Rule{"RenderingIntent", "Colour"},
    Rule{"TransferFunction", "Colour"},
    Rule{"UCRandBG", "Colour"},
    Rule{"Halftone", "Colour"},
    Rule{"Overprint", "Colour"},
    Rule{"OPM", "Colour"},
    Rule{"CMYK", "Colour"},
    Rule{"CompatibilityLevel", "General"},
    Rule{"AutoRotatePages", "General"},
    Rule{"Binding", "General"},
    Rule{"Thumbnails", "General"},
    Rule{"Optimize", "General"},
    Rule{"CompressObjects", "General"},
    Rule{"CompressPages", "General"},
    Rule{"Description", "General"},
    Rule{"StartPage", "General"},
    Rule{"EndPage", "General"},
    Rule{"EmbedJobOptions", "General"},
    Rule{"ImageMemory", "General"},
    Rule{"DSC", "Advanced"},
    Rule{"EPS", "Advanced"},
    Rule{"OPI", "Advanced"},
    Rule{"Prologue", "Advanced"},
    Rule{"ASCII85", "Advanced"},
    Rule{"Transparency", "Advanced"},
    Rule{"JobTicket", "Advanced"},
    Rule{"JDF", "Advanced"},
    Rule{"Blends", "Advanced"},
    Rule{"Curves", "Advanced"},
    Rule{"Flatness", "Advanced"},
    Rule{"CopyPage", "Advanced"},
    Rule{"PSXObjects", "Advanced"},
    Rule{"KalderParams", "Advanced"},
    Rule{"ICCProfiles", "Advanced"},
    Rule{"PassThroughJPEG", "Advanced"},
    Rule{"Crop", "Advanced"},
};

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<std::string>& KeyGroups() {
  static const std::vector<std::string> groups{
      "General", "Colour images", "Grey images", "Monochrome images",
      "Fonts",   "Colour",        "Advanced",    "Standards and marks",
      "Other"};
  return groups;
}

// Matching is case-sensitive and goes by position in the table, not by length of match.
// ColorImageDepth contains both ColorImage and Color and gets "Colour images" from the earlier
// rule; ColorConversionStrategy matches Color alone and gets "Colour".
std::string GroupOf(std::string_view key) {
  for (const Rule& rule : kRules) {
    if (key.find(rule.pattern) != std::string_view::npos) {
      return std::string(rule.group);
    }
  }
  return "Other";
}

}  // namespace pdfcli
