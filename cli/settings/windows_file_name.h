// What Windows refuses in a file name, in words: the names of devices (CON,
// PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9 and their superscript forms,
// CONIN$, CONOUT$), in any letter case and with or without a suffix ("nul.txt"
// is the device too); the characters < > : " | ? * (':' names a data stream
// on NTFS, the others are wildcards or shell syntax); and a final dot or
// blank, which the system takes off.
//
// A pure rule on the text, so that it can be checked on any system; the
// program applies it on Windows, where such a name would open a device, a
// stream or another file, before anything touches the disk.
// Threads: pure function.
#ifndef PDFSETTINGS_CLI_SETTINGS_WINDOWS_FILE_NAME_H
#define PDFSETTINGS_CLI_SETTINGS_WINDOWS_FILE_NAME_H

#include <string>
#include <string_view>

namespace pdfcli {

// Why name (UTF-8, one file name without a folder) cannot name a file on
// Windows; empty when it can.
std::string WindowsFileNameProblem(std::string_view name);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_WINDOWS_FILE_NAME_H
