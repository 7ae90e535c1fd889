// The host's procedures that the pdfsettings program calls itself: the
// container, error, string-atom, shared-buffer and stream services and every
// POS interface, each found through pdfhost::Lookup() by interface name,
// method name and procedure type name, as a component finds them.
//
// Ownership: the tables hold plain function pointers, nothing to release.
// Failure: a member is null when the host lacks it; MissingProcedure() names
// the first one missing, or is empty when the host offers them all.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_COMPONENT_HOST_API_H
#define PDFSETTINGS_CLI_COMPONENT_HOST_API_H

#include <string>

#include "pdfsettings/host_procedures.h"

namespace pdfcli {

struct HostApi {
  pdfhost::ContainerProcs container;
  pdfhost::ErrorProcs error;
  pdfhost::StringProcs atoms;
  pdfhost::SharedBuffProcs buffers;
  pdfhost::StreamFactoryProcs streams;
  pdfhost::POSNumberProcs number;
  pdfhost::POSStringProcs string;
  pdfhost::POSUnicodeStringProcs unicode;
  pdfhost::POSBinDataProcs bindata;
  pdfhost::POSArrayProcs array;
  pdfhost::POSDictProcs dict;
  pdfhost::POSDictIteratorProcs iterator;
  pdfhost::POSObjectStaticsProcs statics;

  // "" when every table is complete; otherwise the interface name of the
  // first incomplete table.
  std::string MissingProcedure() const;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMPONENT_HOST_API_H
