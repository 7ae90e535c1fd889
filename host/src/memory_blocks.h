// The memory interface: blocks for the component's heap, aligned for any
// object, with the count of live blocks and their bytes.
//
// Threads: single-threaded, like the whole host.
// Failure: Alloc and Realloc answer null when fault injection (resource
// Alloc) or the system says no; a failed Realloc leaves the block as it was.
// Freeing a block that is not alive is recorded as misuse and does nothing.
#ifndef PDFSETTINGS_HOST_MEMORY_BLOCKS_H
#define PDFSETTINGS_HOST_MEMORY_BLOCKS_H

#include <cstddef>
#include <vector>

#include "object_model.h"

namespace pdfhost::internal {

std::size_t LiveBlockCount();
std::size_t LiveBlockBytes();
// The most bytes in live blocks at once since the last ResetPeakBlockBytes.
std::size_t PeakBlockBytes();
void ResetPeakBlockBytes();

std::vector<Method> MemoryInterfaceMethods();

// Frees every live block.
void ResetMemoryBlocks();

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_MEMORY_BLOCKS_H
