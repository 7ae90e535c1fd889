// pdfsettings list [--app NAME] [--json]: the settings files of the admin
// folder and the user folder, as the component lists them for an
// application: name, read-only flag, the folder it came from (admin or
// user), modification time, the applications that hide the file, a note on
// renames and hiding, and its path; with --json an array of entry objects.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "component/host_refs.h"
#include "component/pos_values.h"
#include "component/settings_calls.h"
#include "config/config_warnings.h"
#include "config/configuration.h"
#include "config/entry_origin.h"
#include "json/value_json.h"
#include "program/command.h"
#include "text/local_time.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

#if defined(_WIN32)
// Windows accepts both separators in a path, so FileStem has to cut at whichever comes last.
constexpr const char* kPathSeparators = "/\\";
#else
constexpr const char* kPathSeparators = "/";
#endif

// Names compare without case (ASCII), so that the order reads naturally.
std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& byte : folded) {
    // Only the bytes A to Z change, so the bytes of multi-byte UTF-8 characters pass through
    // intact, and accented capitals stay distinct from their small letters.
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  return folded;
}

// Intervals of 100 ns between 1601-01-01 and 1970-01-01, UTC.
constexpr std::int64_t kUnixEpochIntervals = 116444736000000000;

// Holds copies of what an entry says, so that sorting and printing work without the host's
// objects. ReadEntry fills all but origin, which needs the configuration and is set in Run.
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
  // Any other length is not a FILETIME and counts as an unknown time, shown as ? in the table and
  // null in JSON.
  if (bytes.size() != 8) return std::nullopt;
  std::uint64_t intervals = 0;
  // The bytes are little-endian, so the loop starts at the last, most significant one. The bytes
  // 00 80 3E D5 DE B1 9D 01 give 0x019DB1DED53E8000, which is 116444736000000000, the start of
  // 1970.
  for (int i = 7; i >= 0; --i) {
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and would
    // overwrite the higher bits already gathered.
    intervals = (intervals << 8) | static_cast<unsigned char>(bytes[i]);
  }
  return intervals;
}

