// File time stamps: the 8-byte last-write time of a file, by which a
// settings object tells whether its file changed on disk and the settings
// list reports when each file was written.
//
// A time stamp is a byte block from the broker's memory: the file's
// last-write time as a Windows FILETIME (100-nanosecond intervals since
// 1601-01-01 UTC), low 32-bit word first, each word little-endian. An empty
// block stands for no time stamp.
//
// Ownership: GetTimeStamp returns a new block that the caller owns.
// The time is the one file's own (platform/file_write_time.h): a path is
// never taken as a pattern, so a name holding "*" or "?" gets its own stamp.
//
// Failure: a file that does not exist, or a path that cannot be looked at,
// raises CPDFSettingsError "FileMgmtUtil::GetTimeStamp Invalid
// searchHandle", number 7; no memory for the block raises std::bad_alloc
// ("bad allocation").
// Threads: none of their own.
#ifndef PDFSETTINGS_FILEMGMT_TIME_STAMP_H
#define PDFSETTINGS_FILEMGMT_TIME_STAMP_H

#include "binding/memory_blocks.h"
#include "filemgmt/shared_unicode_string.h"

namespace FileMgmtUtil {

// The last-write time of the file (or folder) at path.
KOB_T_NMT::CKOBByteBlock GetTimeStamp(const SharedUnicodeString& path);

}  // namespace FileMgmtUtil

// True when both stamps have the same size and the same bytes; two empty
// stamps are the same.
bool SameTimeStamp(const KOB_T_NMT::CKOBByteBlock& first,
                   const KOB_T_NMT::CKOBByteBlock& second) noexcept;

#endif  // PDFSETTINGS_FILEMGMT_TIME_STAMP_H
