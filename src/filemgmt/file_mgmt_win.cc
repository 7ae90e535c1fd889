/*
 * Builds one settings list by walking the admin folder and then the user folder into a shared
 * SettingsListContext. A walk turns its folder into a search pattern, goes down into found
 * sub-folders while depth allows, and makes a dictionary of each found file for the context to
 * finish. The order of the two walks matters, because the context keeps the first entry of a name
 * and treats admin entries differently. Each folder level has its own path buffer, whose first
 * baseUnits units stay intact while the rest is rewritten for every name.
 */
#include "filemgmt/file_mgmt_win.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "filemgmt/list_entry_keys.h"
#include "filemgmt/settings_list_context.h"
#include "filemgmt/wide_text.h"
#include "platform/file_search.h"
#include "platform/path_separator.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_dict.h"
#include "pos/pos_number.h"

namespace {

using KOB_T_NMT::CPOSDict;
using platform::kPathSeparator;

// Written without a closing zero, so that std::size counts just the 11 units of the suffix.
constexpr WCHAR kSuffix[] = {'.', 'j', 'o', 'b', 'o', 'p',
                             't', 'i', 'o', 'n', 's'};
constexpr std::size_t kSuffixUnits = std::size(kSuffix);

// A search in progress, closed when the holder goes.
class FileSearch {
 public:
  FileSearch(const WCHAR* pattern, WIN32_FIND_DATAW& found) noexcept
      : handle_(FindFirstFileW(pattern, &found)) {}
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;
  ~FileSearch() {
    // A failed search has no handle to close.
    if (IsOpen()) FindClose(handle_);
  }

  bool IsOpen() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
  bool Next(WIN32_FIND_DATAW& found) noexcept {
    return FindNextFileW(handle_, &found) != FALSE;
  }

 private:
  HANDLE handle_;
};

bool IsDotName(const WCHAR* name, std::size_t length) {
  return (length == 1 && name[0] == '.') ||
         (length == 2 && name[0] == '.' && name[1] == '.');
}

bool EndsInSuffix(const WCHAR* name, std::size_t length) {
  // The length test comes first, since a shorter name would put the comparison's start before the
  // name.
  return length >= kSuffixUnits &&
         std::equal(std::begin(kSuffix), std::end(kSuffix),
                    name + length - kSuffixUnits);
}

// The 8 bytes of a FILETIME: the low word first, each word little-endian.
void PutFileTime(const FILETIME& time, std::uint8_t (&bytes)[8]) {
  for (int i = 0; i < 4; ++i) {
    // A low word of 0x01020304 is stored as 04 03 02 01, whatever the machine's own byte order.
    bytes[i] = static_cast<std::uint8_t>(time.dwLowDateTime >> (8 * i));
    bytes[4 + i] = static_cast<std::uint8_t>(time.dwHighDateTime >> (8 * i));
  }
}

// Makes the entry of one found file and hands it to the context. path holds
// the base path (the folder and one separator) on entry; it is reused for
// the file's full path.
void AddFileEntry(const WIN32_FIND_DATAW& found, std::size_t baseUnits,
                  WideText& path, SettingsListContext& context) {
  const WCHAR* name = found.cFileName;
  const std::size_t nameUnits = WideLength(name, MAX_PATH);
  const bool hasSuffix = EndsInSuffix(name, nameUnits);
  // Cutting the suffix from such a name would leave an empty settings name.
  if (hasSuffix && nameUnits == kSuffixUnits) return;

  CPOSDict entry = CPOSDict::New();
  // "Draft.joboptions" has 16 units, so the first 5, "Draft", are kept.
  entry.Put(kSettingsNameKey,
            MakePOSUnicodeString(
                name, hasSuffix ? nameUnits - kSuffixUnits : nameUnits));
  // Cuts off the pattern or the previous file's name before this name is added.
  path.resize(baseUnits);
  path.insert(path.end(), name, name + nameUnits);
  entry.Put(kFullFilePathKey, MakePOSUnicodeString(path.data(), path.size()));
  const bool readOnly = (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  entry.Put(kReadOnlyKey, KOB_T_NMT::CPOSNumber(readOnly ? 1.0 : 0.0));
  std::uint8_t modDate[8];
  PutFileTime(found.ftLastWriteTime, modDate);
  entry.Put(kModDateKey,
            KOB_T_NMT::CPOSBinData(kModDateType, modDate, sizeof modDate));
  context.AddEntry(entry);
}

}  // namespace

KOB_T_NMT::CPOSArray FileMgmt_Win::GetSettingsList(
    std::uint32_t depth, const char* applicationName) {
  // Both tables are read once, ahead of the walks, so the two folders are treated alike.
  const CPOSDict cloakTable = store_->GetCloakTable();
  const KOB_T_NMT::CPOSArray nameOverrides =
      store_->GetNameOverrides(applicationName);
  SettingsListContext context(nameOverrides, cloakTable);
  ListFolder(store_->GetAdminSettingsDirectory(), depth, context);
  // Must stand between the walks: entries added before it are forced read-only.
  context.EnterUserFolder();
  ListFolder(store_->GetUserSettingsDirectory(), depth, context);
  return context.Entries();
}

void FileMgmt_Win::ListFolder(const SharedUnicodeString& folder,
                              std::uint32_t depth,
                              SettingsListContext& context) {
  // Also keeps path.back() below from being asked of an empty text.
  if (folder.IsEmpty()) return;
  WideText path;
  AppendUnits(folder, path);
  if (path.back() != kPathSeparator) path.push_back(kPathSeparator);
  const std::size_t baseUnits = path.size();

  static constexpr WCHAR kPattern[] = {'*', '.', 'j', 'o', 'b', 'o', 'p',
                                       't', 'i', 'o', 'n', 's', 0};
  // The closing zero is copied too, because the search call takes zero-terminated text.
  path.insert(path.end(), std::begin(kPattern), std::end(kPattern));
  WIN32_FIND_DATAW found;
  FileSearch search(path.data(), found);
  if (!search.IsOpen()) return;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      // A folder is walked while depth allows, and never listed as a file.
      const std::size_t nameUnits = WideLength(found.cFileName, MAX_PATH);
      // Testing depth first keeps the unsigned depth - 1 from wrapping. A call with depth 1 walks
      // a sub-folder with depth 0, where further folders are skipped.
      if (depth > 0 && !IsDotName(found.cFileName, nameUnits)) {
        path.resize(baseUnits);
        path.insert(path.end(), found.cFileName, found.cFileName + nameUnits);
        ListFolder(MakeSharedUnicodeString(path.data(), path.size()), depth - 1,
                   context);
      }
      // In a do-while loop this jumps to the condition, so the search still moves on.
      continue;
    }
    try {
      AddFileEntry(found, baseUnits, path, context);
    } catch (...) {
      // This file is left out; the walk goes on.
    }
  } while (search.Next(found));
}
