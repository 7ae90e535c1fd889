// FileMgmt: the facade through which the settings list is built. It owns
// one platform implementation of IFileMgmt and forwards to it.
//
// Ownership: owns the implementation and deletes it when it goes.
// Failure: as the implementation's GetSettingsList.
// Threads: belongs to the one call that made it.
#ifndef PDFSETTINGS_FILEMGMT_FILE_MGMT_H
#define PDFSETTINGS_FILEMGMT_FILE_MGMT_H

#include <cstdint>
#include <memory>

#include "binding/client_base.h"
#include "filemgmt/i_file_mgmt.h"

class FileMgmt : public KOB_T_NMT::CKOBVirtualClientBase {
 public:
  explicit FileMgmt(std::unique_ptr<IFileMgmt> implementation)
      : implementation_(std::move(implementation)) {}

  KOB_T_NMT::CPOSArray GetSettingsList(std::uint32_t depth,
                                       const char* applicationName) const {
    return implementation_->GetSettingsList(depth, applicationName);
  }

 private:
  std::unique_ptr<IFileMgmt> implementation_;
};

#endif  // PDFSETTINGS_FILEMGMT_FILE_MGMT_H
