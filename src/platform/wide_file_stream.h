// C streams opened by a UTF-16 path: _wfopen. The stream it returns is an
// ordinary FILE*, used with fseek, ftell, fread, fwrite, fflush and fclose
// from <cstdio>.
//
// On Windows _wfopen is the C runtime's own. Elsewhere the seam converts the
// path to UTF-8 and opens it; a path that is not valid UTF-16 (a lone
// surrogate) cannot be opened (null, errno EILSEQ), since replacing bad
// units would map several names onto one file. Modes: "r", "w" and "a",
// each with an optional "b" and "+" in either order ("rb", "wb+", "ab+",
// "r+b", ...), with the C meanings (an existing file is truncated by "w",
// created by "w" and "a"; "a" writes at the end); any other mode gives null
// with errno EINVAL. New files get mode 0666 less the umask. A folder cannot
// be opened (EISDIR), as on Windows, and opening never waits: the file is
// opened without blocking, so a FIFO with no peer fails to open or to read
// rather than hanging. Every
// operating-system call behind the stream (open, read, write, seek, tell,
// close) goes through the named fault points of platform/io_faults.h, so a
// failing call shows up as the stdio call's failure (fread short, fwrite
// short, fseek -1, ftell -1, fflush or fclose EOF).
//
// Ownership: the caller owns the stream and closes it with fclose.
// Threads: a stream is used by one thread at a time, as any FILE*.
#ifndef PDFSETTINGS_PLATFORM_WIDE_FILE_STREAM_H
#define PDFSETTINGS_PLATFORM_WIDE_FILE_STREAM_H

#include <cstdio>

#include "platform/win_types.h"

#if defined(_WIN32)
#include <stdio.h>
#else

std::FILE* _wfopen(const WCHAR* path, const WCHAR* mode);

#endif

#endif  // PDFSETTINGS_PLATFORM_WIDE_FILE_STREAM_H
