// The component's rules for the registry's settings, applied to what the

#include "config/registry_name.h"
// two hives hold, with a warning wherever an entry does not do what its
// writer most likely meant.
#include "config/configuration.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "config/registry_keys.h"
#include "config/registry_view.h"
#include "config/shell_folder.h"
#include "files/native_path.h"
#include "text/component_unicode.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

// The show/hide flags are read into a buffer of this many bytes.
constexpr std::size_t kFlagBytes = 4;

// UTF-16LE bytes as units up to the first zero unit.
std::u16string WideUnits(const std::string& bytes) {
  std::u16string units;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const char16_t unit =
        static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                              static_cast<unsigned char>(bytes[at + 1]) << 8);
    if (unit == 0) break;
    units += unit;
  }
  return units;
}

// UTF-16LE bytes as text up to the first zero unit, in UTF-8.
std::string WideText(const std::string& bytes) {
  return Utf16ToUtf8(WideUnits(bytes));
}

// The flag rule: data read into a zeroed 4-byte buffer hides when it is the
// number 0x30, the text "0".
bool IsHidingData(const std::string& narrow) {
  // The caller must have checked that narrow has at most kFlagBytes bytes, as the copy has no
  // bound of its own. "0" hides with or without its closing zero byte, but "00" does not, since
  // buffer[1] is then not zero.
  char buffer[kFlagBytes] = {0, 0, 0, 0};
  std::memcpy(buffer, narrow.data(), narrow.size());
  return buffer[0] == '0' && buffer[1] == 0 && buffer[2] == 0 && buffer[3] == 0;
}

bool IsShowingText(const RegistryValueData& value) {
  // The first form is two bytes, the digit and its closing zero; the second is the digit alone.
  return value.narrow == std::string("1", 2) ||
         value.narrow == std::string("1");
}

std::string ValueName(const RegistryValueData& value) {
  return value.name.empty() ? "the default value (@)"
                            : "the value \"" + value.name + "\"";
}

ConfigWarning WarningAt(const Origin& origin, std::string message) {
  return {origin.place, origin.line, std::move(message)};
}

class Resolver {
 public:
  Resolver(HiveReading machine, HiveReading user)
      : machine_(std::move(machine)), user_(std::move(user)) {}

  Configuration Resolve() {
    config_.sources = {machine_.source, user_.source};
    Take(machine_.problems);
    Take(user_.problems);
    std::unique_ptr<RegistryKeyView> adminKey;
    // Null when the machine hive has no root or no admin key; the overrides and flags then stay
    // empty, while the folders still get their defaults.
    if (machine_.root != nullptr) adminKey = machine_.root->Subkey(kAdminKey);
    // The component finds the user folder first: a failing shell folder
    // for the user ends the call before the admin folder is looked at.
    config_.userFolder = Folder(user_, kUserKey, false);
    config_.adminFolder = Folder(machine_, kAdminKey, true);
    if (adminKey != nullptr) {
      ReadOverrides(*adminKey);
      ReadShowHide(*adminKey);
    }
    CheckFolder(config_.adminFolder, "admin");
    CheckFolder(config_.userFolder, "user");
    // A member is not moved implicitly on return, so without std::move the whole configuration
    // would be copied.
    return std::move(config_);
  }

 private:
  void Take(std::vector<ConfigWarning>& problems) {
    for (ConfigWarning& problem : problems) {
      config_.warnings.push_back(std::move(problem));
    }
  }

