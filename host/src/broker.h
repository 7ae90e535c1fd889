// The broker's five procedures (component "KOB"): registration of a
// component's procedures, unregistration with its count, error reports, and
// the threading question.
//
// The unregister count is one integer at one address for the life of the
// process; it moves whenever KOBUnregisterInterface drops rows (or a test
// bumps it) and never moves back, not even at Reset.
//
// Threads: single-threaded, like the whole host.
// Failure: KOBRegisterProcAddress answers 0 for a missing text or procedure
// and when RefuseNthRegistration says so.
#ifndef PDFSETTINGS_HOST_BROKER_H
#define PDFSETTINGS_HOST_BROKER_H

#include "pdfsettings/kob_abi.h"

namespace pdfhost::internal {

// The broker procedure of that name, or null.
KOBProc BrokerProcedure(const char* name);

// The procedure registered under exactly these three texts, or null.
KOBProc RegisteredProcedure(const char* interfaceName, const char* methodName,
                            const char* typeName);

// Forgets rows, reports, the unregister log and the refusal; keeps the count.
void ResetBroker();

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_BROKER_H
