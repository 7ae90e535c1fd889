/*
 * Builds the object in two chained constructors, so that the stream made from the file exists
 * before the base class parses it.
 */
#include "settings/pdf_settings_file.h"

#include "settings/file_helpers.h"

namespace PDFSettingsImpl {

PDFSettingsFile::PDFSettingsFile(const SharedUnicodeString& path,
                                 const char* schemaText)
    : PDFSettingsFile(ReadFileStream(path), path, schemaText) {}

PDFSettingsFile::PDFSettingsFile(
    const KOB_T_NMT::CKOBPositionableStream& stream,
    const SharedUnicodeString& path, const char* schemaText)
    : PDFSettingsStream(stream, schemaText) {
  // Comes after parsing: a text that fails to parse never gets bound.
  BindToFile(path);
}

}  // namespace PDFSettingsImpl
