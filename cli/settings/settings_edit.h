// The changes that `pdfsettings set` makes to a settings dictionary, in the
// two steps the component allows: removals made on the object's own
// dictionary (the one GetSettings answers), and new values gathered into one
// dictionary of top-level keys for a single SetSettings, which merges
// top-level keys only.
//
// A nested path (ColorImageDict/QFactor, ColorImageDict/HSamples[0]) is
// changed in a copy of the top-level value that holds it (CloneOf), so that
// nothing the component holds is changed in place; the copy then stands
// under the top-level key. Several paths under one top-level key change one
// copy, in the order given; a whole top-level value given earlier is changed
// itself. A path's last step may name a new member of an existing
// dictionary, or the position just past an array's end (appending); every
// step before it must exist.
//
// Ownership: removals put their copies into the settings dictionary, which
// takes its own reference. NewValues owns its values until Dictionary()
// hands a new dictionary holding them to the caller; after that the caller
// hands it to SetSettings and none of them may change.
// Failure: PathNotFound when a step finds nothing (the message names the
// path); HostFailure when the host refuses an object.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_SETTINGS_SETTINGS_EDIT_H
#define PDFSETTINGS_CLI_SETTINGS_SETTINGS_EDIT_H

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "component/host_api.h"
#include "component/host_refs.h"
#include "component/key_path.h"

namespace pdfcli {

class PathNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Removes the value at path from settings; throws PathNotFound when there is
// none.
void RemoveFromSettings(const HostApi& host, POSObject settings,
                        const std::vector<KeyStep>& path);

class NewValues {
 public:
  explicit NewValues(const HostApi& host) : host_(host) {}

  // Sets the value at path, taking value over; settings are the current
  // ones, read (never changed) for the top-level value of a nested path.
  void Set(POSObject settings, const std::vector<KeyStep>& path,
           ContainerRef value);

  bool empty() const { return values_.empty(); }
  // A new dictionary with every new top-level value, in the order of the
  // keys' first change.
  ContainerRef Dictionary() const;

 private:
  ContainerRef* Find(const std::string& key);

  const HostApi& host_;
  std::vector<std::pair<std::string, ContainerRef>> values_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_SETTINGS_EDIT_H
