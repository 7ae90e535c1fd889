// The container interface, and the books on containers behind the object
// model of object_model.h.
//
// Containers are slots of a SlotPool, so a handle is found alive in constant
// time without reading memory the host does not own, and a released handle
// answers null (or an error object) instead of being read. When the last
// reference goes, the container dies before its destroy procedure runs: a
// destroy procedure may call back into the host, also with its own handle,
// which is then no longer alive; the slot is reused only after the procedure
// returned. Reset gives the pool's memory back.
//
// Threads: single-threaded, like the whole host.
// Failure: NewFullContainer and NewContainer answer the out-of-memory error
// when fault injection (resource Container) says so. An exception thrown by a
// destroy procedure passes through.
#ifndef PDFSETTINGS_HOST_CONTAINERS_H
#define PDFSETTINGS_HOST_CONTAINERS_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "object_model.h"

namespace pdfhost::internal {

// Containers alive, in total and by type name.
std::size_t LiveContainerCount();
// Containers alive at most at once since the last ResetPeakContainerCount.
std::size_t PeakContainerCount();
void ResetPeakContainerCount();
std::map<std::string, std::size_t> LiveContainersByType();

std::vector<Method> ContainerInterfaceMethods();

// Destroys every live container, running each destroy procedure once (those
// whose code has left the process are skipped), and frees the pool.
void ResetContainers();

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_CONTAINERS_H
