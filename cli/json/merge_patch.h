// A JSON merge patch (RFC 7396) applied to settings: what set --merge and
// apply change. A member of the patch replaces the key of its name, null
// removes it, and a plain object merges into a dictionary that stands
// there (member by member, at any depth); into anything else it is a new
// dictionary of its non-null members. Arrays and typed values (an object
// whose "type" is a string: bindata, a Number) replace whole, never merge.
// Removing a key that is not there changes nothing.
//
// The component merges top-level keys only, so the patch becomes top-level
// changes: keys to remove from the settings' own dictionary, and new
// top-level values for one SetSettings. A merged dictionary is a copy
// (CloneOf) of the one the settings hold, changed there, so that nothing
// the component holds is changed in place. Look-ups go to the host's
// dictionaries, which index their keys: a patch of n members costs O(n).
//
// Ownership: the changes own their values.
// Failure: JsonValueError naming the JSON path (json_values.h); HostFailure
// when the host refuses an object.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_JSON_MERGE_PATCH_H
#define PDFSETTINGS_CLI_JSON_MERGE_PATCH_H

#include <string>
#include <utility>
#include <vector>

#include "component/host_api.h"
#include "component/host_refs.h"
#include "json/json_document.h"

namespace pdfcli {

struct MergeChanges {
  // Top-level keys that the settings hold and the patch removes.
  std::vector<std::string> removals;
  // New top-level values, in the patch's order.
  std::vector<std::pair<std::string, ContainerRef>> values;
  // Whether the result differs from the settings at all.
  bool changes = false;
};

// settings: the settings' own dictionary, read and never changed.
MergeChanges MergeChangesOf(const HostApi& host, POSObject settings,
                            const JsonNode& patch);

// The new dictionary of the values, for SetSettings.
ContainerRef ValuesDictionary(const HostApi& host, const MergeChanges& changes);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JSON_MERGE_PATCH_H
