// pdfsettings config [--json]: what the settings component will use from
// the registry and the shell folders, with the origin of each item and the
// problems met; pdfsettings config set|unset [--machine] ITEM ...: changes
// one item in the user's or the machine's registry.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/config_report.h"
#include "config/configuration.h"
#include "config/registry_edit.h"
#include "config/registry_keys.h"
#include "config/registry_value_now.h"
#include "files/absolute_path.h"
#include "json/value_json.h"
#include "program/command.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

// Shared by the help of config itself and of its set and unset subcommands.
constexpr const char* kItems =
    "Items:\n"
    "  user-folder DIR                 the user's settings folder\n"
    "  admin-folder DIR                the admin folder (--machine)\n"
    "  override APP NAME NEW-NAME      in APP's list, the settings NAME are\n"
    "                                  listed as NEW-NAME, read-only "
    "(--machine)\n"
    "  show-hide APP PRESET 0|1        hide (0) or show (1) PRESET in APP\n"
    "                                  (--machine)\n"
    "  show-hide APP 0                 take away APP's built-in flags\n"
    "                                  (--machine)\n"
    "'unset' takes the same items without their last word.";

// The registry value that an item names, from the words after the item.
struct ItemTarget {
  // Filled in by Target: the hive, the key, the value name and, for set alone, the new text.
  RegistryChange change;
  std::string shown;  // the item as 'config' prints its key
};

void CheckWords(const std::string& item, const std::vector<std::string>& words,
                std::size_t count, const char* usage) {
  if (words.size() != count) {
    throw UsageError(item + " takes " + usage + " (" +
                     std::to_string(words.size()) + " given)");
  }
  for (const std::string& word : words) {
    if (!IsValidUtf8(word)) {
      throw UsageError("'" + Printable(word) + "' is not valid UTF-8");
    }
  }
}

void CheckApplication(const std::string& application) {
  if (application.empty() || application.size() > 255 ||
      application.find('\\') != std::string::npos) {
    throw UsageError("the application name '" + Printable(application) +
                     "' must have 1 to 255 characters and no '\\'");
  }
}

void CheckFolder(const std::string& folder) {
  if (!IsAbsolutePath(folder)) {
    throw UsageError("the folder '" + Printable(folder) +
                     "' is not an absolute path; the component would take it "
                     "relative to whatever folder a program runs in");
  }
}

// words: the item's words after its name; setting: whether the last word is
// the value to set.
ItemTarget Target(const std::string& item, std::vector<std::string> words,
                  bool setting, bool machine) {
  std::optional<std::string> text;
  if (setting && !words.empty()) {
    text = words.back();
  }
  const std::size_t valueWords = setting ? 1 : 0;
  ItemTarget target;
  target.change.machine = machine;
  if (item == "user-folder" || item == "admin-folder") {
    const bool admin = item == "admin-folder";
    CheckWords(item, words, valueWords, setting ? "one DIR" : "no words");
    if (admin != machine) {
      throw UsageError(admin ? "admin-folder is in the machine's registry: "
                               "give --machine"
                             : "user-folder is in the user's registry: leave "
                               "out --machine");
    }
    if (text) CheckFolder(*text);
    target.change.key = admin ? kAdminKey : kUserKey;
    target.shown = item;
  } else if (item == "override") {
    CheckWords(item, words, 2 + valueWords,
               setting ? "APP NAME NEW-NAME" : "APP NAME");
    CheckApplication(words[0]);
    if (words[1].empty()) throw UsageError("the settings NAME is empty");
    target.change.key = std::string(kAdminKey) + "\\" + words[0];
    target.change.valueName = words[1];
    target.shown = "override." + words[0] + "." + words[1];
  } else if (item == "show-hide") {
    // Without PRESET the item is the application key's default value,
    // whose "0" takes away the application's built-in flags.
    const bool wholeApplication = words.size() == 1 + valueWords;
    if (!wholeApplication) {
      CheckWords(item, words, 2 + valueWords,
                 setting ? "APP [PRESET] 0|1" : "APP [PRESET]");
    }
    CheckApplication(words[0]);
    if (!wholeApplication && words[1].empty()) {
      throw UsageError("the PRESET name is empty");
    }
    if (text && *text != "0" && (wholeApplication || *text != "1")) {
      throw UsageError(
          wholeApplication
              ? "show-hide APP takes 0 (take away APP's built-in flags), "
                "not '" +
                    Printable(*text) + "'"
              : "a show/hide flag is 0 (hide) or 1 (show), not '" +
                    Printable(*text) + "'");
    }
    target.change.key =
        std::string(kAdminKey) + "\\" + kShowHide + "\\" + words[0];
    target.change.valueName = wholeApplication ? "" : words[1];
    target.shown =
        "show-hide." + words[0] + (wholeApplication ? "" : "." + words[1]);
  } else {
    throw UsageError("unknown item '" + Printable(item) +
                     "'; the items are user-folder, admin-folder, override "
                     "and show-hide");
  }
  if ((item == "override" || item == "show-hide") && !machine) {
    throw UsageError(item + " is in the machine's registry: give --machine");
  }
  target.change.text = text;
  return target;
}

class ConfigCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command.add_flag("--json", json_, "print the configuration as JSON");
    command.require_subcommand(0, 1);
    set_ = AddChange(command, "set", "set an item in the registry");
    unset_ = AddChange(command, "unset", "remove an item from the registry");
    command.footer(
        std::string(
            "Prints what the settings component will use, one item a line "
            "after\n"
#if defined(_WIN32)
            "its origin: the registry key of each hive, the admin and user\n"
#else
            "its origin: the registry file of each hive, the admin and user\n"
#endif
            "settings folders, every application's name overrides and "
            "show/hide\n"
            "flags (0 hides, 1 shows), then a warning for every problem met "
            "(with\n"
            "file and line). A file or folder that is not there is marked\n"
            "(none); a default folder not made yet is no problem (a fresh\n"
            "machine). Exit 0 without warnings, 1 with them.\n"
            "'config set ITEM ... VALUE' and 'config unset ITEM ...' change "
            "the\n"
            "user's registry, or with --machine the machine's: exit 0 when it\n"
            "changed, 1 when the item to unset is not set, 2 when the "
            "registry\n"
            "cannot be written, 64 for a wrong item. A value that is so\n"
            "already is not written (exit 0). --dry-run changes nothing and\n"
            "prints '+ ITEM: NEW', '- ITEM: OLD' or '~ ITEM: OLD -> NEW';\n"
            "--json prints {\"item\", \"old\", \"new\", \"registry\", "
            "\"changed\",\n"
            "\"written\"} (null for a value that is not there; \"backup\" "
            "with\n"
            "--backup, \"error\" on exit 2).\n\n") +
        kItems);
  }

  int Run(CommandContext& context) override {
    if (set_->parsed() || unset_->parsed()) return Change(context);
    const Configuration config = ReadConfiguration();
    if (json_) {
      context.out << JsonText(ConfigurationJson(config)) << "\n";
    } else {
      PrintConfiguration(context.out, config);
    }
    return config.warnings.empty() ? kExitOk : kExitNegative;
  }

 private:
  // config set|unset: the item's value before and after, reported as
  // --dry-run and --json ask; a value that is so already is not written.
  int Change(CommandContext& context) {
    const bool setting = set_->parsed();
    const ItemTarget target = Target(item_, words_, setting, machine_);
#if defined(_WIN32)
    if (backup_) {
      throw UsageError(
          "--backup keeps a copy of a registry file, and the Windows "
          "registry has none; export the key with 'reg export' first");
    }
#endif
    const RegistryValueNow now = ReadRegistryValueNow(target.change);
    nlohmann::ordered_json result;
    result["item"] = WithReplacements(target.shown);
    result["old"] = now.text
                        ? nlohmann::ordered_json(WithReplacements(*now.text))
                        : nlohmann::ordered_json();
    result["new"] =
        target.change.text
            ? nlohmann::ordered_json(WithReplacements(*target.change.text))
            : nlohmann::ordered_json();
    result["registry"] = WithReplacements(now.place);
    const bool changed = now.text != target.change.text;
    result["changed"] = changed;
    result["written"] = false;
    int code = kExitOk;
    try {
      if (changed && !dryRun_) {
        std::optional<std::string> backup;
        const bool written =
            ApplyRegistryChange(target.change, backup_ ? &backup : nullptr);
        result["changed"] = written;
        result["written"] = written;
        if (backup) result["backup"] = WithReplacements(*backup);
      }
    } catch (const CommandError& error) {
      if (json_) {
        result["error"] = WithReplacements(error.what());
        context.out << JsonText(result) << "\n";
      }
      throw;
    }
    if (!setting && !now.text) {
      if (!json_) {
        context.err << "pdfsettings: " << WithReplacements(target.shown)
                    << " is not set; nothing was changed\n";
      }
      code = kExitNegative;
    }
    if (json_) {
      context.out << JsonText(result) << "\n";
    } else if (dryRun_ && changed) {
      const std::string item = Printable(target.shown);
      if (!now.text) {
        context.out << "+ " << item << ": "
                    << WithReplacements(*target.change.text) << "\n";
      } else if (!target.change.text) {
        context.out << "- " << item << ": " << WithReplacements(*now.text)
                    << "\n";
      } else {
        context.out << "~ " << item << ": " << WithReplacements(*now.text)
                    << " -> " << WithReplacements(*target.change.text) << "\n";
      }
    }
    return code;
  }

  CLI::App* AddChange(CLI::App& command, const char* name,
                      const char* summary) {
    CLI::App* change = command.add_subcommand(name, summary);
    change->set_help_flag("-h,--help", "show this help and exit");
    change->add_flag("--machine", machine_,
                     "change the machine's registry (admin folder, "
                     "overrides, show/hide flags)");
    change->add_option("ITEM", item_, "what to change (see Items)")->required();
    change->add_option("WORDS", words_, "the item's words, then the value");
    change->add_flag("--dry-run", dryRun_,
                     "change nothing: print the item's value now and after");
    change->add_flag("--json", json_,
                     "print the item, its old and new value and the registry "
                     "file as JSON");
    change->add_flag("--backup", backup_,
                     "keep the registry file as FILE.~N~ before replacing it");
    change->footer(kItems);
    return change;
  }

  bool json_ = false;
  bool machine_ = false;
  bool dryRun_ = false;
  bool backup_ = false;
  std::string item_;
  std::vector<std::string> words_;
  // Null until Configure has run, so Run must not be called before it.
  CLI::App* set_ = nullptr;
  CLI::App* unset_ = nullptr;
};

PDFCLI_REGISTER_COMMAND(ConfigCommand, "config",
                        "show the registry's settings and their origin, or "
                        "change one",
                        520)

}  // namespace
}  // namespace pdfcli
