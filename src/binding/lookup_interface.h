// Binding one host interface by name into a table of procedure slots.
//
// LookupInterface asks the held lookup function for every method of the
// list, from the last to the first, with (interface name, method name,
// procedure type name), and stores each answer in the method's slot. It stops
// at the first method not found: that slot and the slots of the methods after
// it hold what was just stored, the slots before it keep their old values.
//
// Failure: answers false when a method is missing or no lookup function is
// held (every procedure then counts as missing). A method missing while a
// lookup function is held and the bootstrap is complete raises the CKOBError
// of an empty message, component "KOB", number 0, before its slot is stored.
// Threads: unsynchronised, like all binding state.
#ifndef PDFSETTINGS_BINDING_LOOKUP_INTERFACE_H
#define PDFSETTINGS_BINDING_LOOKUP_INTERFACE_H

#include <cstddef>

#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

// One method of a host interface: its name and its procedure type name.
struct MethodName {
  const char* method;
  const char* typeName;
};

// Expands an X(method, type) list of kob_abi.h into MethodName initialisers.
#define PDFSETTINGS_METHOD_NAME(method, type) MethodName{#method, #type},

bool LookupInterface(const MethodName* methods, std::size_t count,
                     const char* interfaceName, KOBProc* slots);

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_LOOKUP_INTERFACE_H
