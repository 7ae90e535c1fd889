/*
 * Asks the dynamic linker whether an address lies in a loaded object.
 */
#include "loaded_code.h"

#include <dlfcn.h>

namespace pdfhost::internal {

bool AddressIsLoaded(const void* address) {
  Dl_info info;
  return dladdr(address, &info) != 0;
}

}  // namespace pdfhost::internal
