// pdfsettings list [--app NAME] [--json]: the settings files of the admin
// folder and the user folder, as the component lists them for an
// application: name, read-only flag, the folder it came from (admin or
// user), modification time, the applications that hide the file and its
// path; with --json an array of entry objects.
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "config/config_warnings.h"
#include "config/configuration.h"
#include "config/entry_origin.h"
#include "local_time.h"
#include "values/host_refs.h"
#include "values/pos_values.h"
#include "values/settings_calls.h"
#include "values/utf8.h"
#include "values/value_json.h"

namespace pdfcli {
namespace {

// Intervals of 100 ns between 1601-01-01 and 1970-01-01, UTC.
constexpr std::int64_t kUnixEpochIntervals = 116444736000000000;

struct ListedFile {
  std::string name;
  std::string path;
  bool readOnly = false;
  std::string origin;  // "admin", "user", or "" when in neither folder
  std::optional<std::uint64_t> modified;  // FILETIME intervals
  // Application name to flag, in the entry's order; none without ShowHide.
  std::optional<std::vector<std::pair<std::string, int>>> showHide;
};

std::optional<std::uint64_t> FileTimeOf(const std::string& bytes) {
  if (bytes.size() != 8) return std::nullopt;
  std::uint64_t intervals = 0;
  for (int i = 7; i >= 0; --i) {
    intervals = (intervals << 8) | static_cast<unsigned char>(bytes[i]);
  }
  return intervals;
}

ListedFile ReadEntry(const HostApi& host, POSObject entry) {
  ListedFile file;
  auto text = [&](const char* key) {
    const POSObject value = ValueOf(host, entry, key);
    return KindOf(host, value) == PosKind::kUnicodeString
               ? Utf16ToUtf8(UnitsOf(host, value))
               : std::string();
  };
  file.name = text("SettingsName");
  file.path = text("FullFilePath");
  const POSObject readOnly = ValueOf(host, entry, "ReadOnly");
  file.readOnly = KindOf(host, readOnly) == PosKind::kNumber &&
                  NumberOf(host, readOnly) != 0;
  const POSObject modDate = ValueOf(host, entry, "ModDate");
  if (KindOf(host, modDate) == PosKind::kBinData) {
    file.modified = FileTimeOf(BinBytesOf(host, modDate));
  }
  const POSObject showHide = ValueOf(host, entry, "ShowHide");
  if (KindOf(host, showHide) == PosKind::kDict) {
    file.showHide.emplace();
    for (const std::string& application : KeysOf(host, showHide)) {
      const POSObject flag = ValueOf(host, showHide, application);
      const bool shown =
          KindOf(host, flag) == PosKind::kNumber && NumberOf(host, flag) != 0;
      file.showHide->emplace_back(WithReplacements(application), shown);
    }
  }
  return file;
}

// Whole seconds since 1970-01-01 UTC (rounded down) and the 100 ns
// intervals after them.
std::int64_t UnixSeconds(std::uint64_t intervals, std::int64_t* fraction) {
  const std::int64_t sinceUnix =
      static_cast<std::int64_t>(intervals) - kUnixEpochIntervals;
  std::int64_t seconds = sinceUnix / 10000000;
  if (sinceUnix % 10000000 < 0) --seconds;
  *fraction = sinceUnix - seconds * 10000000;
  return seconds;
}

// "2026-12-22T17:05:27.1234567Z": UTC, to 100 ns.
std::string UtcText(std::uint64_t intervals) {
  using namespace std::chrono;
  std::int64_t fraction = 0;
  const sys_seconds moment{
      std::chrono::seconds(UnixSeconds(intervals, &fraction))};
  const sys_days day = floor<days>(moment);
  const year_month_day date(day);
  const hh_mm_ss<std::chrono::seconds> time(moment - day);
  char text[64];
  std::snprintf(
      text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ",
      static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
      static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
      static_cast<int>(time.minutes().count()),
      static_cast<int>(time.seconds().count()),
      static_cast<long long>(fraction));
  return text;
}

// "2026-12-22 18:05:27" in the local time zone.
std::string LocalText(std::uint64_t intervals) {
  std::int64_t fraction = 0;
  const time_t seconds = static_cast<time_t>(UnixSeconds(intervals, &fraction));
  tm local{};
  char text[32];
  if (!LocalTime(seconds, &local) ||
      strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) {
    return "?";
  }
  return text;
}

nlohmann::ordered_json Json(const std::vector<ListedFile>& files) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ListedFile& file : files) {
    nlohmann::ordered_json entry;
    entry["SettingsName"] = WithReplacements(file.name);
    entry["FullFilePath"] = WithReplacements(file.path);
    entry["ReadOnly"] = file.readOnly;
    entry["Origin"] = file.origin.empty() ? nlohmann::ordered_json(nullptr)
                                          : nlohmann::ordered_json(file.origin);
    entry["ModDate"] = file.modified
                           ? nlohmann::ordered_json(UtcText(*file.modified))
                           : nlohmann::ordered_json(nullptr);
    if (file.showHide) {
      nlohmann::ordered_json flags = nlohmann::ordered_json::object();
      for (const auto& [application, shown] : *file.showHide) {
        flags[application] = shown ? 1 : 0;
      }
      entry["ShowHide"] = flags;
    }
    list.push_back(entry);
  }
  return list;
}

