/*
 * Carries one settings file through an edit: load, check, save. Open reads the file and notes
 * which of its keys the schema does not know, while New starts from the standard defaults and
 * leaves that note empty. An edited text or dictionary becomes an EditCheck with its own settings,
 * so a failed check leaves the target's settings as they were. Save takes such a check, writes it
 * through the OpenedFile and only then makes its settings the current ones.
 */
#include "edit/edit_target.h"

#include "component/host_stream.h"
#include "edit/edited_text.h"
#include "errors/command_error.h"
#include "files/file_identity.h"
#include "input/settings_source.h"
#include "pdfsettings/standard_settings.h"
#include "schema/schema_source.h"
#include "settings/settings_check.h"
#include "settings/settings_rewrite.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

SchemaKeys StandardKeys(Session& session, const std::string& schema) {
  return ReadSchemaKeysOf(session.host(), schema, std::nullopt);
}

}  // namespace

// keys_ is read with schema_, so schema_ must stay declared before it in the class.
EditTarget::EditTarget(Session& session, OpenedFile file, bool isNew,
                       bool allowUnknown)
    : file_(std::move(file)),
      isNew_(isNew),
      allowUnknown_(allowUnknown),
      schema_(SchemaText(std::nullopt)),
      keys_(StandardKeys(session, schema_)) {}

EditTarget EditTarget::Open(Session& session, const std::string& path,
                            bool allowUnknown) {
  EditTarget target(session, OpenedFile(path), false, allowUnknown);
  target.Reload(session);
  return target;
}

EditTarget EditTarget::New(Session& session, const std::string& path,
                           bool allowUnknown) {
  EditTarget target(session, OpenedFile(path), true, allowUnknown);
  // Refuses before any editing starts; the save still goes through Create, which gives false if
  // something has appeared at the path since.
  if (FindIdentity(path)) {
    throw Failure(Shown(path) +
                  " already exists; --new never replaces a file.\nEdit it "
                  "with 'pdfsettings edit FILE', or choose another NAME.");
  }
  std::string error;
  const ContainerRef defaults =
      ContainerRef::Adopt(session.host(), pdfhost::StandardSettings(&error));
  if (!defaults) throw Failure("cannot make the standard settings: " + error);
  target.settings_ =
      session.settings().NewFromDict(defaults.get(), target.schema_.c_str());
  return target;
}

void EditTarget::Reload(Session& session) {
  // The read may run more than once while the file changes, so each run replaces settings_ and the
  // last one stays.
  file_.Read([&] { settings_ = OpenSettings(session, file_.path(), schema_); });
  openedUnknown_.clear();
  for (std::string& key : keys_.UnknownIn(
           session.host(), session.settings().GetSettings(settings_.get()))) {
    openedUnknown_.insert(std::move(key));
  }
}

std::string EditTarget::Text(Session& session) const {
  const ContainerRef stream =
      session.settings().GetJobOptionsData(settings_.get());
  return ReadStream(session.host(), stream.get());
}

void EditTarget::Check(Session& session, EditCheck& check) const {
  check.result = CheckSettings(session, check.settings.get(), &keys_, schema_);
  if (allowUnknown_) return;
  for (const std::string& key : check.result.unknownKeys) {
    // A key the file already had does not block a save: with Foo in the opened file, an edit that
    // adds Bar is stopped for Bar alone.
    if (openedUnknown_.count(key) != 0) continue;
    check.problems.push_back(
        "the schema does not know the key '" + WithReplacements(key) +
        "'; check its spelling, or give --allow-unknown to keep it all the "
        "same");
  }
}

EditCheck EditTarget::CheckText(Session& session,
                                const std::string& text) const {
  EditCheck check;
  // Scanned before the component reads the text, since its reader would drop bad entries silently
  // and the loss would not show in the result.
  const std::string dropped = DroppedEntriesProblem(text);
  if (!dropped.empty()) {
    check.problems.push_back(dropped);
    return check;
  }
  try {
    const ContainerRef stream = NewStreamHolding(session.host(), text);
    check.settings =
        session.settings().NewFromStream(stream.get(), schema_.c_str());
  } catch (const ProcedureFailure& failure) {
    // Unreadable text becomes a problem the user can correct, told with the component's last
    // report when there is one. settings stays null, so ok() is false.
    check.problems.push_back(
        "the component cannot read the text (" +
        (failure.reports().empty() ? std::string(failure.what())
                                   : failure.reports().back()) +
        "); a settings file holds << /Key value ... >> followed by "
        "setkalderparams");
    return check;
  }
  Check(session, check);
  return check;
}

EditCheck EditTarget::CheckDictionary(Session& session,
                                      POSObject dictionary) const {
  EditCheck check;
  check.settings = session.settings().NewFromDict(dictionary, schema_.c_str());
  Check(session, check);
  return check;
}

EditTarget::Saved EditTarget::Save(Session& session, EditCheck checked,
                                   bool overwrite) {
  const ContainerRef& settings = checked.settings;
  const bool saved =
      isNew_ ? file_.Create([&](const std::string& made) {
        WriteSettings(session, settings, made, file_.path());
      })
             : file_.Replace(
                   [&](const std::string& made) {
                     WriteSettings(session, settings, made, file_.path());
                   },
                   overwrite);
  // Nothing was written, and isNew_ and settings_ are still as before, so the caller can save
  // again with overwrite or reload.
  if (!saved) return Saved::kChanged;
  // The file exists now, so the next save must replace it; Create would find it standing there.
  isNew_ = false;
  settings_ = std::move(checked.settings);
  return Saved::kSaved;
}

}  // namespace pdfcli
