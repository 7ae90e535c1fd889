// How two settings dictionaries differ, down to the innermost values that
// differ: dictionaries are compared member by member and arrays index by
// index, so that a changed QFactor inside ColorImageDict is the one path
// ColorImageDict/QFactor, not the whole dictionary. Two arrays of different
// lengths give a length change, their common positions compared one by one
// and the extra positions as only in one of them. Values of different kinds
// (a number against a dictionary) differ whole.
//
// Order: A's members in its order (each with what lies below it), then the
// members only B has, in B's order; positions in index order.
//
// Ownership: the values are borrowed from the two dictionaries.
// Threads: like the host, single-threaded. Nothing throws but HostFailure
// and std::bad_alloc.
#ifndef PDFSETTINGS_CLI_SETTINGS_SETTINGS_DIFF_H
#define PDFSETTINGS_CLI_SETTINGS_SETTINGS_DIFF_H

#include <cstdint>
#include <vector>

#include "component/host_api.h"
#include "component/key_path.h"

namespace pdfcli {

enum class Difference { kChanged, kOnlyA, kOnlyB, kLength };

struct ValueDifference {
  Difference kind;
  std::vector<KeyStep> path;
  POSObject a = nullptr;  // null for kOnlyB and kLength
  POSObject b = nullptr;  // null for kOnlyA and kLength
  int32_t countA = 0;     // kLength: the two arrays' lengths
  int32_t countB = 0;
};

std::vector<ValueDifference> SettingsDifferences(const HostApi& host,
                                                 POSObject a, POSObject b);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_SETTINGS_DIFF_H
