// pdfsettings edit FILE | --new NAME [--folder DIR] [--allow-unknown]
// [--web [--port N] [--no-browser]]: lets a person change a settings file in
// their editor (or, with --web, in a form in their browser) and saves it
// only when the result is valid and the file is still the one opened.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "commands/write_options.h"
#include "config/user_settings_folder.h"
#include "edit/edit_folder.h"
#include "edit/edit_target.h"
#include "edit/edited_text.h"
#include "edit/run_editor.h"
#include "files/native_path.h"
#include "files/safe_write.h"
#include "input/settings_source.h"
#include "program/command.h"
#include "settings/settings_name.h"
#include "settings/windows_file_name.h"
#include "text/utf8.h"
#include "web/web_editor.h"

namespace pdfcli {
namespace {

std::string FileText(const std::string& path) {
  std::ifstream in = OpenToRead(path);
  std::string text{std::istreambuf_iterator<char>(in),
                   std::istreambuf_iterator<char>()};
  if (!in && !in.eof()) throw Failure("cannot read back " + Shown(path));
  return text;
}

void WriteFileText(const std::string& path, const std::string& text) {
  std::ofstream out = OpenToWrite(path);
  out << text;
  out.close();
  if (!out) throw Failure("cannot write the copy to edit, " + Shown(path));
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class EditCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command.add_option("FILE", file_, "the settings file to edit");
    command
        .add_option("--new", newName_,
                    "edit a new file NAME.joboptions, starting from the "
                    "standard defaults")
        ->type_name("NAME");
    command
        .add_option("--folder", folder_,
                    "with --new: the folder of the new file (default: the "
                    "user's settings folder)")
        ->type_name("DIR");
    command.add_flag("--allow-unknown", allowUnknown_,
                     "accept new keys that the schema does not know");
    options_.Add(command, false);
    command.add_flag("--web", web_,
                     "edit in a form in the browser instead of the editor");
    command
        .add_option("--port", port_,
                    "with --web: the port on 127.0.0.1, from 0 to 65535 "
                    "(default 0: a free one)")
        ->type_name("PORT")
        ->check(CLI::Range(0, 65535).description(""));
    command.add_flag("--no-browser", noBrowser_,
                     "with --web: print the address but open no browser");
    command.footer(
        "Opens the settings, as the component writes them, in $VISUAL, else\n"
        "$EDITOR, else vi (notepad on Windows), on a copy in a private "
        "folder.\n"
        "When the editor exits with status 0, the text is checked as 'set'\n"
        "checks: it must be valid, every entry must be readable, and a key\n"
        "the schema does not know is refused unless the file had it or\n"
        "--allow-unknown is given. Then FILE is replaced, if it is still the\n"
        "file that was opened; if another program changed it meanwhile,\n"
        "nothing is written and the path of the edited copy is printed.\n"
        "Invalid text is reported; on a terminal you may edit it again or\n"
        "discard it, otherwise the command ends with exit 1 and FILE stays\n"
        "as it was. Unchanged text writes nothing; an editor that exits with\n"
        "another status discards the edit (exit 1). Exit 2: FILE changed on\n"
        "disk meanwhile, or could not be read or written.\n"
        "With --new, --dry-run opens no editor and makes no file: it checks\n"
        "NAME and DIR and prints the keys the new file would start with, as\n"
        "'diff' prints keys only one side has; --json prints that result as\n"
        "JSON (the README's write results). Both go with --new only.\n"
        "\n"
        "--web serves a form on http://127.0.0.1:PORT/ for this one file,\n"
#if defined(_WIN32)
        "prints its address and opens it in your default browser (unless\n"
        "--no-browser) through a launcher file only you can read, in a folder\n"
        "under %LOCALAPPDATA%, so that the address is on no command line.\n"
#else
        "prints its address and opens it with xdg-open (unless --no-browser)\n"
        "through a launcher file only you can read, so that the address is on\n"
        "no command line.\n"
#endif
        "The address carries a one-time code: open it once.\n"
        "Opened a second time, it ends the first page's access, and the\n"
        "terminal says to start again. The server stops on Ctrl-C, when the\n"
        "page's 'Save and close' is used, or after 30 minutes without a\n"
        "request.\n"
        "\n"
        "Examples:\n"
#if defined(_WIN32)
        "  set EDITOR=notepad++ & pdfsettings edit my.joboptions    (cmd)\n"
        "  $env:EDITOR = 'code --wait'; pdfsettings edit my.joboptions    "
        "(PowerShell)\n"
        "  pdfsettings edit --new \"My Print\" --folder "
        "\"%USERPROFILE%\\settings\"\n"
#else
        "  EDITOR=nano pdfsettings edit my.joboptions\n"
        "  pdfsettings edit --new 'My Print' --folder ~/settings\n"
#endif
        "  pdfsettings edit --web my.joboptions\n");
  }

