// The error interface: reference-counted error objects with a message, a
// component name and a number, and the two core errors.
//
// An error keeps its message and component as atoms of its own (held, not
// counted as live atoms); they go with it. The core errors (0: a general
// error; 1: the out-of-memory error, component "MUR", number 1) are host
// singletons that live as long as the process: the host keeps one reference,
// and each reference handed out counts as a live error until given back.
//
// Threads: single-threaded, like the whole host.
// Failure: NewError answers null when fault injection (resource Error) says
// so; GetCoreError(0) answers null while SetCoreErrorZeroMissing is set.
#ifndef PDFSETTINGS_HOST_ERROR_OBJECTS_H
#define PDFSETTINGS_HOST_ERROR_OBJECTS_H

#include <cstddef>
#include <string>
#include <vector>

#include "object_model.h"
#include "pdfsettings/kob_abi.h"

namespace pdfhost::internal {

// An error a host procedure answers with: component "KOB", number 0, one
// reference for the caller. Not subject to fault injection.
KOBError NewHostError(const std::string& message);

// One reference to the out-of-memory core error, for a failed allocation.
KOBError OutOfMemoryError();

// Error objects with a reference left, and a description of each (sorted,
// then one per core-error reference handed out).
std::size_t LiveErrorCount();
std::vector<std::string> LiveErrorTexts();

std::vector<Method> ErrorInterfaceMethods();

// Frees every error object, takes back the core errors' references handed
// out and forgets the AddRef and Release counts.
void ResetErrors();

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_ERROR_OBJECTS_H
