// PDFSettingsParser: converts between joboptions text in a host stream and
// a settings dictionary of POS objects, in either direction.
//
// A parser is a short-lived converter. Made from a stream, it reads the
// whole stream, from its start whatever its position, into Settings() and
// leaves the stream at its end. Made from a dictionary, it writes the
// dictionary as text into a new memory stream, Stream(), positioned at its
// start. The caller copies the result out and destroys the parser.
//
// Reading keeps every entry of the text's settings dictionary under its key
// and the bytes after its operator, when there are any, as the bindata
// entry "KalderData" (type name "KalderData"). Writing puts those bytes back
// after the dictionary, or the empty page-device part "<<\r\n>>
// setpagedevice\r\n" when there is no such entry. The writer escapes
// nothing: a dictionary whose keys and strings are names of 1 to 255 bytes
// without delimiters, and whose string bindata are in the source form the
// reader keeps, reads back equal, numbers taken after the integer-or-real
// rule and five decimals.
//
// Ownership: the parser holds a reference to both the dictionary and the
// stream; the destructor gives back the stream's first. The functions below
// return new references for the caller.
// Failure: a reader error leaves the constructor as an exception and no
// parser results: error 6 "Joboptions_To_CPOSDict joboptions file is
// invalid", error 7 "GetValue for joboptions is unknow type", or a host or
// allocation error. The writer raises the POSException "downcast from
// CPOSObject to CPOSBinData failed" when "KalderData" is no bindata, and
// the host's error when the stream cannot be made, or its final Write or
// Seek fails. Any failure inside the settings dictionary (a value of no
// writable kind, a failed Write, no memory) is not reported: the text is
// discarded, and the result is the empty stream when the dictionary holds
// "KalderData", otherwise just the empty page-device part. The caller's
// dictionary keeps all its entries in every case; "KalderData" is out of it
// while the dictionary is written, so nobody else may use it meanwhile.
// Discarded() then tells why the text was discarded (a value of no writable
// kind, or a failure of memory or of a stream write), so that a caller
// storing the text never stores the near-empty one; for a failure,
// Failure() holds the exception that caused it.
// Threads: none of its own; one conversion at a time per dictionary.
#ifndef PDFSETTINGS_JOBOPTIONS_PDFSETTINGS_PARSER_H
#define PDFSETTINGS_JOBOPTIONS_PDFSETTINGS_PARSER_H

#include <exception>

#include "binding/client_base.h"
#include "binding/positionable_stream.h"
#include "joboptions/discard_reason.h"
#include "pos/pos_dict.h"

class PDFSettingsParser : public KOB_T_NMT::CKOBVirtualClientBase {
 public:
  // Reads the whole stream into Settings().
  explicit PDFSettingsParser(const KOB_T_NMT::CKOBPositionableStream& stream);
  // Writes settings; Stream() holds the text at offset 0.
  explicit PDFSettingsParser(const KOB_T_NMT::CPOSDict& settings);

  const KOB_T_NMT::CPOSDict& Settings() const { return settings_; }
  const KOB_T_NMT::CKOBPositionableStream& Stream() const { return stream_; }
  // For a parser that wrote: why the settings text was discarded, or
  // kNotDiscarded when Stream() holds it whole. kNotDiscarded after reading.
  joboptions::DiscardReason Discarded() const { return discarded_; }
  // For kFailure: the exception that made the writer discard the text.
  std::exception_ptr Failure() const { return failure_; }

 private:
  KOB_T_NMT::CPOSDict settings_;
  KOB_T_NMT::CKOBPositionableStream stream_;
  joboptions::DiscardReason discarded_ =
      joboptions::DiscardReason::kNotDiscarded;
  std::exception_ptr failure_;
};

// The settings dictionary of the whole text in stream.
KOB_T_NMT::CPOSDict Joboptions_To_CPOSDict(
    KOB_T_NMT::CKOBPositionableStream& stream);

// A new memory stream holding the text of settings, positioned at offset 0.
// *discarded (when not null) receives why the text was discarded, and
// *failure (when not null) the exception of a kFailure.
KOB_T_NMT::CKOBPositionableStream CPOSDict_To_Joboptions(
    const KOB_T_NMT::CPOSDict& settings,
    joboptions::DiscardReason* discarded = nullptr,
    std::exception_ptr* failure = nullptr);

#endif  // PDFSETTINGS_JOBOPTIONS_PDFSETTINGS_PARSER_H
