// The settings folders: where the admin folder (shared by the machine's
// users, listed read-only) and the user folder (the current user's own) are.
//
// GetShellSettingsDirectory gives the folder below an application-data
// shell folder: that folder, one separator and "Norvane/Norvane PDF/
// Settings" (with the platform's separator). Type 0 is the machine's
// (all users), type 1 the current user's; the shell folder itself is made
// when missing, as far as the process may.
//
// CreateDirectoryPath makes the missing levels of a path, from the second
// separator on: the part before the first separator (a drive, or nothing
// before the "/" of an absolute path) is never made, so the first level of a
// relative path is not made either. Existing levels are left alone; the
// first level that cannot be made ends the walk. Answers false for the
// empty path or a failed level, true otherwise (also when the path already
// exists, or has no separator and nothing was made).
//
// Failure: GetShellSettingsDirectory raises CPDFSettingsError number 7,
// "Internal error: Unknown directory type" for another type and "Internal
// error: SHGetFolderPathW Failed" when the shell folder cannot be had (no
// base, or one too long). Both raise std::bad_alloc when memory runs out.
// Threads: none of their own; the file system is not locked.
#ifndef PDFSETTINGS_FILEMGMT_SETTINGS_FOLDERS_H
#define PDFSETTINGS_FILEMGMT_SETTINGS_FOLDERS_H

#include "filemgmt/shared_unicode_string.h"

enum SettingsDirectoryType : int {
  kAllUsersDirectory = 0,
  kCurrentUserDirectory = 1,
};

SharedUnicodeString GetShellSettingsDirectory(int directoryType);

bool CreateDirectoryPath(const SharedUnicodeString& path);

#endif  // PDFSETTINGS_FILEMGMT_SETTINGS_FOLDERS_H
