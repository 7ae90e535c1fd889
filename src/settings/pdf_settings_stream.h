// PDFSettingsStream: a settings object made from joboptions text in a host
// stream. The whole stream is read, from its start whatever its position;
// the object keeps the stream for its whole life and does not use it again.
// Everything else is PDFSettingsObject's: the object starts unbound.
//
// Ownership: one reference to the stream, given back first when the object
// goes.
// Failure: the reader's errors (ParseSettingsStream); a failed constructor
// leaves nothing behind.
// Threads: as PDFSettingsObject.
#ifndef PDFSETTINGS_SETTINGS_PDF_SETTINGS_STREAM_H
#define PDFSETTINGS_SETTINGS_PDF_SETTINGS_STREAM_H

#include "binding/positionable_stream.h"
#include "settings/pdf_settings_object.h"

namespace PDFSettingsImpl {

class PDFSettingsStream : public PDFSettingsObject {
 public:
  PDFSettingsStream(const KOB_T_NMT::CKOBPositionableStream& stream,
                    const char* schemaText);
  ~PDFSettingsStream() override;

 private:
  KOB_T_NMT::CKOBPositionableStream stream_;
};

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_PDF_SETTINGS_STREAM_H
