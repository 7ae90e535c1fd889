/*
 * Runs a parser that lives only for the call and returns the dictionary it yields.
 */
#include "settings/parse_settings_stream.h"

#include "joboptions/pdfsettings_parser.h"

namespace PDFSettingsImpl {

KOB_T_NMT::CPOSDict ParseSettingsStream(
    const KOB_T_NMT::CKOBPositionableStream& stream) {
  PDFSettingsParser parser(stream);
  return parser.Settings();
}

}  // namespace PDFSettingsImpl
