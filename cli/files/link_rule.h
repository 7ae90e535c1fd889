// Which symbolic links the program follows: the rule the Linux sysctl
// fs.protected_symlinks=1 sets, kept whatever the sysctl says. In a sticky
// folder that others may write (such as /tmp), a link is followed only when
// it belongs to the user or to the folder's owner; another user's link
// there may have been planted to turn a write against the user. Links
// elsewhere, and the user's own, are followed.
//
// The rule is applied by the walk that resolves a write's folder
// (files/held_folder.h), at each link it meets, before following it.
// Windows has no sticky folders; there the walk is the system's own.
//
// Failure: RefuseLink throws CommandError (exit 2) naming the link, its
// folder and what to do.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_LINK_RULE_H
#define PDFSETTINGS_CLI_FILES_LINK_RULE_H

#include <string>

namespace pdfcli {

// Whether a link of linkOwner may be followed in a folder of that mode and
// owner.
bool MayFollowLink(unsigned folderMode, unsigned folderOwner,
                   unsigned linkOwner);

// The refusal of the link at link met while following path.
[[noreturn]] void RefuseLink(const std::string& path, const std::string& link);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_LINK_RULE_H
