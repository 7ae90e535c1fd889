// libFuzzer target: arbitrary bytes as the two registry files, the part
// before the first NUL as the machine's and the rest as the user's, then
// GetDefaultPDFSettingsDirectory and GetListofPDFSettings through the
// registered procedures, over folders seeded with a few settings files.
//
// The folders that the registry names are read first with the component's
// own registry helper; the procedures run only when both stay inside the
// sandbox (a relative path, taken in the work folder, or one below the
// sandbox's root, never with a ".." level), since the user folder is made
// and the admin folder walked. Otherwise the registry is still read,
// overrides and "ShowHide" flags included, but no folder is touched.
// Before the procedures run, each folder (when its text is ASCII and not
// long) gets settings files named "Standard" and after the first quoted
// texts of the input (so that overrides and flags meet their files), the
// user folder also one in a sub-folder; they are removed afterwards.
// Checks: when both folders were read and are at most kLongestFolder units,
// each procedure answers: the folder as big-endian UTF-16 with its mark and
// a zero unit, and a list of well-formed entries, one per settings name,
// each a file that was seeded; no report. Otherwise each answers so, or
// null with exactly one report. Afterwards the work folder is emptied and
// the host holds nothing.
//
// It writes files, so it runs only inside its sandbox (sandbox.h).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "filemgmt/cloak_table.h"
#include "filemgmt/create_settings_data_store.h"
#include "filemgmt/native_wide_text.h"
#include "filemgmt/shared_unicode_string.h"
#include "filemgmt/win_registry_helper.h"
#include "fuzz_support.h"
#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_dict.h"
#include "pos/pos_number.h"
#include "pos/pos_unicode_string.h"
#include "sandbox.h"

const char* const fuzzing::kTargetName = "registry_fuzzer";

