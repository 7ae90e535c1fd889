// FileMgmt_Win: the settings list builder over the platform's file search
// (FindFirstFileW, FindNextFileW, FindClose). It lists the admin folder,
// then the user folder, of a data store it does not own.
//
// A folder is searched for "*.joboptions" (letters in any case), in the
// order the search gives (by name on POSIX). A found folder is walked while
// depth allows (not "." or ".."); a folder is never listed as a settings
// file, walked or not. A found file becomes one entry: "SettingsName" is
// its name less a final ".joboptions" (exactly that case; a name of the
// suffix alone is not listed), or the whole name; "FullFilePath" the
// folder, one separator and the name; "ReadOnly" the read-only attribute;
// "ModDate" the last-write time. SettingsListContext::AddEntry finishes it.
//
// Failure: a folder that cannot be searched adds nothing. A failure while
// one file's entry is made and added leaves that file out and the walk goes
// on. What is raised while a walk is set up (the search pattern, a
// sub-folder's path) ends the list, the search closed.
// Threads: belongs to the one call that made it.
#ifndef PDFSETTINGS_FILEMGMT_FILE_MGMT_WIN_H
#define PDFSETTINGS_FILEMGMT_FILE_MGMT_WIN_H

#include "filemgmt/file_mgmt_base.h"
#include "filemgmt/settings_data_store.h"

class FileMgmt_Win : public FileMgmtBase {
 public:
  // store must outlive this object.
  explicit FileMgmt_Win(const SettingsDataStore& store) : store_(&store) {}

  KOB_T_NMT::CPOSArray GetSettingsList(std::uint32_t depth,
                                       const char* applicationName) override;
  void ListFolder(const SharedUnicodeString& folder, std::uint32_t depth,
                  SettingsListContext& context) override;

 private:
  const SettingsDataStore* store_;
};

#endif  // PDFSETTINGS_FILEMGMT_FILE_MGMT_WIN_H
