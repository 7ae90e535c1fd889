// Whether a procedure handed to the host still lies in code of this process.
//
// A component library may be unloaded while the host still holds its destroy
// and free procedures (a test that abandons a component); Reset asks here
// before calling one, so that it skips procedures whose code has gone.
//
// Threads: any.
#ifndef PDFSETTINGS_HOST_LOADED_CODE_H
#define PDFSETTINGS_HOST_LOADED_CODE_H

namespace pdfhost::internal {

bool AddressIsLoaded(const void* address);

// False for null and for a procedure outside every loaded object.
template <typename Proc>
bool CodeIsLoaded(Proc proc) {
  return proc != nullptr &&
         AddressIsLoaded(reinterpret_cast<const void*>(proc));
}

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_LOADED_CODE_H
