// Reading and writing settings files whole, by UTF-16 path.
//
// ReadFileBytes reads a regular file into one new host shared buffer of
// exactly its size; ReadFileStream puts a host buffer stream over those
// bytes, for the joboptions reader. WriteFileBytes stores bytes as a file's
// whole content: by a safe replace, so that at every moment the file holds
// either its old content or the whole new one and a failed write leaves it
// as it was (a symbolic link is followed and stays; an existing file that
// this process may not write, or one that is not a regular file, is
// refused; its permission bits are kept), or, with the append flag, by
// appending them.
//
// Ownership: the returned buffer and stream are the caller's (one reference
// each); the stream keeps its own reference to the bytes.
// Failure: a path that cannot be opened, is no regular file (a folder, a
// FIFO, a device), holds more bytes than a host buffer and the reader's
// text block can, or cannot be fully read or written raises
// CPDFSettingsError "Error", number 2. A buffer or stream the host cannot
// make raises std::bad_alloc ("bad allocation") or the host's error. An
// open file is closed on every way out.
// Threads: none of their own.
#ifndef PDFSETTINGS_SETTINGS_FILE_HELPERS_H
#define PDFSETTINGS_SETTINGS_FILE_HELPERS_H

#include "binding/positionable_stream.h"
#include "binding/shared_buffer.h"
#include "filemgmt/shared_unicode_string.h"

namespace PDFSettingsImpl {

KOB_T_NMT::CKOBSharedBuffer ReadFileBytes(const SharedUnicodeString& path);

void WriteFileBytes(const SharedUnicodeString& path,
                    const KOB_T_NMT::CKOBSharedBuffer& bytes, bool append);

KOB_T_NMT::CKOBPositionableStream ReadFileStream(
    const SharedUnicodeString& path);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_FILE_HELPERS_H
