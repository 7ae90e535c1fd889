#include "component/heap_settings.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pdfcli {

void SetHeapForLargeFiles() {
#if defined(__GLIBC__)
  // The C library's own starting threshold, made fixed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace pdfcli
