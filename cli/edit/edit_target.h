// The settings file that `pdfsettings edit` works on, in the terminal and
// in the browser alike: an existing file opened with the standard schema,
// or (--new) a file still to be made from the standard defaults, as `new`
// makes one; and the checks and the save that both editors share.
//
// Checks, as `set` checks: the settings must be valid against the schema,
// and a key the schema does not know is refused unless unknown keys are
// allowed or the opened file had it already. An edited text must also be
// one the reader takes whole (edit/edited_text.h).
//
// Saving (edit/opened_file.h): under the folder's lock, an existing file
// is replaced only while it is still the file opened, otherwise Save
// answers kChanged and writes nothing; overwrite replaces it all the same.
// A new file is made as `new` makes one, only where nothing is (kChanged
// when something appeared meanwhile). The component writes the settings in
// its layout.
//
// Ownership: the target holds one reference to the opened settings and
// must go before the Session.
// Failure: Open and Save throw CommandError (exit 2) with a message that
// names the file and what to do; checks report problems as values.
// Threads: like the host, single-threaded; the web editor calls it under
// its one lock.
#ifndef PDFSETTINGS_CLI_EDIT_EDIT_TARGET_H
#define PDFSETTINGS_CLI_EDIT_EDIT_TARGET_H

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "component/host_refs.h"
#include "component/session.h"
#include "edit/opened_file.h"
#include "schema/schema_keys.h"
#include "settings/validation_report.h"

namespace pdfcli {

// What a check of edited settings found. settings is null when the text
// could not be read; problems are those that are not validation failures
// (unreadable text, dropped entries, unknown keys).
struct EditCheck {
  ContainerRef settings;
  std::vector<std::string> problems;
  ValidationResult result;

  bool ok() const {
    return settings && problems.empty() && result.failures.empty();
  }
};

class EditTarget {
 public:
  static EditTarget Open(Session& session, const std::string& path,
                         bool allowUnknown);
  // path must not exist yet.
  static EditTarget New(Session& session, const std::string& path,
                        bool allowUnknown);

  const std::string& path() const { return file_.path(); }
  bool isNew() const { return isNew_; }
  KOBContainer settings() const { return settings_.get(); }
  const std::string& schema() const { return schema_; }
  const SchemaKeys& keys() const { return keys_; }
  // The settings as the writer writes them.
  std::string Text(Session& session) const;

  EditCheck CheckText(Session& session, const std::string& text) const;
  // dictionary: new settings made by the program (the web page's), handed
  // to the component, which keeps them.
  EditCheck CheckDictionary(Session& session, POSObject dictionary) const;

  enum class Saved { kSaved, kChanged };
  // checked must be ok(). After a save the target holds the saved
  // settings.
  Saved Save(Session& session, EditCheck checked, bool overwrite = false);

  // Opens the file again as it is on disk now (the web page's "reload").
  void Reload(Session& session);

 private:
  EditTarget(Session& session, OpenedFile file, bool isNew, bool allowUnknown);
  void Check(Session& session, EditCheck& check) const;

  OpenedFile file_;
  bool isNew_ = false;
  bool allowUnknown_ = false;
  std::string schema_;
  SchemaKeys keys_;
  ContainerRef settings_;
  std::set<std::string> openedUnknown_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EDIT_EDIT_TARGET_H