void PrintTable(std::ostream& out, const std::vector<ListedFile>& files) {
  std::vector<std::vector<std::string>> rows = {
      {"NAME", "READ-ONLY", "FROM", "MODIFIED", "HIDDEN IN", "PATH"}};
  for (const ListedFile& file : files) {
    std::string hiddenIn;
    if (file.showHide) {
      for (const auto& [application, shown] : *file.showHide) {
        if (shown) continue;
        if (!hiddenIn.empty()) hiddenIn += ",";
        hiddenIn += application;
      }
    }
    rows.push_back({WithReplacements(file.name), file.readOnly ? "yes" : "no",
                    file.origin.empty() ? "?" : file.origin,
                    file.modified ? LocalText(*file.modified) : "?",
                    hiddenIn.empty() ? "-" : hiddenIn,
                    WithReplacements(file.path)});
  }
  std::vector<std::size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], row[i].size());
    }
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      if (i + 1 < row.size())
        line += std::string(widths[i] - row[i].size() + 2, ' ');
    }
    out << line << "\n";
  }
}

class ListCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command
        .add_option("--app", application_,
                    "the application whose name overrides apply")
        ->default_val("pdfsettings");
    command.add_flag("--json", json_, "print the entries as a JSON array");
    command.footer(
        "Lists the settings files of the admin folder and then of the user\n"
        "folder: name, read-only, the folder it came from (admin or user),\n"
        "modified (local time), the applications that hide the file, and\n"
        "its path. With --json, an array of {\"SettingsName\",\n"
        "\"FullFilePath\", \"ReadOnly\", \"Origin\" (\"admin\" or \"user\"),\n"
        "\"ModDate\" (UTC, 100 ns), \"ShowHide\" (only where the entry has\n"
        "one)}. Problems of the configuration are warned about on standard\n"
        "error; 'pdfsettings config' shows it whole.");
  }

  int Run(CommandContext& context) override {
    Session& session = context.session();
    const HostApi& host = session.host();
    const StaticsProcedures& statics = session.statics();
    TakeReports();
    const POSObject answered =
        statics.GetListofPDFSettings(application_.c_str());
    std::vector<std::string> reports = TakeReports();
    if (answered == nullptr)
      ThrowFolderFailure("GetListofPDFSettings", std::move(reports));
    const ContainerRef list = ContainerRef::Retain(host, answered);
    const Configuration config = ReadConfiguration();
    WarnAboutConfiguration(config, context.err);
    std::vector<ListedFile> files;
    for (int32_t i = 0; i < CountOf(host, list.get()); ++i) {
      files.push_back(ReadEntry(host, ElementOf(host, list.get(), i)));
      files.back().origin = EntryOrigin(config, files.back().path);
    }
    if (json_) {
      context.out << JsonText(Json(files)) << "\n";
    } else {
      PrintTable(context.out, files);
    }
    return kExitOk;
  }

 private:
  std::string application_ = "pdfsettings";
  bool json_ = false;
};

PDFCLI_REGISTER_COMMAND(ListCommand, "list",
                        "list the settings files of the admin and user folders",
                        510)

}  // namespace
}  // namespace pdfcli
