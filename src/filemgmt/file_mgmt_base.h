// FileMgmtBase: the common base of the platforms' IFileMgmt
// implementations. It adds nothing yet; it is where behaviour shared by
// several platforms would go.
#ifndef PDFSETTINGS_FILEMGMT_FILE_MGMT_BASE_H
#define PDFSETTINGS_FILEMGMT_FILE_MGMT_BASE_H

#include "filemgmt/i_file_mgmt.h"

class FileMgmtBase : public IFileMgmt {};

#endif  // PDFSETTINGS_FILEMGMT_FILE_MGMT_BASE_H
