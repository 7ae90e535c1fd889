// Validation failures in the user's words. The component's texts stay as
// given ("Invalid CompatibilityLevel", the host validator's "is a bindata,
// not a string"); the program looks at the failing value and at its type in
// the schema and says what the value is and what is allowed, in joboptions
// terms:
//
//   CompatibilityLevel  Invalid CompatibilityLevel: is 1.25, not one of 1.2,
//                       1.3, 1.4, 1.5, 1.6, 1.7
//   Binding             is the string (Left), not a name; write /Left
//   Optimize            is 1, not true or false
//   ColorImageDepth     Invalid ImageDepth: is 3, not one of -1, 1, 2, 4, ...
//
// A text of the host validator that says the same in its own words (it
// begins "is " or "has ") is replaced; a component's text is kept and
// followed by the program's; "is not allowed here" and a value not in a
// list of names get "did you mean" when one is close.
//
// Keys: the failure's key counts array positions in the copy the component
// validated, from which it filtered the OtherNamespaces entries of unknown
// applications. The shown key counts them in the file: the program applies
// the same filter to the settings as read and maps the index back.
//
// Ownership: borrows the schema and the settings for its lifetime, which
// must not change while it lives (it keeps what it found of them).
// Threads: like the host, single-threaded. Nothing throws but HostFailure
// and std::bad_alloc.
#ifndef PDFSETTINGS_CLI_SETTINGS_FAILURE_WORDS_H
#define PDFSETTINGS_CLI_SETTINGS_FAILURE_WORDS_H

#include <cstdint>
#include <string>
#include <vector>

#include "component/host_api.h"
#include "settings/settings_failures.h"

namespace pdfcli {

struct ShownFailure {
  std::string fileKey;  // the key with the file's array positions
  std::string message;  // the component's text and the program's words

  bool operator==(const ShownFailure&) const = default;
};

class FailureWords {
 public:
  // schema: the schema's dictionary of types; settings: the settings as
  // read, before any filtering.
  FailureWords(const HostApi& host, POSObject schema, POSObject settings)
      : host_(host), schema_(schema), settings_(settings) {}

  ShownFailure Show(const SettingsFailure& failure) const;

 private:
  // The file's index of the kept entry at index of the OtherNamespaces
  // array; -1 when there is none. The kept entries' indexes are found once
  // per array, not once per failure.
  int32_t FileIndexOfKept(POSObject array, int32_t index) const;

  const HostApi& host_;
  POSObject schema_;
  POSObject settings_;
  mutable POSObject keptOf_ = nullptr;  // the array kept_ is of
  mutable std::vector<int32_t> kept_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_FAILURE_WORDS_H
