// Key paths into a settings dictionary, in the syntax in which the
// validator names a failing value: dictionary members joined by "/", array
// positions as "[i]" counted from 0 (ColorImageDict/QFactor,
// ColorImageDict/HSamples[0], OtherNamespaces[1]/AppName). In a member name
// "#" followed by two hex digits stands for that byte; the validator writes
// "#", blank, "/", "[", "]" and bytes outside printable ASCII so, and the
// parser also takes any other byte as itself.
//
// Failure: ParseKeyPath throws KeyPathError saying what is wrong, and
// KeyPathArgument UsageError; lookups never throw but HostFailure and
// bad_alloc.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_COMPONENT_KEY_PATH_H
#define PDFSETTINGS_CLI_COMPONENT_KEY_PATH_H

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "component/host_api.h"

namespace pdfcli {

class KeyPathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One step: a dictionary member, or (index >= 0) an array position.
struct KeyStep {
  std::string member;
  int32_t index = -1;

  bool IsIndex() const { return index >= 0; }
  bool operator==(const KeyStep&) const = default;
};

// At least one step, the first a member.
std::vector<KeyStep> ParseKeyPath(std::string_view text);

// A key path given on the command line: as ParseKeyPath, but what is wrong
// with it throws UsageError (exit 64).
std::vector<KeyStep> KeyPathArgument(std::string_view text);

// The path as the validator writes it (escapes included).
std::string KeyPathText(const std::vector<KeyStep>& steps);

// The value at the path below root, or null when a step finds nothing: a
// member that is absent, an index past the end, or a step into a value of
// another kind. Borrowed: owned by its container.
POSObject ValueAtPath(const HostApi& host, POSObject root,
                      const std::vector<KeyStep>& steps);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMPONENT_KEY_PATH_H
