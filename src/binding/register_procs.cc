/*
 * Offers the rows to the broker one at a time and stops at the first one it refuses.
 */
#include "binding/register_procs.h"

#include "binding/binding_state.h"

namespace KOB_T_NMT {

bool RegisterProcs(const char* interfaceName, const RegistrationRow* rows,
                   std::size_t count) noexcept {
  const KOBRegisterProcAddress registerProc = Binding().registerProcAddress;
  // With no broker procedure bound, only an empty set of rows counts as registered.
  if (registerProc == nullptr) return count == 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (registerProc(interfaceName, rows[i].methodName, rows[i].typeName,
                     rows[i].proc) == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace KOB_T_NMT