ListedFile ReadEntry(const HostApi& host, POSObject entry) {
  ListedFile file;
  auto text = [&](const char* key) {
    const POSObject value = ValueOf(host, entry, key);
    // A value of another kind reads as an empty string, so an odd entry still yields a row instead
    // of ending the list.
    return KindOf(host, value) == PosKind::kUnicodeString
               ? Utf16ToUtf8(UnitsOf(host, value))
               : std::string();
  };
  file.name = text("SettingsName");
  file.path = text("FullFilePath");
  const POSObject readOnly = ValueOf(host, entry, "ReadOnly");
  // The kind is tested before the number is read; a flag that is not a number leaves the file
  // marked as writable.
  file.readOnly = KindOf(host, readOnly) == PosKind::kNumber &&
                  NumberOf(host, readOnly) != 0;
  const POSObject modDate = ValueOf(host, entry, "ModDate");
  if (KindOf(host, modDate) == PosKind::kBinData) {
    file.modified = FileTimeOf(BinBytesOf(host, modDate));
  }
  const POSObject showHide = ValueOf(host, entry, "ShowHide");
  if (KindOf(host, showHide) == PosKind::kDict) {
    // Created even for an empty dictionary, so that an entry with no flags stays distinct from one
    // without ShowHide.
    file.showHide.emplace();
    for (const std::string& application : KeysOf(host, showHide)) {
      const POSObject flag = ValueOf(host, showHide, application);
      // A flag that is not a number counts as 0, so the file is taken as hidden in that
      // application.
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
  // Division truncates toward zero, so times before 1970 need one second less to be rounded down.
  // For -1 interval, seconds goes from 0 to -1 and the fraction becomes -1 + 10000000 = 9999999,
  // which keeps it from being negative.
  if (sinceUnix % 10000000 < 0) --seconds;
  *fraction = sinceUnix - seconds * 10000000;
  return seconds;
}

// "2026-12-22T17:05:27.1234567Z": UTC, to 100 ns.
std::string UtcText(std::uint64_t intervals) {
  using namespace std::chrono;
  std::int64_t fraction = 0;
  // This initializer also sets fraction through the pointer, so it has to run before fraction is
  // printed.
  const sys_seconds moment{
      std::chrono::seconds(UnixSeconds(intervals, &fraction))};
  // Floor, unlike a plain duration cast, moves a time before 1970 to the earlier day. Two seconds
  // before the epoch falls on 1969-12-31, and the time left over is a positive 23:59:58.
  const sys_days day = floor<days>(moment);
  const year_month_day date(day);
  const hh_mm_ss<std::chrono::seconds> time(moment - day);
  char text[64];
  // The fraction is padded to seven digits because it counts units of 100 ns: 5 intervals must
  // read .0000005, not .5.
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
  // A time the zone conversion cannot handle shows as ?. The same goes for a strftime result of 0,
  // after which the buffer's content is unspecified and must not be returned.
  if (!LocalTime(seconds, &local) ||
      strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) {
    return "?";
  }
  return text;
}

// The name the file itself gives: its file name without the suffix, as
// the list takes it off; the settings name differs when an administrator
// renamed the entry.
std::string FileStem(const std::string& path) {
  const std::size_t slash = path.find_last_of(kPathSeparators);
  // A path without a separator is taken whole as the file name.
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  constexpr std::string_view kSuffix = ".joboptions";
  // The suffix is matched with case and removed once, at the end: /a/Press.joboptions gives Press,
  // while a name with another suffix is kept entire.
  if (name.ends_with(kSuffix)) name.resize(name.size() - kSuffix.size());
  return name;
}

std::optional<std::string> RenamedFrom(const ListedFile& file) {
  const std::string stem = FileStem(file.path);
  // The comparison is exact, so a difference in case alone counts as a renaming.
  if (stem == file.name) return std::nullopt;
  return stem;
}

bool HiddenFor(const ListedFile& file, const std::string& application) {
  // Hiding takes an explicit flag: a file without ShowHide, or whose ShowHide does not list the
  // application, is offered.
  if (!file.showHide) return false;
  for (const auto& [name, shown] : *file.showHide) {
    if (name == application) return !shown;
  }
  return false;
}

nlohmann::ordered_json Json(const std::vector<ListedFile>& files,
                            const std::string& application) {
  // The ordered variant keeps members in the order they are added, so the order of the assignments
  // below is the order in the output.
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
      // Starts as an object, since a default-made value would print as null when there are no
      // flags.
      nlohmann::ordered_json flags = nlohmann::ordered_json::object();
      // The loop's application hides the parameter of that name; the Hidden member below uses the
      // parameter again.
      for (const auto& [application, shown] : *file.showHide) {
        flags[application] = shown ? 1 : 0;
      }
      entry["ShowHide"] = flags;
    }
    // The stem is compared with the name as the entry gave it; replacements are applied
    // afterwards, to the printed text alone.
    if (const std::optional<std::string> stem = RenamedFrom(file)) {
      entry["RenamedFrom"] = WithReplacements(*stem);
    }
    entry["Hidden"] = HiddenFor(file, application);
    list.push_back(entry);
  }
  return list;
}

