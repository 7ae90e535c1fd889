// libFuzzer target: arbitrary bytes as the two registry files, the part
// before the first NUL as the machine's and the rest as the user's, then
// GetDefaultPDFSettingsDirectory and GetListofPDFSettings through the
// registered procedures, over the sandbox's empty folders.
//
// The folders that the registry names are read first with the component's
// own registry helper; the procedures run only when both stay inside the
// sandbox (a relative path, taken in the work folder, or one below the
// sandbox's root, never with a ".." level), since the user folder is made
// and the admin folder walked. Otherwise the registry is still read,
// overrides and "ShowHide" flags included, but no folder is touched.
// Checks: each procedure either answers (the folder as big-endian UTF-16
// with its mark and a zero unit, no report; a list of well-formed entries,
// no report) or answers null with exactly one report. Afterwards the work
// folder is emptied and the host holds nothing.
//
// It writes files, so it runs only inside its sandbox (sandbox.h).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "filemgmt/cloak_table.h"
#include "filemgmt/native_wide_text.h"
#include "filemgmt/shared_unicode_string.h"
#include "filemgmt/win_registry_helper.h"
#include "fuzz_support.h"
#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "sandbox.h"

const char* const fuzzing::kTargetName = "registry_fuzzer";

namespace {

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

// The default value of a key, or "" when it is not set.
std::string FolderOf(HKEY hive, const char* key) {
  const WinRegistryHelper helper(hive, key);
  SharedUnicodeString value;
  if (!helper.ReadDefaultValue(value)) return "";
  return Utf8Units(value);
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

void CheckFolder(const pdfhost::SettingsStaticsProcs& procs) {
  KOBSharedBuffer folder = procs.GetDefaultPDFSettingsDirectory();
  const std::vector<std::string> reports = fuzzing::TakeReports();
  if (folder == nullptr) {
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

void CheckList(const pdfhost::SettingsStaticsProcs& procs) {
  POSObject list = procs.GetListofPDFSettings("SampleApp");
  const std::vector<std::string> reports = fuzzing::TakeReports();
  if (list == nullptr) {
    if (reports.size() != 1) Fail("a failed list was not reported once");
    return;
  }
  if (!reports.empty()) Fail("the list was reported: " + reports[0]);
  const KOB_T_NMT::CPOSArray entries(KOB_T_NMT::CPOSObject(list), false);
  for (int32_t i = 0; i < entries.Count(); ++i) {
    const KOB_T_NMT::CPOSDict entry(entries.GetAt(i, false), false);
    for (const char* key :
         {"SettingsName", "FullFilePath", "ReadOnly", "ModDate"}) {
      if (!entry.Has(key)) Fail(std::string("an entry without ") + key);
    }
  }
}

void CheckRegistry(const std::string& input) {
  const std::size_t nul = input.find('\0');
  WriteFile("NORVANE_MACHINE_REGISTRY", std::string_view(input).substr(0, nul));
  WriteFile("NORVANE_USER_REGISTRY",
            nul == std::string::npos ? std::string_view()
                                     : std::string_view(input).substr(nul + 1));
  const fuzzing::InSandbox inside;
  if (!StaysInside(FolderOf(HKEY_CURRENT_USER, kUserKey)) ||
      !StaysInside(FolderOf(HKEY_LOCAL_MACHINE, kAdminKey))) {
    ReadWithoutFolders();
    return;
  }
  const pdfhost::SettingsStaticsProcs procs;
  if (!procs.Complete()) Fail("the procedures are not registered");
  CheckFolder(procs);
  CheckList(procs);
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
