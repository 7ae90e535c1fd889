/*
 * Judges each request by its headers, path and secrets and returns a Verdict whose refusal text is
 * empty when it may be answered. Judge calls Refusal, which tests the Host first and then handles
 * "/", the page's files and the API in that order. codeUsed_ and secretEnded_ carry over from one
 * request to the next: the first valid load of "/" sets the one, the second sets the other, and
 * from then on files and API are refused.
 */
#include "web/request_rules.h"

#include "web/secret.h"

namespace pdfcli {
namespace {

constexpr std::string_view kPagePrefix = "/page/";
constexpr std::string_view kApiPrefix = "/api/";
constexpr const char* kSecretEnded =
    "the editor's address was opened a second time, so this page's secret "
    "was ended";

// The media type without parameters, in lower case.
std::string MediaType(const std::string& contentType) {
  // Without a ';' find gives npos and substr takes the whole text. "Application/JSON ;
  // charset=utf-8" becomes "application/json".
  std::string type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  for (char& c : type) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return type;
}

}  // namespace

RequestRules::RequestRules(int port, std::string code, std::string pageSecret)
    : hostPort_("127.0.0.1:" + std::to_string(port)),
      origin_("http://" + hostPort_),
      code_(std::move(code)),
      pageSecret_(std::move(pageSecret)) {}

Verdict RequestRules::Judge(const RequestFacts& request) {
  Verdict verdict;
  verdict.refusal = Refusal(request, &verdict);
  return verdict;
}

std::string RequestRules::Refusal(const RequestFacts& request,
                                  Verdict* verdict) {
  if (request.host != hostPort_) return "the Host is not " + hostPort_;
  const std::string_view path = request.path;
  if (path == "/") {
    verdict->kind = RequestKind::kPage;
    if (request.method != "GET") return "the page is only fetched";
    const bool opened = request.fetchSite.empty() ||
                        request.fetchSite == "none" ||
                        request.fetchSite == "same-origin";
    const bool navigated = request.fetchSite == "cross-site" &&
                           request.fetchMode == "navigate" &&
                           request.fetchDest == "document";
    if (!opened && !navigated) return "the page was asked for by another site";
    if (!SameSecret(request.code, code_)) return "no valid one-time code";
    // A request with a wrong code or from a foreign site has returned before this point, so it
    // neither uses up the code nor ends the secret. openedAgain is true for the second valid load
    // alone: a third finds secretEnded_ set already.
    if (codeUsed_) {
      verdict->openedAgain = !secretEnded_;
      secretEnded_ = true;
      return "the one-time code was used already: the address was opened "
             "elsewhere first, so the editor no longer answers that page "
             "either; start 'pdfsettings edit --web' again";
    }
    codeUsed_ = true;
    verdict->codeUsedNow = true;
    return {};
  }
  // Stands after the "/" branch because that one also admits "none" and some cross-site loads. A
  // request without the header passes here.
  if (!request.fetchSite.empty() && request.fetchSite != "same-origin") {
    return "the request comes from another site";
  }
  if (path.starts_with(kPagePrefix)) {
    verdict->kind = RequestKind::kPageFile;
    const std::string_view rest = path.substr(kPagePrefix.size());
    const std::size_t slash = rest.find('/');
    if (secretEnded_) return kSecretEnded;
    if (slash == std::string_view::npos ||
        !SameSecret(rest.substr(0, slash), pageSecret_)) {
      return "no valid page secret";
    }
    if (request.method != "GET") return "the page's files are only fetched";
    // The split is at the first slash after the secret: "/page/SECRET/a.css" gives "a.css", and
    // later slashes stay in the name.
    verdict->fileName = std::string(rest.substr(slash + 1));
    return {};
  }
  verdict->kind = RequestKind::kApi;
  if (secretEnded_) return kSecretEnded;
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
