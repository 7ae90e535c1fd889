/*
 * Builds the launcher page around one address, used twice: in a script that goes there at once,
 * and in a link for a browser that does not run the script.
 */
#include "web/launcher_file.h"

namespace pdfcli {

std::string LauncherHtml(const std::string& url) {
  return "<!DOCTYPE html>\n"
         "<html lang=\"en\">\n"
         "<head>\n"
         "<meta charset=\"utf-8\">\n"
         "<meta name=\"referrer\" content=\"no-referrer\">\n"
         "<title>pdfsettings: opening the settings editor</title>\n"
         "<script>location.replace(\"" +
         url +
         "\");</script>\n"
         "</head>\n"
         "<body>\n"
         "<p>Opening the settings editor&hellip; If nothing happens, <a "
         "href=\"" +
         url +
         "\">open it here</a>.</p>\n"
         "</body>\n"
         "</html>\n";
}

}  // namespace pdfcli
