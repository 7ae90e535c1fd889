// IFileMgmt: the interface of a platform's settings list builder.
// GetSettingsList builds the whole list; ListFolder walks one folder into a
// list being built. FileMgmt_Win is the implementation over the platform's
// file search.
//
// Ownership: made with new (broker memory) and deleted through this base,
// normally by the FileMgmt that holds it.
// Threads: an implementation belongs to the one call that made it.
#ifndef PDFSETTINGS_FILEMGMT_I_FILE_MGMT_H
#define PDFSETTINGS_FILEMGMT_I_FILE_MGMT_H

#include <cstdint>

#include "binding/client_base.h"
#include "filemgmt/shared_unicode_string.h"
#include "pos/pos_array.h"

class SettingsListContext;

class IFileMgmt : public KOB_T_NMT::CKOBVirtualClientBase {
 public:
  // The entries of both settings folders, walking sub-folders depth levels
  // deep.
  virtual KOB_T_NMT::CPOSArray GetSettingsList(std::uint32_t depth,
                                               const char* applicationName) = 0;
  // Adds the entries of one folder (and of its sub-folders, depth levels
  // deep) to the list being built.
  virtual void ListFolder(const SharedUnicodeString& folder,
                          std::uint32_t depth,
                          SettingsListContext& context) = 0;
};

#endif  // PDFSETTINGS_FILEMGMT_I_FILE_MGMT_H
