#include "config/config_report.h"

#include <string>

#include "text/utf8.h"

namespace pdfcli {
namespace {

// Registry names and paths can hold odd bytes, and the JSON library by default throws when it
// writes out a string that is not valid UTF-8.
std::string Shown(const std::string& text) { return WithReplacements(text); }

// Key and value are passed through Shown here, but origin is written as given, because
// Origin::Text has already treated file and key places.
void Line(std::ostream& out, const std::string& origin, const std::string& key,
          const std::string& value) {
  out << origin << "\t" << Shown(key) << "=" << Shown(value) << "\n";
}

// A preset that is set but empty still adds its dot, giving "show-hide.APP.", which keeps it apart
// from the flag for the whole application, "show-hide.APP".
std::string ShowHideKey(const ShowHideFlag& flag) {
  std::string key = "show-hide." + flag.application;
  if (flag.preset) key += "." + *flag.preset;
  return key;
}

nlohmann::ordered_json OriginJson(const Origin& origin) {
  nlohmann::ordered_json json;
  json["kind"] = origin.kind == Origin::Kind::kFile       ? "file"
                 : origin.kind == Origin::Kind::kRegistry ? "registry"
                                                          : "default";
  json["place"] = Shown(origin.place);
  json["line"] = origin.line > 0 ? nlohmann::ordered_json(origin.line)
                                 : nlohmann::ordered_json(nullptr);
  return json;
}

nlohmann::ordered_json FolderJson(const FolderSetting& folder) {
  nlohmann::ordered_json json;
  json["path"] = folder.path.empty()
                     ? nlohmann::ordered_json(nullptr)
                     : nlohmann::ordered_json(Shown(folder.path));
  json["origin"] = OriginJson(folder.origin);
  json["exists"] = folder.exists;
  return json;
}

}  // namespace

void PrintConfiguration(std::ostream& out, const Configuration& config) {
  for (const RegistrySource& source : config.sources) {
    Line(out, source.chosenBy, "registry." + source.hive,
         source.place + (source.exists ? "" : " (none)"));
  }
  const auto folder = [&](const char* key, const FolderSetting& setting) {
    Line(out, setting.origin.Text(), key,
         setting.path.empty()
             ? "(unknown)"
             : setting.path + (setting.exists ? "" : " (none)"));
  };
  folder("admin-folder", config.adminFolder);
  folder("user-folder", config.userFolder);
  for (const NameOverride& pair : config.overrides) {
    Line(out, pair.origin.Text(),
         "override." + pair.application + "." + pair.name, pair.newName);
  }
  for (const ShowHideFlag& flag : config.showHide) {
    Line(out, flag.origin.Text(), ShowHideKey(flag), std::to_string(flag.flag));
  }
  for (const ConfigWarning& warning : config.warnings) {
    out << "warning: " << warning.Text() << "\n";
  }
}

nlohmann::ordered_json ConfigurationJson(const Configuration& config) {
  nlohmann::ordered_json json;
  // Each list is set to an array before its loop, so that an empty one prints as [] instead of
  // null.
  json["registry"] = nlohmann::ordered_json::array();
  for (const RegistrySource& source : config.sources) {
    // The JSON library turns a braced list of pairs that each start with a string into an object,
    // so this appends one object.
    json["registry"].push_back({{"hive", source.hive},
                                {"place", Shown(source.place)},
                                {"chosen_by", Shown(source.chosenBy)},
                                {"exists", source.exists}});
  }
  json["admin_folder"] = FolderJson(config.adminFolder);
  json["user_folder"] = FolderJson(config.userFolder);
  json["overrides"] = nlohmann::ordered_json::array();
  for (const NameOverride& pair : config.overrides) {
    json["overrides"].push_back({{"application", Shown(pair.application)},
                                 {"name", Shown(pair.name)},
                                 {"new_name", Shown(pair.newName)},
                                 {"origin", OriginJson(pair.origin)}});
  }
  json["show_hide"] = nlohmann::ordered_json::array();
  for (const ShowHideFlag& flag : config.showHide) {
    json["show_hide"].push_back(
        {{"application", Shown(flag.application)},
         {"preset", flag.preset ? nlohmann::ordered_json(Shown(*flag.preset))
                                : nlohmann::ordered_json(nullptr)},
         {"flag", flag.flag},
         {"origin", OriginJson(flag.origin)}});
  }
  json["warnings"] = nlohmann::ordered_json::array();
  for (const ConfigWarning& warning : config.warnings) {
    json["warnings"].push_back(
        {{"file", warning.file.empty()
                      ? nlohmann::ordered_json(nullptr)
                      : nlohmann::ordered_json(Shown(warning.file))},
         {"line", warning.line > 0 ? nlohmann::ordered_json(warning.line)
                                   : nlohmann::ordered_json(nullptr)},
         {"message", Shown(warning.message)}});
  }
  return json;
}

}  // namespace pdfcli
