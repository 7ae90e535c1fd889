/*
 * Decides from a request's facts alone whether it is answered, and sorts it into page, page file
 * or API call. Refusal checks the Host first, then takes the path's branch, and stops at the first
 * rule that fails. It changes nothing in the object, so the caller must remember that the one-time
 * code was used and pass that in as codeUsed.
 */
#include "web/request_rules.h"

#include "web/secret.h"

namespace pdfcli {
namespace {

constexpr std::string_view kPagePrefix = "/page/";
constexpr std::string_view kApiPrefix = "/api/";

// The media type without parameters, in lower case.
std::string MediaType(const std::string& contentType) {
  // Without a semicolon find gives npos and the whole text is kept. "Application/JSON ;
  // charset=utf-8" becomes "application/json".
  std::string type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  for (char& c : type) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return type;
}

}  // namespace

// origin_ is built from hostPort_, so hostPort_ must stay declared before it: members are
// initialised in declaration order.
RequestRules::RequestRules(int port, std::string code, std::string pageSecret)
    : hostPort_("127.0.0.1:" + std::to_string(port)),
      origin_("http://" + hostPort_),
      code_(std::move(code)),
      pageSecret_(std::move(pageSecret)) {}

std::string RequestRules::Refusal(const RequestFacts& request, bool codeUsed,
                                  RequestKind* kind,
                                  std::string* fileName) const {
  if (request.host != hostPort_) return "the Host is not " + hostPort_;
  const std::string_view path = request.path;
  if (path == "/") {
    *kind = RequestKind::kPage;
    if (request.method != "GET") return "the page is only fetched";
    if (!request.fetchSite.empty() && request.fetchSite != "none" &&
        request.fetchSite != "same-origin") {
      return "the page was asked for by another site";
    }
    if (codeUsed) return "the one-time code was used already";
    if (!SameSecret(request.code, code_)) return "no valid one-time code";
    return {};
  }
  // An empty fetchSite passes, since not every client sends the header.
  if (!request.fetchSite.empty() && request.fetchSite != "same-origin") {
    return "the request comes from another site";
  }
  if (path.starts_with(kPagePrefix)) {
    *kind = RequestKind::kPageFile;
    // For /page/SECRET/editor.js, rest is SECRET/editor.js: the part before the slash is compared
    // and editor.js becomes fileName.
    const std::string_view rest = path.substr(kPagePrefix.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos ||
        !SameSecret(rest.substr(0, slash), pageSecret_)) {
      return "no valid page secret";
    }
    if (request.method != "GET") return "the page's files are only fetched";
    *fileName = std::string(rest.substr(slash + 1));
    return {};
  }
  *kind = RequestKind::kApi;
  // The secret is tested before the path, so a caller without it gets the same refusal whether or
  // not the path starts with /api/.
  if (!SameSecret(request.secret, pageSecret_)) return "no valid page secret";
  if (!path.starts_with(kApiPrefix)) return "no such address";
  if (request.method == "POST") {
    if (request.origin != origin_) return "the Origin is not " + origin_;
    if (MediaType(request.contentType) != "application/json") {
      return "the Content-Type is not application/json";
    }
  } else if (request.method != "GET") {
    return "the method is not GET or POST";
  }
  return {};
}

}  // namespace pdfcli
