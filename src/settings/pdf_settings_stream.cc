/*
 * Parses the stream while constructing the base, then stores it; the base initialiser must use the
 * parameter, since stream_ does not exist yet.
 */
#include "settings/pdf_settings_stream.h"

#include "settings/parse_settings_stream.h"

namespace PDFSettingsImpl {

PDFSettingsStream::PDFSettingsStream(
    const KOB_T_NMT::CKOBPositionableStream& stream, const char* schemaText)
    : PDFSettingsObject(ParseSettingsStream(stream), schemaText),
      stream_(stream) {}

PDFSettingsStream::~PDFSettingsStream() = default;

}  // namespace PDFSettingsImpl
