/*
 * Answers whether a maker, application and version together match a row of a constant table,
 * testing the maker first and the version last.
 */
#include "settings/namespace_table.h"

#include <iterator>

#include "settings/joboptions_string.h"

namespace PDFSettingsImpl {
namespace {

using KOB_T_NMT::CPOSObject;

constexpr const char* kMaker = "Norvane";

struct Application {
  const char* name;
  // The versions kept; none listed keeps every version.
  const char* versions[2];
};

constexpr Application kApplications[] = {
    {"Pagemoor", {"4.0", "5.0"}}, {"VNandPMPrivate", {}}, {"Vectorn", {}},
    {"Webbrel", {"8.0"}},         {"Tessaline", {"2.0"}},
};

bool Is(const CPOSObject& value, const char* literal) {
  return MakeJoboptionsString(literal).IsEqual(value);
}

}  // namespace

bool IsKnownNamespace(const CPOSObject& maker, const CPOSObject& application,
                      const CPOSObject& version) {
  if (!Is(maker, kMaker)) return false;
  for (const Application& known : kApplications) {
    if (!Is(application, known.name)) continue;
    // "Vectorn" lists no version, so both its slots are null and even a version object that is no
    // string is accepted.
    if (known.versions[0] == nullptr) return true;
    for (const char* kept : known.versions) {
      // "Webbrel" fills one slot of two; the null check keeps the empty one out of the string
      // comparison.
      if (kept != nullptr && Is(version, kept)) return true;
    }
    // Application names are unique in the table, so no later row could match.
    return false;
  }
  return false;
}

}  // namespace PDFSettingsImpl