  int Run(CommandContext& context) override {
    if (file_.has_value() == newName_.has_value()) {
      throw UsageError(
          "give either FILE or --new NAME: the file to edit, or the name of "
          "a new one");
    }
    if (folder_ && !newName_) {
      throw UsageError("--folder goes with --new NAME only");
    }
    if (file_ && *file_ == kStandardInput) {
      throw UsageError(
          "edit changes FILE, so FILE cannot be - (standard input); name the "
          "file");
    }
    if ((options_.dryRun || options_.json) && !newName_) {
      throw UsageError(
          "--dry-run and --json go with --new NAME only; to see what an edit "
          "of FILE changes, edit a copy and compare them with 'pdfsettings "
          "diff'");
    }
    Session& session = context.session();
    if (options_.dryRun || options_.json) {
      const std::string path = NewPath(session);
      return RunWrite(context, options_, path, [&](WriteResult& result) {
        return DryRunNew(session, path, result);
      });
    }
    EditTarget target =
        file_ ? EditTarget::Open(session, *file_, allowUnknown_)
              : EditTarget::New(session, NewPath(session), allowUnknown_);
    if (web_) {
      WebEditorOptions options;
      options.port = port_;
      options.openBrowser = !noBrowser_;
      return RunWebEditor(session, target, options, context.out, context.err);
    }
    return EditInEditor(session, target, context);
  }

 private:
  // What edit --new would start the file with, checked as a save would
  // check its place, without an editor or a write.
  int DryRunNew(Session& session, const std::string& path,
                WriteResult& result) const {
    if (!options_.dryRun) {
      throw UsageError(
          "edit --new writes what the person saves: --json goes with "
          "--dry-run there");
    }
    const EditTarget target = EditTarget::New(session, path, allowUnknown_);
    // Step 1 of the write path (files/safe_write.h): the link rule.
    const SafeWrite check(path, SafeWrite::Mode::kCreate);
    result.RecordDifferences(session.host(), nullptr,
                             session.settings().GetSettings(target.settings()));
    return kExitOk;
  }

  std::string NewPath(Session& session) const {
    if (folder_ && folder_->empty())
      throw UsageError("--folder needs a DIR, not an empty text");
    const std::string folder = folder_ ? *folder_ : UserSettingsFolder(session);
    if (folder.empty()) throw Failure("the user's settings folder is unknown");
    return NewSettingsPath(folder, *newName_);
  }