  // Why a folder value of another type than REG_SZ is passed over, and how
  // to write it, in the words of the system's registry tools.
  static std::string NotPlainTextWords(const char* keyPath, bool machine,
                                       std::uint32_t type) {
#if defined(_WIN32)
    constexpr std::uint32_t kRegExpandSz = 2;
    return std::string("the folder is not plain text (REG_SZ") +
           (type == kRegExpandSz
                ? "; a REG_EXPAND_SZ value, whose %VARIABLES% the component "
                  "does not expand"
                : "") +
           "), so it is ignored; write the whole path as REG_SZ: reg add \"" +
           (machine ? "HKLM\\" : "HKCU\\") + keyPath +
           "\" /ve /t REG_SZ /d \"DIR\" /f";
#else
    (void)keyPath;
    (void)machine;
    (void)type;
    return "the folder is not a plain text (REG_SZ), so it is ignored; "
           "write it as @=\"DIR\"";
#endif
  }

  // The folder a key's default value names, else the shell folder.
  FolderSetting Folder(const HiveReading& hive, const char* keyPath,
                       bool machine) {
    if (hive.root != nullptr) {
      const std::unique_ptr<RegistryKeyView> key = hive.root->Subkey(keyPath);
      if (key != nullptr) {
        for (const RegistryValueData& value : key->Values()) {
          if (!value.name.empty()) continue;
          const std::u16string units = WideUnits(value.wide);
          if (value.type != kRegSz) {
            config_.warnings.push_back(WarningAt(
                value.origin, NotPlainTextWords(keyPath, machine, value.type)));
          } else if (units.empty()) {
            config_.warnings.push_back(WarningAt(
                value.origin, "the folder is empty, so it is ignored"));
          } else {
            return TakenFolder(units, value.origin);
          }
        }
      }
    }
    ShellFolder shell = ShellSettingsFolder(machine);
    Take(shell.problems);
    return {shell.path, {Origin::Kind::kDefault, shell.rule, 0}};
  }

  // The folder a value names, as the component takes it (a byte-order
  // mark first is dropped, a swapped one swaps the rest), with a warning
  // where that makes another folder than the text reads.
  FolderSetting TakenFolder(const std::u16string& units, const Origin& origin) {
    const std::u16string taken = ComponentUnits(units);
    if (taken != units) {
      config_.warnings.push_back(WarningAt(
          origin,
          taken.empty()
              ? std::string("the folder is only a byte-order mark (U+FEFF or "
                            "U+FFFE), which the component drops, so it "
                            "uses an empty folder name; write the folder "
                            "without the mark")
              : "the folder begins with a byte-order mark (U+" +
                    std::string(units.front() == u'\uFEFF' ? "FEFF" : "FFFE") +
                    "), which the component drops" +
                    (units.front() == u'\uFEFF'
                         ? std::string()
                         : std::string(", swapping the bytes of the rest")) +
                    "; write the folder without the mark"));
    }
    return {Utf16ToUtf8(taken), origin};
  }

  void ReadOverrides(const RegistryKeyView& adminKey) {
    for (const std::string& application : adminKey.SubkeyNames()) {
      if (SameRegistryName(application, kShowHide)) continue;
      const std::unique_ptr<RegistryKeyView> key = adminKey.Subkey(application);
      if (key == nullptr) continue;
      for (const RegistryValueData& value : key->Values()) {
        if (value.name.empty()) {
          config_.warnings.push_back(WarningAt(
              value.origin, "the default value of the application key " +
                                application +
                                " renames nothing; write \"NAME\"=\"NEW "
                                "NAME\""));
          continue;
        }
        config_.overrides.push_back(
            {application, value.name, WideText(value.wide), value.origin});
      }
    }
  }

  void ReadShowHide(const RegistryKeyView& adminKey) {
    const std::unique_ptr<RegistryKeyView> showHide =
        adminKey.Subkey(kShowHide);
    if (showHide == nullptr) return;
    for (const std::string& application : showHide->SubkeyNames()) {
      const std::unique_ptr<RegistryKeyView> key =
          showHide->Subkey(application);
      if (key != nullptr) ReadFlags(application, key->Values());
    }
  }

