// Which requests the web editor's server answers. A server on 127.0.0.1
// can be reached by every page open in the user's browser and by every
// local user, so every request must show that it comes from the editor's
// own page:
//
// - Host must be 127.0.0.1:PORT exactly (a page of another site that
//   points its name at 127.0.0.1, DNS rebinding, sends its own name);
// - the page itself ("/") is served once, to the one-time code of the
//   printed address; everything else needs the page secret: the page's
//   files in their path (/page/SECRET/NAME, since a browser sends no header
//   for a style sheet or script), the API in the header X-Page-Secret;
// - a request that changes something (POST) must carry Origin
//   http://127.0.0.1:PORT and Content-Type application/json (so that no
//   plain form of another site can send it), and no request may say
//   Sec-Fetch-Site other than same-origin (the first load may say none: the
//   user opened the address).
//
// Refusals are 403 and say which rule failed, never a secret.
//
// Threads: Refusal reads only what it was made with; the one-time code is
// the caller's to mark used (under its lock).
#ifndef PDFSETTINGS_CLI_WEB_REQUEST_RULES_H
#define PDFSETTINGS_CLI_WEB_REQUEST_RULES_H

#include <string>

namespace pdfcli {

inline constexpr const char* kSecretHeader = "X-Page-Secret";

struct RequestFacts {
  std::string method;  // "GET", "POST", ...
  std::string path;    // without the query
  std::string host;    // the Host header
  std::string origin;
  std::string contentType;
  std::string fetchSite;  // Sec-Fetch-Site
  std::string secret;     // the X-Page-Secret header
  std::string code;       // the query's code, for "/"
};

enum class RequestKind { kPage, kPageFile, kApi };

class RequestRules {
 public:
  RequestRules(int port, std::string code, std::string pageSecret);

  // "" when the request may be answered; otherwise why not. kind says
  // what it asks for; fileName the page file's name.
  std::string Refusal(const RequestFacts& request, bool codeUsed,
                      RequestKind* kind, std::string* fileName) const;

  const std::string& pageSecret() const { return pageSecret_; }

 private:
  std::string hostPort_;
  std::string origin_;
  std::string code_;
  std::string pageSecret_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_REQUEST_RULES_H
