#include "program/program.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/host_refs.h"
#include "component/settings_calls.h"
#include "errors/command_error.h"
#include "pdfsettings/host.h"
#include "program/argument_order.h"
#include "program/command.h"
#include "text/shown_text.h"
#include "text/system_error.h"

namespace pdfcli {
namespace {

constexpr const char* kProgram = "pdfsettings";
constexpr const char* kHelpCommand = "help";

// CLI11 takes "/name" for an option on Windows by default; there a path
// from a Unix shell or one relative to the drive's root begins with '/', so
// options are the same two forms on every system.
constexpr const char* kOptionForms =
    "Options are written -x or --name, on every system: an argument that\n"
    "begins with '/' is an argument (a path), not an option.\n";

constexpr const char* kComponentSearch =
    "The component is looked for, in this order: --component PATH, the\n"
#if defined(_WIN32)
    "environment variable PDFSETTINGS_COMPONENT, pdfsettings.dll next to\n"
#else
    "environment variable PDFSETTINGS_COMPONENT, libpdfsettings.so next to\n"
#endif
    "this program, and the library folder of its install prefix. A path\n"
    "given with the option or the variable is the only one tried; a bare\n"
    "file name names a file in the current folder.\n";

std::string MainFooter() {
  return std::string(kOptionForms) + "\n" + kComponentSearch + "\n" +
         kExitCodeTable +
         "\nRun 'pdfsettings help COMMAND' or 'pdfsettings COMMAND --help' "
         "for one command.";
}

bool IsCommandName(std::string_view word) {
  if (word == kHelpCommand) return true;
  for (const CommandSpec& spec : Commands()) {
    if (word == spec.name) return true;
  }
  return false;
}

// What CLI11 would take in ways a user would not mean: a first word that is
// no command (CLI11 would only call it an extra argument), and
// "--component=" with nothing after it (CLI11 would take the next word as
// the path).
void CheckCommandWord(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      // Options end; the next word must still be a command.
      if (i + 1 < argc && !IsCommandName(argv[i + 1])) {
        throw UsageError("unknown command '" + std::string(argv[i + 1]) +
                         "'. Run 'pdfsettings --help' for the list of "
                         "commands.");
      }
      return;
    }
    if (arg == "--component") {
      ++i;
      continue;
    }
    if (arg == "--component=") {
      throw UsageError("--component needs a PATH, not an empty text");
    }
    if (arg.starts_with("-")) continue;
    if (!IsCommandName(arg)) {
      throw UsageError("unknown command '" + std::string(arg) +
                       "'. Run 'pdfsettings --help' for the list of commands.");
    }
    return;
  }
}

CLI::App* Selected(CLI::App& app) {
  std::vector<CLI::App*> selected = app.get_subcommands();
  return selected.empty() ? nullptr : selected.front();
}

class Program {
 public:
  // Only the commands that words name are configured with their options:
  // the others need no more than their name and summary (the program's
  // help lists those), and configuring all of them would cost every run
  // a third of its start-up.
  explicit Program(const std::vector<std::string>& words)
      : app_(
            "Manages PDF conversion settings (.joboptions) files "
#if defined(_WIN32)
            "through the settings\ncomponent (pdfsettings.dll).",
#else
            "through the settings\ncomponent (libpdfsettings.so).",
#endif
            kProgram) {
    app_.footer(MainFooter());
    // Before the commands are added: each takes this from the program.
    app_.allow_windows_style_options(false);
    app_.get_formatter()->label("SUBCOMMAND", "COMMAND");
    app_.get_formatter()->label("Positionals", "Arguments");
    app_.set_help_flag("-h,--help", "show this help and exit");
    app_.set_version_flag("--version",
                          std::string(kProgram) + " " PDFSETTINGS_VERSION_TEXT,
                          "show the program's version and exit");
    componentOption_ = app_.add_option("--component", componentPath_,
                                       "load the settings component from PATH")
                           ->type_name("PATH");
    app_.require_subcommand(0, 1);
    app_.fallthrough();
    for (const CommandSpec& spec : Commands()) {
      std::unique_ptr<Command> command = spec.make();
      CLI::App* sub = app_.add_subcommand(spec.name, spec.summary);
      sub->group("Commands");
      sub->set_help_flag("-h,--help", "show this help and exit");
      if (std::find(words.begin(), words.end(), spec.name) != words.end()) {
        command->Configure(*sub);
      }
      commands_.push_back({sub, std::move(command)});
    }
    help_ = app_.add_subcommand(kHelpCommand,
                                "show this help, or the help of one command");
    help_->group("Commands");
    help_->set_help_flag("-h,--help", "show this help and exit");
    help_->add_option("COMMAND", helpTopics_,
                      "the command to explain (and its action: help config "
                      "set)");
    help_->footer(
        "'pdfsettings help' shows the program's help; 'pdfsettings "
        "help COMMAND'\nthe help of one command, as 'pdfsettings "
        "COMMAND --help' does.");
  }