  // Two passes over the values. The first looks for a default value "0", which settles the whole
  // application wherever it stands in the list; the second then takes the values in order, one
  // flag each, until one is too long.
  void ReadFlags(const std::string& application,
                 const std::vector<RegistryValueData>& values) {
    for (const RegistryValueData& value : values) {
      // The size test must come before IsHidingData, which copies into a 4-byte buffer.
      if (value.name.empty() && value.narrow.size() <= kFlagBytes &&
          IsHidingData(value.narrow)) {
        config_.showHide.push_back(
            {application, std::nullopt, 0, value.origin});
        return;  // the other values are not read
      }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
      const RegistryValueData& value = values[i];
      if (value.narrow.size() > kFlagBytes) {
        std::string message = ValueName(value) +
                              " holds more than 4 bytes, so the flags of " +
                              application + " end there";
        // With five values and the second too long, i is 1 and the message says 3 more not read.
        // Flags already added from earlier values stay.
        if (i + 1 < values.size()) {
          message +=
              " (" + std::to_string(values.size() - i - 1) + " more not read)";
        }
        config_.warnings.push_back(
            WarningAt(value.origin, message + "; write \"0\" or \"1\""));
        return;
      }
      const bool hides = IsHidingData(value.narrow);
      // Data of up to 4 bytes that is neither "0" nor "1" still yields flag 1, so this warns
      // without skipping the value.
      if (!hides && !IsShowingText(value)) {
        config_.warnings.push_back(
            WarningAt(value.origin, ValueName(value) +
                                        " counts as 1 (show): only the text "
                                        "\"0\" hides; write \"0\" or \"1\""));
      }
      // A default value "0" has returned in the first pass, so one that arrives here shows. It is
      // still added below, with an empty preset name that is set, unlike the nullopt above.
      if (value.name.empty()) {
        config_.warnings.push_back(WarningAt(
            value.origin, "the default value of ShowHide\\" + application +
                              " is not \"0\"; it gives a flag to a preset "
                              "with an empty name"));
      }
      config_.showHide.push_back(
          {application, value.name, hides ? 0 : 1, value.origin});
    }
  }

  void CheckFolder(FolderSetting& folder, const char* which) {
    if (folder.path.empty()) return;
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(NativePath(folder.path), error);
    folder.exists = status.type() == std::filesystem::file_type::directory;
    std::string problem;
    if (status.type() == std::filesystem::file_type::not_found) {
      if (folder.origin.kind == Origin::Kind::kDefault) return;
      problem = std::string("does not exist") +
                (std::string_view(which) == "user"
                     ? " yet"
                     : ", so the list has no admin presets");
    } else if (error) {
      problem = "cannot be read: " + error.message();
    } else if (status.type() != std::filesystem::file_type::directory) {
      problem = "is not a folder";
    } else {
      std::filesystem::directory_iterator walk(NativePath(folder.path), error);
      if (error) problem = "cannot be read: " + error.message();
    }
    if (problem.empty()) return;
    config_.warnings.push_back({"", 0,
                                std::string("the ") + which + " folder '" +
                                    WithReplacements(folder.path) + "' (from " +
                                    folder.origin.Text() + ") " + problem});
  }

  HiveReading machine_;
  HiveReading user_;
  Configuration config_;
};

}  // namespace

std::string Origin::Text() const {
  switch (kind) {
    case Kind::kFile:
      return "file:" + WithReplacements(place) +
             (line > 0 ? ":" + std::to_string(line) : "");
    case Kind::kRegistry:
      return "registry:" + WithReplacements(place);
    case Kind::kDefault:
      break;
  }
  return "default:" + place;
}

std::string ConfigWarning::Text() const {
  std::string text;
  if (!file.empty()) {
    text = WithReplacements(file);
    // The line number is looked at only when there is a file, so a warning without one never
    // starts with a bare number.
    if (line > 0) text += ":" + std::to_string(line);
    text += ": ";
  }
  return text + message;
}

Configuration ReadConfiguration() {
  return Resolver(ReadHive(true), ReadHive(false)).Resolve();
}

}  // namespace pdfcli
