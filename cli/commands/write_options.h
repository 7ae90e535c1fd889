// The options that every command which writes settings shares (set, apply,
// import, new, edit --new): --dry-run, --json and --backup (files/
// write_mode.h, settings/write_result.h), and how such a command reports.
//
//   WriteOptions options;  options.Add(command);          // in Configure
//   return RunWrite(context, options, file, [&](WriteResult& result) {
//     ... fill result (text output only when !options.json) ...
//     return kExitOk;                                      // or 1
//   });
//
// RunWrite prints, after body: with --json the result object; else, with
// --dry-run, the diff's lines. With --json, an error that ends the command
// (CommandError, ProcedureFailure) is printed first as the result with
// "error", then passes on, so that the program prints it and exits as
// usual.
//
// An OUT of - (set --output -, import JSON -) writes no file: the command
// prints the writer's text of the settings on standard output
// (PrintSettingsText), and --dry-run, --json and --backup do not go with it
// (RefuseForStandardOutput).
//
// Threads: main thread.
#ifndef PDFSETTINGS_CLI_COMMANDS_WRITE_OPTIONS_H
#define PDFSETTINGS_CLI_COMMANDS_WRITE_OPTIONS_H

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "component/host_stream.h"
#include "component/session.h"
#include "component/settings_calls.h"
#include "component/settings_text_output.h"
#include "errors/command_error.h"
#include "files/write_mode.h"
#include "program/command_context.h"
#include "settings/unwritable_value.h"
#include "settings/write_result.h"

namespace pdfcli {

struct WriteOptions {
  bool dryRun = false;
  bool json = false;
  bool backup = false;

  // backup: whether the command replaces files (new never does).
  void Add(CLI::App& command, bool backups = true) {
    command.add_flag("--dry-run", dryRun,
                     "do everything but the write: print what would change "
                     "and write nothing (no lock is taken)");
    command.add_flag("--json", json,
                     "print the result as JSON (see the README's write "
                     "results)");
    if (backups) {
      command.add_flag("--backup", backup,
                       "keep the old file as NAME.~N~ before replacing it");
    }
  }

  WriteMode mode() const { return WriteMode{dryRun, backup, dryRun || json}; }

  // A usage error when an option that tells of a file's write is given
  // with an OUT of - (what names that OUT).
  void RefuseForStandardOutput(const std::string& what) const {
    const char* option = dryRun   ? "--dry-run"
                         : json   ? "--json"
                         : backup ? "--backup"
                                  : nullptr;
    if (option == nullptr) return;
    throw UsageError(std::string(option) + " tells of a file's write, and " +
                     what +
                     " - writes none: it prints the settings; give a "
                     "file, or leave out " +
                     option);
  }
};

// The settings as the component writes them, printed on standard output
// in place of a file.
inline void PrintSettingsText(CommandContext& context, Session& session,
                              const ContainerRef& settings) {
  if (const auto unwritable = FirstUnwritableValue(
          session.host(), session.settings().GetSettings(settings.get()))) {
    throw Failure("cannot write the settings to standard output: " +
                  UnwritableValueWords(*unwritable) + ".");
  }
  PrintJobOptionsData(session, settings.get(), context.out);
}

inline int RunWrite(CommandContext& context, const WriteOptions& options,
                    const std::string& file,
                    const std::function<int(WriteResult&)>& body) {
  WriteResult result;
  result.file = file;
  int code = kExitOk;
  try {
    code = body(result);
  } catch (const CommandError& error) {
    if (options.json) {
      result.error = error.what();
      context.out << WriteResultsText({result}, false);
    }
    throw;
  } catch (const ProcedureFailure& error) {
    if (options.json) {
      result.error = error.what();
      context.out << WriteResultsText({result}, false);
    }
    throw;
  }
  if (options.json) {
    context.out << WriteResultsText({result}, false);
  } else if (options.dryRun) {
    context.out << result.diffText;
  }
  return code;
}

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMMANDS_WRITE_OPTIONS_H
