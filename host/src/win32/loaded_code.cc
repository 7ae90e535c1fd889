/*
 * Asks Windows whether an address lies in a currently loaded module, without taking a reference
 * that would pin it.
 */
#include "loaded_code.h"

#include <windows.h>

namespace pdfhost::internal {

bool AddressIsLoaded(const void* address) {
  HMODULE module = nullptr;
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module) != 0;
}

}  // namespace pdfhost::internal