void PrintTable(std::ostream& out, const std::vector<ListedFile>& files,
                const std::string& application) {
  // The headings are an ordinary first row, so they take part in the width calculation and are
  // padded like the data.
  std::vector<std::vector<std::string>> rows = {
      {"NAME", "READ-ONLY", "FROM", "MODIFIED", "HIDDEN IN", "NOTE", "PATH"}};
  for (const ListedFile& file : files) {
    std::string hiddenIn;
    if (file.showHide) {
      for (const auto& [application, shown] : *file.showHide) {
        // This column gathers every application that hides the file, whereas the note below speaks
        // only of the one given by --app.
        if (shown) continue;
        if (!hiddenIn.empty()) hiddenIn += ",";
        hiddenIn += application;
      }
    }
    std::string note;
    if (const std::optional<std::string> stem = RenamedFrom(file)) {
      note = "renamed from " + *stem;
    }
    if (HiddenFor(file, application)) {
      // Both remarks can apply, giving for example: renamed from Press; hidden in pdfsettings.
      note +=
          (note.empty() ? "" : "; ") + std::string("hidden in ") + application;
    }
    // Text is escaped before the widths are taken, because escaping lengthens it: one escape byte
    // becomes the four characters \x1B.
    rows.push_back({Printable(file.name), file.readOnly ? "yes" : "no",
                    file.origin.empty() ? "?" : file.origin,
                    file.modified ? LocalText(*file.modified) : "?",
                    hiddenIn.empty() ? "-" : Printable(hiddenIn),
                    note.empty() ? "-" : Printable(note),
                    Printable(file.path)});
  }
  std::vector<std::size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Display width is used instead of byte count, as a UTF-8 name may have more bytes than
      // columns.
      widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // The last column, the path, gets no padding, so lines have no trailing blanks. Elsewhere
      // the width is the column's maximum, so the subtraction cannot go below zero: a cell of 4 in
      // a column of 12 gets 10 spaces.
      if (i + 1 < row.size())
        line += std::string(widths[i] - DisplayWidth(row[i]) + 2, ' ');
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
    command
        .add_option("--sort", sort_,
                    "the order: list (the component's, admin folder first) or "
                    "name")
        ->check(CLI::IsMember({"list", "name"}).description(""))
        ->type_name("ORDER")
        ->default_val("list");
    command.footer(
        "Lists the settings files of the admin folder and then of the user\n"
        "folder (--sort name: by name): name, read-only, the folder it came\n"
        "from (admin or user), modified (local time), the applications that\n"
        "hide the file, a note, and its path.\n"
        "The note says \"renamed from FILE-NAME\" when an administrator's\n"
        "override for the application (--app) gives the file another name,\n"
        "and \"hidden in APP\" when the file's show/hide flag for that\n"
        "application is 0: the application does not offer it, though the\n"
        "file is there. Control characters in names and paths are shown\n"
        "escaped (\\x1B). With --json, an array of {\"SettingsName\",\n"
        "\"FullFilePath\", \"ReadOnly\", \"Origin\" (\"admin\" or \"user\"),\n"
        "\"ModDate\" (UTC, 100 ns), \"ShowHide\" (only where the entry has\n"
        "one), \"RenamedFrom\" (only for a renamed entry), \"Hidden\" (for "
        "the\n"
        "application)}. Problems of the configuration are warned about on\n"
        "standard error; 'pdfsettings config' shows it whole.");
  }

  int Run(CommandContext& context) override {
    Session& session = context.session();
    const HostApi& host = session.host();
    const StaticsProcedures& statics = session.statics();
    // Reports left by earlier calls are taken and dropped first, so those taken after the listing
    // belong to it and can explain a null answer.
    TakeReports();
    const POSObject answered =
        statics.GetListofPDFSettings(application_.c_str());
    std::vector<std::string> reports = TakeReports();
    if (answered == nullptr)
      ThrowFolderFailure("GetListofPDFSettings", std::move(reports));
    // The list is retained before its entries are read, so it stays alive through the loop below.
    const ContainerRef list = ContainerRef::Retain(host, answered);
    const Configuration config = ReadConfiguration();
    WarnAboutConfiguration(config, context.err);
    std::vector<ListedFile> files;
    for (int32_t i = 0; i < CountOf(host, list.get()); ++i) {
      files.push_back(ReadEntry(host, ElementOf(host, list.get(), i)));
      // The origin is worked out from the file's path and the configuration, so ReadConfiguration
      // has to come before this loop.
      files.back().origin = EntryOrigin(config, files.back().path);
    }
    if (sort_ == "name") {
      // Stability matters for names that differ only in case: an admin Press stays ahead of a user
      // press, as in the component's order.
      std::stable_sort(files.begin(), files.end(),
                       [](const ListedFile& a, const ListedFile& b) {
                         return Folded(a.name) < Folded(b.name);
                       });
    }
    if (json_) {
      context.out << JsonText(Json(files, application_)) << "\n";
    } else {
      // With no files the table is just its heading row, while the JSON form is an empty array.
      PrintTable(context.out, files, application_);
    }
    return kExitOk;
  }

 private:
  std::string application_ = "pdfsettings";
  bool json_ = false;
  std::string sort_ = "list";
};

PDFCLI_REGISTER_COMMAND(ListCommand, "list",
                        "list the settings files of the admin and user folders",
                        510)

}  // namespace
}  // namespace pdfcli
