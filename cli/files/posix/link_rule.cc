/*
 * Decides whether a symbolic link met on a path may be followed, and words the refusal when it may
 * not: MayFollowLink only judges, RefuseLink throws.
 */
#include "files/link_rule.h"

#include <sys/stat.h>
#include <unistd.h>

#include "errors/command_error.h"
#include "files/shown_path.h"

namespace pdfcli {

bool MayFollowLink(unsigned folderMode, unsigned folderOwner,
                   unsigned linkOwner) {
  // Both bits must be set: mode 01777 counts as shared, 0755 does not. In a shared folder a link
  // is followed only if it belongs to this user or to the folder's owner.
  const bool shared =
      (folderMode & S_ISVTX) != 0 && (folderMode & S_IWOTH) != 0;
  return !shared || linkOwner == geteuid() || linkOwner == folderOwner;
}

void RefuseLink(const std::string& path, const std::string& link) {
  const std::string where =
      link == path ? Shown(path) + " is not followed: it"
                   : Shown(path) + " is not followed: " + Shown(link);
  throw Failure(
      where +
      " is a symbolic link of another user in a sticky folder that "
      "others may write, which another user may have planted to turn "
      "this command against your files; nothing was read or written.\n"
      "Give the path of the file itself, or have the link removed.");
}

}  // namespace pdfcli
