// PDFSettingsParserException: a recoverable token error inside one entry of
// a joboptions dictionary (a name value too long, a literal or hex string
// without its end). The dictionary loop that catches it drops the entry and
// goes on reading. It carries no data, is thrown by value and never leaves
// the reader.
#ifndef PDFSETTINGS_JOBOPTIONS_PARSER_EXCEPTION_H
#define PDFSETTINGS_JOBOPTIONS_PARSER_EXCEPTION_H

#include "binding/client_base.h"

class PDFSettingsParserException : public KOB_T_NMT::CKOBVirtualClientBase {};

#endif  // PDFSETTINGS_JOBOPTIONS_PARSER_EXCEPTION_H
