// The settings text the component writes (GetJobOptionsData), printed as it
// is made: the host passes the memory stream's bytes on to the output a
// block at a time while the component writes them (the host's spooled
// stream, pdfsettings/host.h), so that the text is never held whole beside
// the settings. The bytes printed are exactly those of the stream.
//
// Failure: throws Failure (exit 2) when the output cannot take the text,
// and when the component fails after part of the text was printed (the
// message says how much; the output then holds that part, never a text
// that passes for whole); the component's own failure before anything was
// printed is its ProcedureFailure, as for any call.
// Threads: main thread only, like the host.
#ifndef PDFSETTINGS_CLI_COMPONENT_SETTINGS_TEXT_OUTPUT_H
#define PDFSETTINGS_CLI_COMPONENT_SETTINGS_TEXT_OUTPUT_H

#include <ostream>

#include "component/session.h"

namespace pdfcli {

void PrintJobOptionsData(Session& session, KOBContainer settings,
                         std::ostream& out);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMPONENT_SETTINGS_TEXT_OUTPUT_H
