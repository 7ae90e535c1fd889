// ParseSettingsStream: the settings dictionary of the joboptions text in a
// host stream, read from the stream's start whatever its position.
//
// Ownership: returns a new dictionary with one reference for the caller;
// the stream is left at its end.
// Failure: the reader's errors (error 6 for an invalid text, error 7 for a
// value of no known kind, the host's errors, std::bad_alloc).
// Threads: none of its own.
#ifndef PDFSETTINGS_SETTINGS_PARSE_SETTINGS_STREAM_H
#define PDFSETTINGS_SETTINGS_PARSE_SETTINGS_STREAM_H

#include "binding/positionable_stream.h"
#include "pos/pos_dict.h"

namespace PDFSettingsImpl {

KOB_T_NMT::CPOSDict ParseSettingsStream(
    const KOB_T_NMT::CKOBPositionableStream& stream);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_PARSE_SETTINGS_STREAM_H