namespace {

namespace fs = std::filesystem;
using fuzzing::Fail;

constexpr const char* kUserKey = "Software\\Norvane\\PDF Settings";
constexpr const char* kAdminKey = "SOFTWARE\\Norvane\\PDF Admin Settings";

void WriteFile(const char* variable, std::string_view bytes) {
  const char* path = std::getenv(variable);
  if (path == nullptr) Fail(std::string(variable) + " is not set");
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Utf8Units(const SharedUnicodeString& text) {
  // Units as they are, a lone surrogate as '?': only the shape matters here.
  const NativeWideText native(text);
  std::string out;
  for (const WCHAR* unit = native.Get(); *unit != 0; ++unit) {
    out += *unit < 0x80 ? static_cast<char>(*unit) : '?';
  }
  return out;
}

// Whether a folder named by the registry stays inside the sandbox; either
// separator counts, so that no reading of the text climbs out.
bool StaysInside(const std::string& folder) {
  const std::string& root = std::getenv("PDFSETTINGS_FUZZ_ROOT");
  if (!folder.empty() && (folder[0] == '/' || folder[0] == '\\')) {
    if (folder.compare(0, root.size() + 1, root + "/") != 0) return false;
  }
  std::string_view rest = folder;
  while (true) {
    const std::size_t separator = rest.find_first_of("/\\");
    if (rest.substr(0, separator) == "..") return false;
    if (separator == std::string_view::npos) return true;
    rest.remove_prefix(separator + 1);
  }
}

// Folder texts up to this many units must work; longer ones may fail.
constexpr std::size_t kLongestFolder = 1000;

// The default value of a key, "" when it is not set, or nothing when it
// cannot be read.
std::optional<std::string> FolderOf(HKEY hive, const char* key) {
  try {
    const WinRegistryHelper helper(hive, key);
    SharedUnicodeString value;
    if (!helper.ReadDefaultValue(value)) return "";
    return Utf8Units(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Up to four distinct texts between double quotes in the input that can
// name a file, for the seeded settings files.
std::vector<std::string> NamesFrom(const std::string& input) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (names.size() < 4) {
    const std::size_t open = input.find('"', at);
    if (open == std::string::npos) break;
    const std::size_t close = input.find('"', open + 1);
    if (close == std::string::npos) break;
    const std::string name = input.substr(open + 1, close - open - 1);
    at = close + 1;
    const bool plain = !name.empty() && name.size() <= 64 && name != "." &&
                       name != ".." &&
                       std::all_of(name.begin(), name.end(), [](char c) {
                         return c >= ' ' && c <= '~' && c != '/' && c != '\\';
                       });
    if (plain && std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(name);
    }
  }
  return names;
}

// The settings files written for one input and the folders made for them,
// all removed again when it goes (files first, then the folders, deepest
// first, each only when empty). A listed path is told by the file it names
// (its canonical path), since two folder texts can name the same folder.
class SeededFiles {
 public:
  SeededFiles() = default;
  SeededFiles(const SeededFiles&) = delete;
  SeededFiles& operator=(const SeededFiles&) = delete;
  ~SeededFiles() {
    std::error_code ignored;
    for (const std::string& file : files_) fs::remove(file, ignored);
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) {
      fs::remove(*it, ignored);
    }
  }

  // Writes NAME.joboptions into folder for every name; false when the
  // folder cannot be made.
  bool Seed(const std::string& folder, const std::vector<std::string>& names) {
    if (!Make(folder)) return false;
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : names) {
      const std::string path = base + name + ".joboptions";
      if (!std::ofstream(path, std::ios::binary).write("<< >>\n", 6)) {
        Fail("a seeded settings file cannot be written: " + path);
      }
      if (seeded_.insert(fs::canonical(path).string()).second) {
        files_.push_back(path);
      }
    }
    return true;
  }

  bool Any() const { return !seeded_.empty(); }
  bool Holds(const std::string& path) const {
    std::error_code error;
    const fs::path file = fs::weakly_canonical(path, error);
    return !error && seeded_.count(file.string()) != 0;
  }

 private:
  // Makes the folder's missing levels, noting each one made.
  bool Make(const std::string& folder) {
    if (folder.empty()) return false;
    fs::path level;
    for (const fs::path& part : fs::path(folder)) {
      level /= part;
      std::error_code error;
      if (fs::is_directory(level, error)) continue;
      if (!fs::create_directory(level, error)) return false;
      folders_.push_back(level);
    }
    return true;
  }

  std::vector<std::string> files_;
  std::vector<fs::path> folders_;
  std::set<std::string> seeded_;
};

// The text of a folder when it is ASCII, so that the seeded paths are
// exactly the component's.
std::optional<std::string> AsciiOf(const SharedUnicodeString& folder) {
  const NativeWideText native(folder);
  std::string out;
  for (const WCHAR* unit = native.Get(); *unit != 0; ++unit) {
    if (*unit >= 0x80) return std::nullopt;
    out += static_cast<char>(*unit);
  }
  return out;
}

// Seeds the folders the component resolves: the admin folder with the
// names, the user folder with them and one more in a sub-folder that the
// walk enters.
void SeedFolders(const std::vector<std::string>& names, SeededFiles& seeded) {
  std::optional<std::string> admin;
  std::optional<std::string> user;
  try {
    const std::unique_ptr<SettingsDataStore> store = CreateSettingsDataStore();
    admin = AsciiOf(store->GetAdminSettingsDirectory());
    user = AsciiOf(store->GetUserSettingsDirectory());
  } catch (const std::exception& error) {
    Fail(std::string("the settings folders cannot be resolved: ") +
         error.what());
  }
  for (const std::optional<std::string>& folder : {admin, user}) {
    if (!folder.has_value() || folder->size() > kLongestFolder) continue;
    if (folder->rfind("/", 0) == 0 && !StaysInside(*folder)) continue;
    seeded.Seed(*folder, names);
  }
  if (user.has_value() && user->size() <= kLongestFolder) {
    const std::string base = user->back() == '/' ? *user : *user + "/";
    seeded.Seed(base + "Extra.joboptions", {names.front()});
  }
}

// The registry read without touching a folder: the admin key's overrides
// and flags, as the settings list reads them.
void ReadWithoutFolders() {
  const WinRegistryHelper admin(HKEY_LOCAL_MACHINE, kAdminKey);
  try {
    KOB_T_NMT::CPOSDict table = GetDefaultCloakTable();
    admin.MergeShowHide(table);
    admin.ReadValuePairs("SampleApp");
  } catch (const std::exception& error) {
    Fail(std::string("reading the registry failed: ") + error.what());
  }
}

void CheckFolder(const pdfhost::SettingsStaticsProcs& procs, bool mustAnswer) {
  KOBSharedBuffer folder = procs.GetDefaultPDFSettingsDirectory();
  const std::vector<std::string> reports = fuzzing::TakeReports();
  if (folder == nullptr) {
    if (mustAnswer) {
      Fail("no folder for folders that are set well: " +
           (reports.empty() ? std::string("no report") : reports[0]));
    }
    if (reports.size() != 1) Fail("a failed folder was not reported once");
    return;
  }
  if (!reports.empty()) Fail("the folder was reported: " + reports[0]);
  static const pdfhost::SharedBuffProcs buffers;
  const auto* bytes = static_cast<const uint8_t*>(buffers.GetBuffer(folder));
  const std::size_t size = buffers.GetSize(folder);
  if (size < 4 || size % 2 != 0 || bytes[0] != 0xFE || bytes[1] != 0xFF ||
      bytes[size - 2] != 0 || bytes[size - 1] != 0) {
    Fail("the folder is not marked, terminated big-endian UTF-16");
  }
  fuzzing::ReleaseBuffer(folder);
}

// The text of a POS Unicode string (big-endian UTF-16 as the host gives it),
// its units below 0x80 as they are and the others as '?'.
std::string TextOf(const KOB_T_NMT::CPOSObject& object) {
  const KOB_T_NMT::CPOSUnicodeString string(object, false);
  std::string text;
  const std::uint8_t* bytes = string.Get();
  for (std::size_t i = 0; bytes[i] != 0 || bytes[i + 1] != 0; i += 2) {
    const unsigned unit = (bytes[i] << 8) | bytes[i + 1];
    text += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  return text;
}

void CheckList(const pdfhost::SettingsStaticsProcs& procs, bool mustAnswer,
               const SeededFiles& seeded) {
  POSObject list = procs.GetListofPDFSettings("SampleApp");
  const std::vector<std::string> reports = fuzzing::TakeReports();
  if (list == nullptr) {
    if (mustAnswer) {
      Fail("no list for folders that are set well: " +
           (reports.empty() ? std::string("no report") : reports[0]));
    }
    if (reports.size() != 1) Fail("a failed list was not reported once");
    return;
  }
  if (!reports.empty()) Fail("the list was reported: " + reports[0]);
  const KOB_T_NMT::CPOSArray entries(KOB_T_NMT::CPOSObject(list), false);
  if (seeded.Any() && entries.Count() == 0) Fail("no seeded file is listed");
  std::set<std::string> names;
  for (int32_t i = 0; i < entries.Count(); ++i) {
    const KOB_T_NMT::CPOSDict entry(entries.GetAt(i, false), false);
    for (const char* key :
         {"SettingsName", "FullFilePath", "ReadOnly", "ModDate"}) {
      if (!entry.Has(key)) Fail(std::string("an entry without ") + key);
    }
    const std::string path = TextOf(entry.Get("FullFilePath", false));
    if (!seeded.Holds(path)) Fail("a file listed that was not seeded: " + path);
    const KOB_T_NMT::CPOSObject name = entry.Get("SettingsName", false);
    const KOB_T_NMT::CPOSUnicodeString units(name, false);
    std::string key;
    const std::uint8_t* bytes = units.Get();
    for (std::size_t b = 0; bytes[b] != 0 || bytes[b + 1] != 0; b += 2) {
      key += static_cast<char>(bytes[b]);
      key += static_cast<char>(bytes[b + 1]);
    }
    if (!names.insert(key).second) Fail("a name listed twice: " + TextOf(name));
    const double readOnly =
        KOB_T_NMT::CPOSNumber(entry.Get("ReadOnly", false), false).Get();
    if (readOnly != 0 && readOnly != 1) Fail("ReadOnly is neither 0 nor 1");
    const KOB_T_NMT::CPOSBinData modDate(entry.Get("ModDate", false), false);
    if (modDate.GetSize() != 8) Fail("ModDate is not 8 bytes");
  }
}

void CheckRegistry(const std::string& input) {
  const std::size_t nul = input.find('\0');
  WriteFile("NORVANE_MACHINE_REGISTRY", std::string_view(input).substr(0, nul));
  WriteFile("NORVANE_USER_REGISTRY",
            nul == std::string::npos ? std::string_view()
                                     : std::string_view(input).substr(nul + 1));
  const fuzzing::InSandbox inside;
  const std::optional<std::string> user = FolderOf(HKEY_CURRENT_USER, kUserKey);
  const std::optional<std::string> admin =
      FolderOf(HKEY_LOCAL_MACHINE, kAdminKey);
  if (!user.has_value() || !admin.has_value() || !StaysInside(*user) ||
      !StaysInside(*admin)) {
    ReadWithoutFolders();
    return;
  }
  const bool mustAnswer =
      user->size() <= kLongestFolder && admin->size() <= kLongestFolder;
  std::vector<std::string> names = NamesFrom(input);
  names.push_back("Standard");
  SeededFiles seeded;
  if (mustAnswer) SeedFolders(names, seeded);
  const pdfhost::SettingsStaticsProcs procs;
  if (!procs.Complete()) Fail("the procedures are not registered");
  CheckFolder(procs, mustAnswer);
  CheckList(procs, mustAnswer, seeded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox();
  // Folders are made and walked: only a hang is bounded.
  fuzzing::Round round(std::chrono::seconds(10));
  CheckRegistry(std::string(reinterpret_cast<const char*>(data), size));
  fuzzing::EmptySandbox();
  round.Finish();
  return 0;
}
