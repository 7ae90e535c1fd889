/*
 * Brings up the binding to the host in a fixed order: the lookup function, the broker's
 * procedures, the unregister count's address, the core tables, then the terminate list. Each step
 * uses what the earlier ones stored, and the first failure ends the run with false. Nothing stored
 * before a failure is undone here. The results live in the shared binding state and the core
 * tables, not in the return value.
 */
#include "binding/bootstrap.h"

#include <iterator>

#include "binding/binding_state.h"
#include "binding/errors.h"
#include "binding/interface_tables.h"
#include "binding/lookup_interface.h"
#include "binding/placeholders.h"
#include "binding/static_objects.h"
#include "binding/terminate_list.h"

namespace KOB_T_NMT {
namespace {

// The cast checks nothing, so Proc must be the signature that belongs to the name.
template <typename Proc>
Proc LookUpBroker(KOBLookupProc lookup, const char* name) {
  return reinterpret_cast<Proc>(lookup("KOB", name, name));
}

bool BindBrokerProcedures(KOBLookupProc lookup) {
  BindingState& state = Binding();
  // All five are asked for before any answer is looked at.
  state.registerProcAddress =
      LookUpBroker<KOBRegisterProcAddress>(lookup, "KOBRegisterProcAddress");
  state.reportError = LookUpBroker<KOBReportError>(lookup, "KOBReportError");
  state.unregisterInterface =
      LookUpBroker<KOBUnregisterInterface>(lookup, "KOBUnregisterInterface");
  state.getUnregisterCountAddr = LookUpBroker<KOBGetUnregisterCountAddr>(
      lookup, "KOBGetUnregisterCountAddr");
  state.isMultiThreaded =
      LookUpBroker<KOBIsMultiThreaded>(lookup, "KOBIsMultiThreaded");
  // On failure the answers that did arrive stay in the state.
  return state.registerProcAddress != nullptr && state.reportError != nullptr &&
         state.unregisterInterface != nullptr &&
         state.getUnregisterCountAddr != nullptr &&
         state.isMultiThreaded != nullptr;
}

constexpr MethodName kContainerMethods[] = {
    KOB_CONTAINER_INTERFACE_METHODS(PDFSETTINGS_METHOD_NAME)};
constexpr MethodName kErrorMethods[] = {
    KOB_ERROR_INTERFACE_METHODS(PDFSETTINGS_METHOD_NAME)};
constexpr MethodName kStringMethods[] = {
    KOB_STRING_INTERFACE_METHODS(PDFSETTINGS_METHOD_NAME)};
constexpr MethodName kMemoryMethods[] = {
    KOB_MEMORY_INTERFACE_METHODS(PDFSETTINGS_METHOD_NAME)};

// Binds one core table unless it is bound at the current unregister count.
template <typename Table, std::size_t N>
bool BindCore(Table& table, const MethodName (&methods)[N],
              const char* interfaceName) {
  static_assert(N == Table::kSlotCount);
  const int32_t count = CurrentUnregisterCount();
  // A table bound at count 3 is kept while the count is 3; once it is 4, the methods are looked up
  // again.
  if (table.bound && table.boundAt == count) return true;
  // Cleared before the lookup, so that a failed one, by answer or by exception, leaves the table
  // unbound even if it was bound at an earlier count.
  table.bound = false;
  const bool found = LookupInterface(methods, N, interfaceName, table.slots);
  // Comes before the result is looked at, so a lookup that answers false passes through here too.
  RestoreLoadPlaceholders();
  if (!found) return false;
  table.bound = true;
  table.boundAt = count;
  return true;
}

// Needs the error table bound, since it calls through it. Only error 0 is required; error 1 may be
// null without failing the bootstrap.
bool TakeCoreErrors() {
  const auto getCoreError = CoreError().GetCoreError();
  HeldCoreError(0) = CKOBError(getCoreError(0));
  HeldCoreError(1) = CKOBError(getCoreError(1));
  return HeldCoreError(0).Handle() != nullptr;
}

bool BindCoreInterfaces() {
  if (!BindCore(CoreContainer(), kContainerMethods, "KOBContainerInterface")) {
    return false;
  }
  // The offset comes from a container method, so it can be read only after that table is bound,
  // and it is set before the first CKOBError is made from a host handle below.
  gPrimaryInstanceOffset = CoreContainer().GetOffsetToPrimaryInstance()();
  if (!BindCore(CoreError(), kErrorMethods, "KOBErrorInterface")) return false;
  if (!TakeCoreErrors()) return false;
  return BindCore(CoreString(), kStringMethods, "KOBStringInterface") &&
         BindCore(CoreMemory(), kMemoryMethods, "KOBMemoryInterface");
}

}  // namespace

bool Bootstrap(KOBLookupProc lookup) {
  BindingState& state = Binding();
  // Tested before the null check, so a call with a null argument also answers true while a lookup
  // function is held.
  if (state.lookup != nullptr) return true;
  if (lookup == nullptr) return false;
  state.lookup = lookup;
  if (!BindBrokerProcedures(lookup)) return false;
  // Must be in place before the core tables are bound, because each of them records the unregister
  // count it was bound at.
  gUnregisterCountAddress = state.getUnregisterCountAddr();
  if (gUnregisterCountAddress == nullptr) return false;
  if (!BindCoreInterfaces()) return false;
  // Set before the terminate list starts, so it stays true even when one of the list's objects
  // fails to start.
  state.bootstrapComplete = true;
  return TerminateList().InitializeAll();
}

}  // namespace KOB_T_NMT
