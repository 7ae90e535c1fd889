// The host's lookup function and the interfaces it answers.
//
// A lookup with the component "KOB" finds the broker's five procedures (type
// name equal to the procedure name); one with an interface name finds a
// method of a host interface when interface name, method name and procedure
// type name all match; otherwise it finds what a component registered under
// those three texts. The host interfaces (its own and the POS ones) are
// registered at the first lookup. Every lookup is logged, in order.
//
// Threads: single-threaded, like the whole host.
#ifndef PDFSETTINGS_HOST_LOOKUP_H
#define PDFSETTINGS_HOST_LOOKUP_H

namespace pdfhost::internal {

// Forgets the lookup log and the procedures made to miss; keeps the
// interfaces.
void ResetLookup();

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_LOOKUP_H
