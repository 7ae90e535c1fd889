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
//   Sec-Fetch-Site other than same-origin, with one exception: the first
//   load of the page may say none (the user typed the address) or, when it
//   is a navigation to a document (Sec-Fetch-Mode navigate, Sec-Fetch-Dest
//   document) that carries the valid one-time code, cross-site (the
//   browser followed the launcher file, web/launcher_file.h);
// - when the valid one-time code comes a second time (the user's browser
//   arriving after someone else's), the page secret ends at once: every
//   later request with it is refused, and the caller tells the user.
//
// Refusals are 403 and say which rule failed, never a secret. A secret or
// code is taken as the exact bytes sent: nothing is decoded or cut off.
//
// Threads: Judge on one thread (the server's); secretEnded from any.
#ifndef PDFSETTINGS_CLI_WEB_REQUEST_RULES_H
#define PDFSETTINGS_CLI_WEB_REQUEST_RULES_H

#include <atomic>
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
  std::string fetchMode;  // Sec-Fetch-Mode
  std::string fetchDest;  // Sec-Fetch-Dest
  std::string secret;     // the X-Page-Secret header
  std::string code;       // the query's code, for "/"
};

enum class RequestKind { kPage, kPageFile, kApi };

struct Verdict {
  std::string refusal;  // "" when the request may be answered
  RequestKind kind = RequestKind::kApi;
  std::string fileName;      // a page file's name
  bool codeUsedNow = false;  // the code's first use: the page is served
  bool openedAgain = false;  // the code's second use ended the secret
};

class RequestRules {
 public:
  RequestRules(int port, std::string code, std::string pageSecret);

  // Whether the request may be answered, and what it asks for; marks the
  // code used, and ends the secret on the code's second use.
  Verdict Judge(const RequestFacts& request);

  const std::string& pageSecret() const { return pageSecret_; }
  bool secretEnded() const { return secretEnded_; }

 private:
  std::string Refusal(const RequestFacts& request, Verdict* verdict);

  std::string hostPort_;
  std::string origin_;
  std::string code_;
  std::string pageSecret_;
  bool codeUsed_ = false;
  std::atomic<bool> secretEnded_ = false;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_REQUEST_RULES_H
