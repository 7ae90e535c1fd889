// PDFSettingsFile: a settings object made from a settings file. The file is
// read whole into a host buffer, a buffer stream over it is parsed and kept
// as PDFSettingsStream keeps its stream, and the object starts bound to the
// file: its path, and its time stamp taken after the file was read.
//
// Ownership: as PDFSettingsStream; the stream holds the file's bytes.
// Failure: "Error", number 2, when the file cannot be opened, is no regular
// file or cannot be fully read; the reader's errors for its text;
// "FileMgmtUtil::GetTimeStamp Invalid searchHandle", number 7, when the
// file is gone by the time its stamp is taken. A failed constructor leaves
// nothing behind.
// Threads: as PDFSettingsObject.
#ifndef PDFSETTINGS_SETTINGS_PDF_SETTINGS_FILE_H
#define PDFSETTINGS_SETTINGS_PDF_SETTINGS_FILE_H

#include "binding/positionable_stream.h"
#include "filemgmt/shared_unicode_string.h"
#include "settings/pdf_settings_stream.h"

namespace PDFSettingsImpl {

class PDFSettingsFile : public PDFSettingsStream {
 public:
  PDFSettingsFile(const SharedUnicodeString& path, const char* schemaText);

 private:
  PDFSettingsFile(const KOB_T_NMT::CKOBPositionableStream& stream,
                  const SharedUnicodeString& path, const char* schemaText);
};

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_PDF_SETTINGS_FILE_H
