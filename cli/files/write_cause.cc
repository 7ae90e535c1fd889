/*
 * Finds the reason for a failed write by writing the same bytes to a temporary file beside the
 * target and putting the first error into words. On Windows the answer is always empty.
 */
#include "files/write_cause.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/native_path.h"

#if !defined(_WIN32)
#include <stdlib.h>
#include <unistd.h>
#endif

namespace pdfcli {
namespace {

#if !defined(_WIN32)
std::string InWords(int reason) {
  switch (reason) {
    case ENOSPC:
      return "no space is left on the device";
#if defined(EDQUOT)
    case EDQUOT:
      return "the disk quota is used up";
#endif
    case EFBIG:
      return "the file would be larger than the system allows (a file size "
             "limit)";
    case EROFS:
      return "the file system is read-only";
    case EACCES:
    case EPERM:
      return "writing there is not permitted";
    default:
      return std::strerror(reason);
  }
}
#endif

}  // namespace

std::string WriteCause(const std::string& path, std::string_view text) {
#if defined(_WIN32)
  (void)path;
  (void)text;
  return {};
#else
  std::filesystem::path folder = NativePath(path).parent_path();
  if (folder.empty()) folder = ".";
  // mkstemp needs the six X at the end and overwrites them in place, so pattern afterwards holds
  // the real name that unlink needs.
  std::string pattern = PathText(folder / ".pdfsettings-write-check-XXXXXX");
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return InWords(errno);
  int reason = 0;
  for (std::size_t done = 0; done < text.size() && reason == 0;) {
    // A write may take only part of the text: if 4 of 10 bytes go out, the next round sends 6 from
    // offset 4. An interrupted call is repeated.
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0) {
      if (errno != EINTR) reason = errno;
    } else {
      done += static_cast<std::size_t>(wrote);
    }
  }
  // Some file systems report a lack of space or quota only at fsync or close, so both are asked.
  // The first error is the one kept.
  if (reason == 0 && fsync(fd) != 0) reason = errno;
  if (close(fd) != 0 && reason == 0) reason = errno;
  unlink(pattern.c_str());
  return reason == 0 ? std::string() : InWords(reason);
#endif
}

}  // namespace pdfcli
