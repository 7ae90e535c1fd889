// Which symbolic links the program follows: the rule the Linux sysctl
// fs.protected_symlinks=1 sets, kept whatever the sysctl says. In a sticky
// folder that others may write (such as /tmp), a link is followed only when
// it belongs to the user or to the folder's owner; another user's link
// there may have been planted to turn a write against the user. Links
// elsewhere, and the user's own, are followed.
//
// The check walks the path as the user gave it, level by level, following
// every link it meets (and the links in that link's target) the way the
// system would. It is made before the component is called, which resolves
// the path itself.
//
// Failure: RefuseForbiddenLinks throws CommandError (exit 2) naming the
// link, its folder and what to do. A level that cannot be looked at ends
// the check without a refusal: the read or write reports it. Windows has no
// sticky folders; there the check finds nothing.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_LINK_RULE_H
#define PDFSETTINGS_CLI_FILES_LINK_RULE_H

#include <string>

namespace pdfcli {

// Refuses path when following it would pass a link the rule forbids.
void RefuseForbiddenLinks(const std::string& path);

#if !defined(_WIN32)
// Whether a link of linkOwner may be followed in a folder of that mode and
// owner (the rule above, for a walk that looks at each level itself).
bool MayFollowLink(unsigned folderMode, unsigned folderOwner,
                   unsigned linkOwner);

// The refusal of the link at link met while following path.
[[noreturn]] void RefuseLink(const std::string& path, const std::string& link);
#endif

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_LINK_RULE_H
