/*
 * Strips a leading byte-order mark and scans edited text for anything the component's reader would
 * fail on or lose, giving the answer as a message.
 */
#include "edit/edited_text.h"

#include "joboptions/joboptions_scan.h"
#include "settings/reader_warnings.h"
#include "text/shown_text.h"

namespace pdfcli {

std::string WithoutByteOrderMark(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

std::string DroppedEntriesProblem(std::string_view text) {
  const ScanResult scan = ScanJoboptions(text);
  if (scan.failure) {
    return "the component's reader cannot read the text (" +
           Printable(PlaceText(text, scan.failure->offset) + ": " +
                     scan.failure->message) +
           "); a settings file holds << /Key value ... >> followed by "
           "setkalderparams";
  }
  // Reached only when the scan got through the text; no losses give the empty string, which
  // CheckText takes as leave to go on.
  const std::string losses = LossesText(ReaderWarningsOfScan(text, scan));
  if (losses.empty()) return {};
  return "the settings dictionary holds text that the component's reader "
         "passes over; the reader would drop or misread entries:" +
         losses;
}

}  // namespace pdfcli