  int Run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    try {
      CheckCommandWord(argc, argv);
      app_.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      CLI::App* sub = Selected(app_);
      out << (sub != nullptr ? sub->help(kProgram) : MainHelp());
      return kExitOk;
    } catch (const CLI::CallForVersion& version) {
      out << version.what() << "\n";
      return kExitOk;
    } catch (const CLI::ParseError& error) {
      return Refuse(err, UsageWords(error, argc, argv), Selected(app_));
    } catch (const CommandError& error) {
      return Refuse(err, error.what(), nullptr);
    }
    std::optional<std::string> componentPath;
    if (componentOption_->count() > 0) {
      if (componentPath_.empty()) {
        return Refuse(err, "--component needs a PATH, not an empty text",
                      nullptr);
      }
      componentPath = componentPath_;
    }
    CLI::App* sub = Selected(app_);
    if (sub == nullptr) {
      // No command: a short usage, not the whole help.
      err << "Usage: pdfsettings [--component PATH] COMMAND [ARGS...]\n"
             "Run 'pdfsettings --help' for the commands, or 'pdfsettings "
             "help COMMAND' for one.\n";
      return kExitUsage;
    }
    if (sub == help_) return Help(out, err);
    for (auto& [app, command] : commands_) {
      if (app == sub) return RunCommand(*command, componentPath, out, err);
    }
    return kExitUsage;
  }

 private:
  struct Entry {
    CLI::App* app;
    std::unique_ptr<Command> command;
  };

  // The program's own help, also while a command is selected (CLI11's
  // help() would give the command's).
  std::string MainHelp() const {
    return app_.get_formatter()->make_help(&app_, kProgram,
                                           CLI::AppFormatMode::Normal);
  }

  int Help(std::ostream& out, std::ostream& err) {
    if (helpTopics_.empty()) {
      out << MainHelp();
      return kExitOk;
    }
    CLI::App* topic = nullptr;
    if (helpTopics_[0] == kHelpCommand) topic = help_;
    for (const Entry& entry : commands_) {
      if (entry.app->get_name() == helpTopics_[0]) topic = entry.app;
    }
    std::string name = helpTopics_[0];
    for (std::size_t i = 1; topic != nullptr && i < helpTopics_.size(); ++i) {
      CLI::App* action = nullptr;
      for (CLI::App* below : topic->get_subcommands({})) {
        if (below->get_name() == helpTopics_[i]) action = below;
      }
      if (action == nullptr) {
        return Refuse(err,
                      "'" + name + "' has no action '" + helpTopics_[i] +
                          "'. Run 'pdfsettings help " + name + "'.",
                      nullptr);
      }
      name += " " + helpTopics_[i];
      topic = action;
    }
    if (topic == nullptr) {
      return Refuse(err,
                    "unknown command '" + helpTopics_[0] +
                        "'. Run 'pdfsettings --help' for the list of "
                        "commands.",
                    nullptr);
    }
    const std::size_t last = name.rfind(' ');
    out << topic->help(last == std::string::npos ? std::string(kProgram)
                                                 : kProgram + std::string(" ") +
                                                       name.substr(0, last));
    return kExitOk;
  }

  // CLI11's refusal in the program's words where its own mislead: the
  // arguments it did not expect in the order given, an unknown option as
  // one of the program or of the command, and a required argument that
  // was given but begins with - (and so was taken for an option).
  std::string UsageWords(const CLI::ParseError& error, int argc, char** argv) {
    CLI::App* sub = Selected(app_);
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
      std::vector<std::string> extras =
          sub != nullptr ? sub->remaining(true) : app_.remaining(true);
      if (extras.empty()) extras = app_.remaining(true);
      if (!extras.empty()) {
        const std::string& first = extras.front();
        if (first.size() > 1 && first[0] == '-') {
          return "unknown option '" + first + "'" +
                 (sub != nullptr ? ": neither pdfsettings nor '" +
                                       sub->get_name() + "' has it"
                                 : std::string()) +
                 ". Run 'pdfsettings --help' for the program's options" +
                 (sub != nullptr ? ", 'pdfsettings " + sub->get_name() +
                                       " --help' for the command's"
                                 : std::string()) +
                 "; give an argument that begins with - after --.";
        }
        if (sub != nullptr && !sub->get_subcommands({}).empty()) {
          std::string actions;
          for (CLI::App* below : sub->get_subcommands({})) {
            actions += (actions.empty() ? "" : " or ") + below->get_name();
          }
          return "'" + sub->get_name() + "' has no action '" + first +
                 "'; it takes " + actions + ", or nothing.";
        }
        return "the argument '" + first + "' was not expected" +
               (sub != nullptr ? " by '" + sub->get_name() + "'" : "") + ".";
      }
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr &&
        sub != nullptr) {
      for (const std::string& word : words) {
        if (word == "--") break;
        if (word.size() > 1 && word[0] == '-' && word[1] != '-' &&
            sub->get_option_no_throw(word.substr(0, 2)) == nullptr) {
          return std::string(error.what()) + ": '" + word +
                 "' begins with -, so it is taken for options; to give it "
                 "as an argument, write 'pdfsettings " +
                 sub->get_name() + " -- " + word + "'.";
        }
      }
    }
    return error.what();
  }

  static int RunCommand(Command& command,
                        const std::optional<std::string>& componentPath,
                        std::ostream& out, std::ostream& err) {
    // One process may validate many files against one schema: the host
    // reads and compiles it once.
    pdfhost::KeepTextObjects(true);
    const int exitCode = RunInContext(command, componentPath, out, err);
    const char* check = std::getenv("PDFSETTINGS_CHECK_HOST");
    if (check == nullptr || *check == '\0') return exitCode;
    const std::string leaks = pdfhost::LeakReport();
    if (leaks.empty()) return exitCode;
    err << kProgram << ": the host holds what the command did not give back:\n"
        << leaks << "\n";
    return kExitHostLeak;
  }

  static int RunInContext(Command& command,
                          const std::optional<std::string>& componentPath,
                          std::ostream& out, std::ostream& err) {
    try {
      CommandContext context(componentPath, out, err);
      return command.Run(context);
    } catch (const CommandError& error) {
      err << kProgram << ": " << PrintableMessage(error.what()) << "\n";
      return error.exitCode();
    } catch (const ProcedureFailure& error) {
      err << kProgram << ": " << PrintableMessage(error.what()) << "\n";
      return kExitError;
    } catch (const std::exception& error) {
      err << kProgram << ": " << PrintableMessage(error.what()) << "\n";
      return kExitError;
    }
  }

  // The one refusal of a wrong command line.
  static int Refuse(std::ostream& err, const std::string& message,
                    CLI::App* sub) {
    err << kProgram << ": " << PrintableMessage(message) << "\n";
    if (message.find("--help") != std::string::npos ||
        message.find("Run 'pdfsettings help") != std::string::npos) {
      // The message says where to look.
    } else if (sub != nullptr) {
      err << "Run 'pdfsettings " << sub->get_name()
          << " --help' for its usage.\n";
    } else {
      err << "Run 'pdfsettings --help' for the usage.\n";
    }
    return kExitUsage;
  }

  CLI::App app_;
  std::string componentPath_;
  CLI::Option* componentOption_ = nullptr;
  std::vector<Entry> commands_;
  CLI::App* help_ = nullptr;
  std::vector<std::string> helpTopics_;
};

