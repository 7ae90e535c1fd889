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
// Threads: main thread.
#ifndef PDFSETTINGS_CLI_COMMANDS_WRITE_OPTIONS_H
#define PDFSETTINGS_CLI_COMMANDS_WRITE_OPTIONS_H

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "component/settings_calls.h"
#include "errors/command_error.h"
#include "files/write_mode.h"
#include "program/command_context.h"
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
};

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
