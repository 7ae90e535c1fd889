/*
 * Fills a table's slots by asking the held lookup function for one method after another, giving up
 * at the first that is missing.
 */
#include "binding/lookup_interface.h"

#include "binding/binding_state.h"
#include "binding/errors.h"

namespace KOB_T_NMT {

bool LookupInterface(const MethodName* methods, std::size_t count,
                     const char* interfaceName, KOBProc* slots) {
  const BindingState& state = Binding();
  // Tests before decrementing: a count of 3 visits 2, 1, 0, and a count of 0 answers true.
  for (std::size_t i = count; i-- > 0;) {
    KOBProc proc = nullptr;
    if (state.lookup != nullptr) {
      proc =
          state.lookup(interfaceName, methods[i].method, methods[i].typeName);
      if (proc == nullptr && state.bootstrapComplete) {
        ThrowKOBError("", "KOB", 0);
      }
    }
    slots[i] = proc;
    if (proc == nullptr) return false;
  }
  return true;
}

}  // namespace KOB_T_NMT
