/*
 * Abandons the terminate list's objects first, then installs the detach placeholders.
 */
#include "binding/detach.h"

#include "binding/placeholders.h"
#include "binding/terminate_list.h"

namespace KOB_T_NMT {

void ProcessDetach() noexcept {
  TerminateList().AbandonAll();
  InstallDetachPlaceholders();
}

}  // namespace KOB_T_NMT
