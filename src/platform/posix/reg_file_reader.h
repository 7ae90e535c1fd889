// Reads one hive's keys from a registry file in the registry editor's
// export format, with the .reg library (regfile/document.h describes what
// each line says and which lines are passed over).
//
// Only the sections of the hive being read count; the values of another
// hive's sections are passed over, so one hive's file can never pose as
// the other's. Deletions change nothing, and the file's problems (lines
// that cannot be read, keys deeper than 512 levels, texts of odd byte
// count) are ignored: the component has no one to tell them to. Each value
// keeps both forms of its data, as stored and as the 8-bit calls give it.
//
// Failure: only std::bad_alloc, with root then partly filled.
// Threads: none of its own; root belongs to the caller.
#ifndef PDFSETTINGS_PLATFORM_POSIX_REG_FILE_READER_H
#define PDFSETTINGS_PLATFORM_POSIX_REG_FILE_READER_H

#include <string_view>

#include "platform/posix/registry_tree.h"

namespace platform::posix {

// Adds to root the keys and values that the file's bytes give for the hive
// named hive_name ("HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER").
void ReadRegFile(std::string_view bytes, std::string_view hive_name,
                 RegistryKey& root);

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_REG_FILE_READER_H
