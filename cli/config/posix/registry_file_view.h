// One hive's keys as a registry file gives them to the component's
// registry stand-in: the sections of that hive that are not deleted, with
// their implicit ancestors; a value set again in a key (in any letter case)
// keeps its first place and takes the later data and line. Sections of the
// other hive are passed over, and each is a problem, since the file is
// that hive's only.
//
// Ownership: the view owns its key tree; subkey views share it.
// Failure: only std::bad_alloc.
// Threads: main thread only.
#ifndef PDFSETTINGS_CLI_CONFIG_POSIX_REGISTRY_FILE_VIEW_H
#define PDFSETTINGS_CLI_CONFIG_POSIX_REGISTRY_FILE_VIEW_H

#include <memory>
#include <string>
#include <vector>

#include "config/registry_view.h"
#include "regfile/document.h"

namespace pdfcli {

// hiveName: "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER"; file: the path
// that origins name. Problems of sections of another hive go to problems.
std::unique_ptr<RegistryKeyView> FileHiveView(
    const regfile::Document& document, const std::string& hiveName,
    const std::string& file, std::vector<ConfigWarning>& problems);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_POSIX_REGISTRY_FILE_VIEW_H