// Standard output is flushed here, so that a write that fails (a full disk)
// is seen and reported instead of lost at exit.
int FinishOutput(int exitCode, std::ostream& err) {
  errno = 0;
  std::cout.flush();
  bool failed = !std::cout;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) failed = true;
  const int reason = errno;
#if defined(_WIN32)
  const unsigned long systemReason = LastSystemError();
#endif
  if (!failed) return exitCode;
    // Windows' C runtime says EINVAL for a pipe whose reader has gone; the
    // system's own error tells it (ERROR_BROKEN_PIPE, ERROR_NO_DATA).
#if defined(_WIN32)
  constexpr unsigned long kBrokenPipe = 109, kNoData = 232;
  const bool brokenPipe =
      reason == EPIPE || systemReason == kBrokenPipe || systemReason == kNoData;
#else
  const bool brokenPipe = reason == EPIPE;
#endif
  err << kProgram << ": cannot write to standard output"
      << (brokenPipe    ? std::string(": the program reading it has closed the "
                                         "pipe (a broken pipe)")
          : reason != 0 ? std::string(": ") + std::strerror(reason)
                        : std::string())
      << "\n";
  return exitCode == kExitUsage ? exitCode : kExitError;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  std::vector<std::string> words =
      CommandFirst(std::vector<std::string>(argv + 1, argv + argc),
                   [](std::string_view word) { return IsCommandName(word); });
  Program program(words);
  std::vector<char*> ordered = {argv[0]};
  for (std::string& word : words) ordered.push_back(word.data());
  const int exitCode = program.Run(static_cast<int>(ordered.size()),
                                   ordered.data(), std::cout, std::cerr);
  return FinishOutput(exitCode, std::cerr);
}

}  // namespace pdfcli
