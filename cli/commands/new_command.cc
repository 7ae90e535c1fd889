// pdfsettings new NAME [--folder DIR] [--from FILE]: a new settings file
// DIR/NAME.joboptions (DIR by default the user's settings folder) with the
// standard defaults, or with FILE's settings (which must be valid); never
// replaces a file. On Windows the path it makes and prints has '\\' only.
#include <optional>
#include <string>
#include <utility>

#include "commands/write_options.h"
#include "config/config_warnings.h"
#include "config/user_settings_folder.h"
#include "files/path_separator.h"
#include "files/safe_write.h"
#include "input/settings_source.h"
#include "pdfsettings/standard_settings.h"
#include "program/command.h"
#include "settings/settings_check.h"
#include "settings/settings_name.h"
#include "settings/settings_rewrite.h"
#include "settings/validation_report.h"

namespace pdfcli {
namespace {

[[noreturn]] void RefuseExisting(const std::string& path) {
  throw Failure(Shown(path) +
                " already exists; new never replaces a file.\nChoose "
                "another NAME, or change the file with 'pdfsettings set'.");
}

class NewCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command
        .add_option("NAME", name_,
                    "the settings name (no folder; a .joboptions suffix is "
                    "taken off)")
        ->required();
    command
        .add_option("--folder", folder_,
                    "the folder to make the file in (default: the user's "
                    "settings folder)")
        ->type_name("DIR");
    command
        .add_option("--from", from_,
                    "start from FILE's settings (- for standard input)")
        ->type_name("FILE");
    options_.Add(command, false);
    command.footer(
        "Makes DIR/NAME.joboptions with the standard default settings, or\n"
        "with the settings of the file given with --from, which must be\n"
        "valid, and prints its path. The file must not exist yet: new never\n"
        "replaces one. A .joboptions at the end of NAME is taken off, as\n"
        "the settings list takes it off. NAME may not be empty or blanks\n"
        "only, hold '/' (nor, on Windows, '\\') or a control character, be .\n"
        "or .., or make a file name longer than 255 bytes.\n"
        "Without --folder, DIR is the user's settings folder (the one\n"
        "'pdfsettings folder' prints).\n"
        "The file is written in a private folder inside DIR and then moved\n"
        "to its name in one step that replaces nothing, so no one sees it\n"
        "half made and no link planted at its name is followed.\n"
        "--dry-run makes no file and prints every key it would have, as\n"
        "'diff' prints keys only one side has; --json prints the result as\n"
        "JSON (the README's write results) instead of the path.\n"
        "Example:\n"
#if defined(_WIN32)
        "  pdfsettings new \"My Print\" --folder \"%USERPROFILE%\\settings\" "
        "--from examples\\press-quality.joboptions");
#else
        "  pdfsettings new 'My Print' --folder ~/settings --from "
        "examples/press-quality.joboptions");
#endif
  }

  int Run(CommandContext& context) override {
    // A NAME that cannot be is refused before anything else is said.
    const std::string name = CheckedSettingsName(name_);
    if (folder_ && folder_->empty())
      throw UsageError("--folder needs a DIR, not an empty text");
    Session& session = context.session();
    const std::string folder = folder_ ? *folder_ : UserSettingsFolder(session);
    const std::string path =
        folder.empty() ? name : NewSettingsPath(folder, name_);
    return RunWrite(context, options_, path, [&](WriteResult& result) {
      return MakeFile(context, folder, path, result);
    });
  }

 private:
  int MakeFile(CommandContext& context, const std::string& folder,
               const std::string& path, WriteResult& outcome) {
    Session& session = context.session();
    WarnAboutConfiguration(ReadConfiguration(), context.err);
    if (folder.empty()) throw Failure("the user's settings folder is unknown");
    const std::string schema = SchemaText(std::nullopt);
    const ContainerRef settings = MakeSettings(session, schema);
    const ValidationResult result =
        CheckSettings(session, settings.get(), nullptr, schema);
    if (!result.failures.empty()) {
      outcome.validation = result;
      if (options_.json) return kExitNegative;
      PrintValidation(context.out, from_ ? *from_ : std::string("the defaults"),
                      result);
      context.err << "pdfsettings: the settings are not valid; no file was "
                     "made\n";
      return kExitNegative;
    }
    outcome.RecordDifferences(session.host(), nullptr,
                              session.settings().GetSettings(settings.get()));
    // Step 1 of the write path (files/safe_write.h): the link rule; a dry
    // run stops after it, before the lock.
    SafeWrite write(path, SafeWrite::Mode::kCreate);
    if (options_.dryRun) {
      if (write.Look().kind != Entry::Kind::kAbsent) RefuseExisting(path);
      return kExitOk;
    }
    Make(session, settings, write, path);
    outcome.written = true;
    if (!options_.json) context.out << path << "\n";
    return kExitOk;
  }

  // The rest of the write path, only where nothing stands.
  static void Make(Session& session, const ContainerRef& settings,
                   SafeWrite& write, const std::string& path) {
    if (!write.Lock()) RefuseExisting(path);
    if (!write.Write([&](const std::string& made) {
          WriteSettings(session, settings, made, path);
        })) {
      RefuseExisting(path);
    }
  }

  ContainerRef MakeSettings(Session& session, const std::string& schema) const {
    if (from_) return OpenSettings(session, *from_, schema);
    std::string error;
    const ContainerRef defaults =
        ContainerRef::Adopt(session.host(), pdfhost::StandardSettings(&error));
    if (!defaults) throw Failure("cannot make the standard settings: " + error);
    return session.settings().NewFromDict(defaults.get(), schema.c_str());
  }

  std::string name_;
  std::optional<std::string> folder_;
  std::optional<std::string> from_;
  WriteOptions options_;
};

PDFCLI_REGISTER_COMMAND(NewCommand, "new",
                        "make a settings file from the defaults or another "
                        "file",
                        140)

}  // namespace
}  // namespace pdfcli
