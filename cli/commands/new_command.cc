// pdfsettings new NAME [--folder DIR] [--from FILE]: a new settings file
// DIR/NAME.joboptions (DIR by default the user's settings folder) with the
// standard defaults, or with FILE's settings (which must be valid); never
// replaces a file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "command.h"
#include "pdfsettings/standard_settings.h"
#include "settings_check.h"
#include "settings_name.h"
#include "settings_source.h"
#include "user_settings_folder.h"
#include "validation_report.h"

namespace pdfcli {
namespace {

// The new file, made empty and exclusively, removed when this goes before
// Keep() (a failed write leaves nothing behind).
class NewFile {
 public:
  explicit NewFile(const std::string& path) : path_(path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
      const int reason = errno;
      if (reason == EEXIST) {
        throw Failure(Shown(path) +
                      " already exists; new never replaces a file.\nChoose "
                      "another NAME, or change the file with 'pdfsettings "
                      "set'.");
      }
      if (reason == ENAMETOOLONG) {
        throw Failure("cannot make " + Shown(path) +
                      ": the path is too long; give a shorter NAME, or a "
                      "folder with a shorter path");
      }
      throw Failure("cannot make " + Shown(path) + ": " +
                    std::strerror(reason) +
                    ".\nCheck the folder given "
                    "with --folder.");
    }
    close(fd);
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (!kept_) unlink(path_.c_str());
  }

  void Keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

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
    command.footer(
        "Makes DIR/NAME.joboptions with the standard default settings, or\n"
        "with the settings of the file given with --from, which must be\n"
        "valid, and prints its path. The file must not exist yet: new never\n"
        "replaces one. A .joboptions at the end of NAME is taken off, as\n"
        "the settings list takes it off. NAME may not be empty or blanks\n"
        "only, hold '/' or a control character, be . or .., or make a file\n"
        "name longer than 255 bytes.\n"
        "Without --folder, DIR is the user's settings folder (the one\n"
        "'pdfsettings folder' prints).\n"
        "Example:\n"
        "  pdfsettings new 'My Print' --folder ~/settings --from "
        "examples/press-quality.joboptions");
  }

  int Run(CommandContext& context) override {
    const std::string name = CheckedSettingsName(name_);
    if (folder_ && folder_->empty())
      throw UsageError("--folder needs a DIR, not an empty text");
    Session& session = context.session();
    const std::string folder = folder_ ? *folder_ : UserSettingsFolder(session);
    if (folder.empty()) throw Failure("the user's settings folder is unknown");
    const std::string path = (folder.back() == '/' ? folder : folder + "/") +
                             name + std::string(kSettingsSuffix);
    const std::string schema = SchemaText(std::nullopt);
    const ContainerRef settings = MakeSettings(session, schema);
    const ValidationResult result =
        CheckSettings(session, settings.get(), nullptr, schema);
    if (!result.failures.empty()) {
      PrintValidation(context.out, from_ ? *from_ : std::string("the defaults"),
                      result);
      context.err << "pdfsettings: the settings are not valid; no file was "
                     "made\n";
      return kExitNegative;
    }
    NewFile file(path);
    ErrorRef error;
    try {
      error = session.settings().Write(settings.get(), path);
    } catch (const ProcedureFailure& failure) {
      throw Failure(
          WriteFailure(session, settings.get(), path, failure.what()));
    }
    if (error)
      throw Failure(
          WriteFailure(session, settings.get(), path, error.Message()));
    file.Keep();
    context.out << path << "\n";
    return kExitOk;
  }

 private:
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
};

PDFCLI_REGISTER_COMMAND(NewCommand, "new",
                        "make a settings file from the defaults or another "
                        "file",
                        140)

}  // namespace
}  // namespace pdfcli
