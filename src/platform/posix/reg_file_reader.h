// Reads one hive's keys from a registry file in the registry editor's
// export format.
//
// The file's first line is "Windows Registry Editor Version 5.00" or
// "REGEDIT4"; a file without it holds no keys. Then, line by line:
// - "[HKEY_LOCAL_MACHINE\SOFTWARE\Norvane]" starts a section: the values
//   below it belong to that key. Only sections of the hive being read
//   count; the values of another hive's sections are passed over, so one
//   hive's file can never pose as the other's. A section's ancestors exist
//   implicitly; a repeated section adds to the key it names.
// - "@=..." sets the default value, "\"Name\"=..." a named one; names and
//   texts take the escapes \\ and \". The data is "text" (REG_SZ),
//   dword:0000002a (REG_DWORD), hex:01,02 (REG_BINARY) or hex(N):... (type
//   N, in hexadecimal: hex(2) is REG_EXPAND_SZ, hex(7) REG_MULTI_SZ). Only a
//   byte list continues on the next line, after a trailing ",\".
//   A value named again, in any letter case, takes the new data and keeps
//   its first place.
// - Deletions ("[-...]" and "\"Name\"=-") are passed over, and so are the
//   values that follow a deleted section.
// - ";" outside quotes starts a comment; blank lines are ignored.
// A line that cannot be read is passed over (a value whose continuation
// breaks off is dropped, and the breaking line is read on its own); a
// section that cannot be read passes over the values below it.
//
// Texts are stored as UTF-16LE with their terminator. In a "Version 5.00"
// file the byte lists of the string types (1, 2 and 7) are UTF-16LE
// already, and an odd last byte is lost; in a REGEDIT4 file they are 8-bit
// text (UTF-8) and are converted.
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
