/*
 * Each constructor keeps its argument in one member and derives the other through the matching
 * conversion function.
 */
#include "joboptions/pdfsettings_parser.h"

PDFSettingsParser::PDFSettingsParser(
    const KOB_T_NMT::CKOBPositionableStream& stream)
    : stream_(stream) {
  settings_ = Joboptions_To_CPOSDict(stream_);
}

PDFSettingsParser::PDFSettingsParser(const KOB_T_NMT::CPOSDict& settings)
    : settings_(settings) {
  stream_ = CPOSDict_To_Joboptions(settings_, &discarded_, &failure_);
}