  // Each pass runs the editor and then leaves the loop on a failing status, an unchanged text, a
  // valid text or a refusal to go on; only an invalid text with the answer 'e' brings another
  // pass. A conflict with another program leaves it too, as the Failure that Save throws.
  int EditInEditor(Session& session, EditTarget& target,
                   CommandContext& context) {
    const std::string original = target.Text(session);
    EditFolder folder = EditFolder::Make();
    // The copy keeps the target's file name, so the editor sees the same name and suffix as the
    // file has.
    const std::string copy = folder.path() + "/" + BaseName(target.path());
    WriteFileText(copy, original);
    const std::string editor = EditorCommand();
    for (;;) {
      const int status = RunEditor(editor, copy);
      // Tested before the copy is read: a failing status discards whatever the editor left there,
      // even a valid change.
      if (status != 0) {
        context.err << "pdfsettings: the editor (" << WithReplacements(editor)
                    << ") exited with status " << status
                    << "; the edit was discarded and " << Shown(target.path())
                    << " left as it was\n";
        return kExitNegative;
      }
      // Some editors put a byte order mark at the front; with it removed, a text saved without any
      // other change still equals the original.
      const std::string text = WithoutByteOrderMark(FileText(copy));
      // A new target goes on even when the text is unchanged, so leaving the editor at once still
      // makes the file with the standard defaults.
      if (text == original && !target.isNew()) {
        context.err << "pdfsettings: no change; " << Shown(target.path())
                    << " was not written\n";
        return kExitOk;
      }
      EditCheck check = target.CheckText(session, text);
      if (check.ok())
        return Save(session, target, std::move(check), folder, copy, context);
      Report(check, target, context);
      // Without a terminal there is nobody to answer the question, so the first invalid text ends
      // the command.
      if (!OnTerminal()) {
        context.err << "pdfsettings: the edited settings are not valid; "
                    << Shown(target.path()) << " was left as it was\n";
        return kExitNegative;
      }
      // On 'e' the loop starts the editor on the same copy, which still holds the invalid text, so
      // the person corrects their work and does not begin again.
      if (!AskEditAgain(context)) {
        context.err << "pdfsettings: the edit was discarded; "
                    << Shown(target.path()) << " was left as it was\n";
        return kExitNegative;
      }
    }
  }

  // Both kinds of findings go to standard output, the problems one a line behind the file's name
  // and the validation failures as PrintValidation lays them out. What became of the file is told
  // by the caller, on standard error.
  static void Report(const EditCheck& check, const EditTarget& target,
                     CommandContext& context) {
    for (const std::string& problem : check.problems) {
      context.out << WithReplacements(BaseName(target.path())) << ": "
                  << problem << "\n";
    }
    if (!check.result.failures.empty()) {
      PrintValidation(context.out, BaseName(target.path()), check.result);
    }
  }

  static bool AskEditAgain(CommandContext& context) {
    for (;;) {
      context.out << "Edit again or discard the edit? [e/d] " << std::flush;
      std::string answer;
      // End of input counts as a discard; without this test the loop would ask forever.
      if (!std::getline(std::cin, answer)) return false;
      if (answer == "e" || answer == "E") return true;
      if (answer == "d" || answer == "D") return false;
    }
  }

  static int Save(Session& session, EditTarget& target, EditCheck check,
                  EditFolder& folder, const std::string& copy,
                  CommandContext& context) {
    // Taken before the save, so that it tells what the target was when the edit began, whatever
    // Save does to it.
    const bool made = target.isNew();
    if (target.Save(session, std::move(check)) == EditTarget::Saved::kSaved) {
      // As `new` does, a new file's path is printed.
      if (made) context.out << target.path() << "\n";
      return kExitOk;
    }
    // Must come before the throw: the folder belongs to EditInEditor, whose scope the exception
    // leaves, and the message promises that the copy is still there.
    folder.Keep();
    throw Failure(
        Shown(target.path()) +
        (target.isNew() ? " was made by another program" : " changed on disk") +
        " while it was being edited; nothing was written.\nThe "
        "edited text is kept in " +
        Shown(copy) + ": compare it with the file and edit the file again.");
  }

  std::optional<std::string> file_;
  std::optional<std::string> newName_;
  std::optional<std::string> folder_;
  bool allowUnknown_ = false;
  WriteOptions options_;
  bool web_ = false;
  int port_ = 0;
  bool noBrowser_ = false;
};

PDFCLI_REGISTER_COMMAND(EditCommand, "edit",
                        "change a settings file in your editor or browser", 135)

}  // namespace
}  // namespace pdfcli
