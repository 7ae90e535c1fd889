// Registration of the component's procedures with the broker: rows of
// (method name, procedure type name, procedure) registered under one
// interface name with KOBRegisterProcAddress, in order.
//
// Failure: answers false at the first row the broker refuses (or when the
// broker's procedure is not bound); rows registered before it stay
// registered. Never throws.
// Threads: unsynchronised, like all binding state.
#ifndef PDFSETTINGS_BINDING_REGISTER_PROCS_H
#define PDFSETTINGS_BINDING_REGISTER_PROCS_H

#include <cstddef>

#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

struct RegistrationRow {
  const char* methodName;
  const char* typeName;
  KOBProc proc;
};

bool RegisterProcs(const char* interfaceName, const RegistrationRow* rows,
                   std::size_t count) noexcept;

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_REGISTER_PROCS_H
