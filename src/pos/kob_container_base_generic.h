// KOBContainerBaseGeneric: the root of the component's holders of host
// containers that carry methods of their own (validators). It has no members
// and no operations; it names the family.
//
// Threads: none of its own.
#ifndef PDFSETTINGS_POS_KOB_CONTAINER_BASE_GENERIC_H
#define PDFSETTINGS_POS_KOB_CONTAINER_BASE_GENERIC_H

namespace KOB_T_NMT {

class KOBContainerBaseGeneric {};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_KOB_CONTAINER_BASE_GENERIC_H
