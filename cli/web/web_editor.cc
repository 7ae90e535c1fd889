// The web editor: the request rules, the page's files and the API behind
// the HTTP server, the launcher file and the browser, and the ways it stops.
#include "web/web_editor.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>

#include "errors/command_error.h"
#include "json/json_document.h"
#include "text/utf8.h"
#include "web/browser_start.h"
#include "web/component_worker.h"
#include "web/http_server.h"
#include "web/launcher_file.h"
#include "web/page_files.h"
#include "web/request_rules.h"
#include "web/secret.h"
#include "web/stop_signals.h"
#include "web/web_api.h"

namespace pdfcli {
namespace {

using Json = nlohmann::ordered_json;

// The ports browsers refuse to connect to (the fetch standard's "bad
// ports"): a page on one of them would not load.
constexpr int kUnsafePorts[] = {
    1,    7,    9,    11,   13,   15,   17,   19,   20,   21,   22,   23,
    25,   37,   42,   43,   53,   69,   77,   79,   87,   95,   101,  102,
    103,  104,  109,  110,  111,  113,  115,  117,  119,  123,  135,  137,
    139,  143,  161,  179,  389,  427,  465,  512,  513,  514,  515,  526,
    530,  531,  532,  540,  548,  554,  556,  563,  587,  601,  636,  989,
    990,  993,  995,  1719, 1720, 1723, 2049, 3659, 4045, 4190, 5060, 5061,
    6000, 6566, 6665, 6666, 6667, 6668, 6669, 6679, 6697, 10080};

// Run uses this twice: on the port the user asked for, before anything is opened, and as the test
// Bind applies to a port it got. For example 6000 is refused and 8080 passes.
bool UnsafePort(int port) {
  return std::find(std::begin(kUnsafePorts), std::end(kUnsafePorts), port) !=
         std::end(kUnsafePorts);
}

// The suffix match is exact, so "app.mjs" or "APP.JS" falls through to the last line. Since
// responses carry nosniff, a browser will not run a script or apply a style sheet sent as
// application/octet-stream: a new kind of page file needs its own line here.
std::string ContentType(const std::string& name) {
  if (name.ends_with(".html")) return "text/html; charset=utf-8";
  if (name.ends_with(".css")) return "text/css; charset=utf-8";
  if (name.ends_with(".js")) return "text/javascript; charset=utf-8";
  return "application/octet-stream";
}

// Matches the whole name, case included, and answers null when there is none. The pointer goes to
// the entry itself; the bytes are copied only when a reply is built.
const PageFile* FindPageFile(const std::string& name) {
  for (const PageFile& file : PageFiles()) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

// Dumps on one line (indent -1). The replace handler matters because settings and error texts may
// hold bytes that are not valid UTF-8: by default dump would throw on them, here they become
// U+FFFD and the reply still goes out.
HttpReply Reply(int status, const Json& body) {
  return {status, "application/json; charset=utf-8",
          body.dump(-1, ' ', false, Json::error_handler_t::replace), false};
}

// The value of the query's first parameter name, as sent (nothing is
// decoded: a secret is taken as its exact bytes).
std::string QueryValue(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    // Without a further '&', find gives npos and min makes the rest of the query the last part.
    // For "a=1&code=xyz" the parts are "a=1" and "code=xyz", and the name "code" yields "xyz".
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view part = query.substr(0, end);
    // The size test comes first so that part[name.size()] is in range. A bare "code" has no '='
    // and "codex=1" has an 'x' where the '=' must be, so neither matches.
    if (part.size() > name.size() && part.starts_with(name) &&
        part[name.size()] == '=') {
      return std::string(part.substr(name.size() + 1));
    }
    // Steps over the '&' as well. After the last part end + 1 would be one past the size, which
    // remove_prefix does not allow, hence the min.
    query.remove_prefix(std::min(end + 1, query.size()));
  }
  // A missing parameter and an empty one ("code=") give the same empty string.
  return {};
}

// Copies what the rules judge out of the request's head, so that they need nothing of the HTTP
// layer. The body is not among the facts, because the verdict falls before it is looked at.
RequestFacts FactsOf(const HttpHead& head) {
  const std::size_t question = head.target.find('?');
  RequestFacts facts;
  facts.method = head.method;
  // With no '?' the position is npos and the whole target is the path; facts.code then stays
  // empty.
  facts.path = head.target.substr(0, question);
  facts.host = head.Field("Host");
  facts.origin = head.Field("Origin");
  facts.contentType = head.Field("Content-Type");
  facts.fetchSite = head.Field("Sec-Fetch-Site");
  facts.fetchMode = head.Field("Sec-Fetch-Mode");
  facts.fetchDest = head.Field("Sec-Fetch-Dest");
  facts.secret = head.Field(kSecretHeader);
  if (question != std::string::npos) {
    facts.code =
        QueryValue(std::string_view(head.target).substr(question + 1), "code");
  }
  return facts;
}

// Sets only the two limits that belong to the editor; the others keep the defaults of HttpLimits.
HttpLimits Limits() {
  HttpLimits limits;
  limits.maxBodyBytes = kMaxBodyBytes;
  limits.idleLimit = kIdleLimit;
#if defined(PDFSETTINGS_TEST_HOOKS)
  // Test builds: PDFSETTINGS_TEST_IDLE_SECONDS=N stops after N seconds.
  if (const char* seconds = std::getenv("PDFSETTINGS_TEST_IDLE_SECONDS")) {
    limits.idleLimit = std::chrono::seconds(std::atoi(seconds));
  }
#endif
  return limits;
}

// Nothing loads unless it is named here: default-src is 'none', and 'self' without 'unsafe-inline'
// also blocks scripts and styles written into the HTML. A page that starts to use fonts, say,
// needs a font-src added. no-store keeps the page, which has its secret written into it, out of
// the browser's cache.
HttpFields CommonFields() {
  return {{"Content-Security-Policy",
           "default-src 'none'; script-src 'self'; style-src 'self'; "
           "connect-src 'self'; img-src 'self'; frame-ancestors 'none'; "
           "base-uri 'none'"},
          {"Cache-Control", "no-store"},
          {"X-Content-Type-Options", "nosniff"},
          {"Referrer-Policy", "no-referrer"}};
}

// Admit settles from the head alone whatever needs no component call: refusals, the page, its
// files, unknown addresses. The rest goes to Answer, which posts the work to the component's
// worker. Both rely on what Run sets up first, rules_ for Admit and worker_ for Answer, so the
// server may start only after that.
class WebEditor : public HttpHandler {
 public:
  WebEditor(Session& session, EditTarget& target, std::ostream& err)
      : api_(session, target),
        file_(target.path()),
        code_(NewSecret()),
        err_(err) {}

  int Run(const WebEditorOptions& options, std::ostream& out) {
    if (options.port != 0 && UnsafePort(options.port)) {
      throw UsageError("port " + std::to_string(options.port) +
                       " is one that browsers refuse to open; choose "
                       "another, or 0 for a free one");
    }
    HttpServer server(*this, CommonFields(), Limits());
    // For port 0 the test turns down free ports that browsers would not open. An answer of 0 means
    // that no port was opened.
    const int port =
        server.Bind(options.port, [](int got) { return !UnsafePort(got); });
    if (port == 0) {
      throw Failure("port " + std::to_string(options.port) +
                    " on 127.0.0.1 is busy or cannot be opened; choose "
                    "another, or 0 for a free one");
    }
    // The rules need the real port, which for a requested 0 is known only after Bind. The code
    // travels in the address; the second secret is made here and reaches the browser inside the
    // page.
    rules_.emplace(port, code_, NewSecret());
    const std::string url =
        "http://127.0.0.1:" + std::to_string(port) + "/?code=" + code_;
    // Made before the address is printed, so that a failure here ends the command before the user
    // is told of an editor.
    if (options.openBrowser) launcher_.emplace(LauncherFile::Make(url));
    // From the moment the address is printed, Ctrl-C stops the server
    // cleanly; the worker is made after the signals are blocked.
    StopSignals signals([this, &server] {
      // Set before the server is told to stop, so that calls still waiting for the worker find it
      // and do nothing.
      stopping_ = true;
      server.Stop();
    });
    ComponentWorker worker;
    // Borrowed from this stack frame: Answer may use the pointer only until it is cleared below.
    worker_ = &worker;
    out << "Editing " << WithReplacements(file_) << " at\n  " << url
        << "\nThe address works once. Stop with Ctrl-C, or with 'Save and "
           "close' on the page.\n"
        << std::flush;
    std::optional<BrowserStart> browser;
    if (launcher_) browser.emplace(launcher_->path(), err_);
    server.Run();
    // Needed for an end that came neither from a signal nor from the page, such as the idle limit:
    // calls still queued must not start while the worker is stopped.
    stopping_ = true;
    worker.Stop();
    worker_ = nullptr;
    launcher_.reset();
    out << "Stopped.\n" << std::flush;
    return kExitOk;
  }

  // Three outcomes: false with a reply refuses, true with a reply is answered at once, and true
  // without one sends the request on to Answer.
  Admission Admit(const HttpHead& head) override {
    const Verdict verdict = rules_->Judge(FactsOf(head));
    // Once the code has been used the launcher file has done its work, and it holds the address,
    // so it goes at once and not only when the editor ends.
    if ((verdict.codeUsedNow || verdict.openedAgain) && launcher_) {
      launcher_->Remove();
    }
    if (verdict.openedAgain) {
      err_ << "pdfsettings: the editor's address was opened a second time: "
              "it was opened elsewhere first, perhaps by someone else. The "
              "page that opened it first can no longer read or save "
              "anything. Stop this editor with Ctrl-C and start 'pdfsettings "
              "edit --web' again.\n"
           << std::flush;
    }
    // Stands after the two steps above so that they also happen when the request itself is
    // refused.
    if (!verdict.refusal.empty()) {
      return {false, Reply(403, {{"error", "refused: " + verdict.refusal}})};
    }
    switch (verdict.kind) {
      case RequestKind::kPage:
        return {true, PageReply()};
      // index.html is not given out under this path: its raw text still holds the mark that
      // PageReply replaces, and the page has a request kind of its own.
      case RequestKind::kPageFile: {
        const PageFile* file = verdict.fileName == "index.html"
                                   ? nullptr
                                   : FindPageFile(verdict.fileName);
        if (file == nullptr) {
          return {true, Reply(404, {{"error", "no such file"}})};
        }
        return {true, HttpReply{200, ContentType(verdict.fileName),
                                std::string(file->bytes), false}};
      }
      case RequestKind::kApi:
        break;
    }
    // Looks the call up only to learn whether it exists. Answer looks it up again and calls it
    // without a test, so an unknown address must end here.
    if (!ApiCall(head)) {
      return {true, Reply(404, {{"error", "no such address"}})};
    }
    return {true, std::nullopt};
  }

  void Answer(const HttpHead& head, std::string body,
              std::function<void(HttpReply)> answer) override {
    // Resolved before posting, because head is only a reference; the task keeps its own copies of
    // the call, the method test and the body.
    const std::function<ApiReply(const JsonNode&)> call = ApiCall(head);
    const bool post = head.method == "POST";
    worker_->Post([this, call, post, body = std::move(body),
                   answer = std::move(answer)] {
      // A request that waited while the server stopped, or while the
      // secret was ended, does nothing.
      if (stopping_ || rules_->secretEnded()) {
        answer(Reply(403, {{"error",
                            "refused: the editor has stopped or "
                            "this page's secret was ended"}}));
        return;
      }
      // For a GET this stays a default node, which the form call ignores.
      JsonNode request;
      if (post) {
        try {
          request = ReadJson(body);
        } catch (const JsonInputError& error) {
          answer(Reply(
              400, {{"error", std::string("the request is no JSON the editor "
                                          "takes: ") +
                                  error.what()}}));
          return;
        }
      }
      HttpReply reply;
      try {
        // What the exception says is not sent to the page; it gets the general 500 text.
        const ApiReply made = call(request);
        reply = Reply(made.status, made.body);
      } catch (const std::exception&) {
        reply = Reply(500, {{"error", "the request could not be answered"}});
      }
      // Read after the call, not before: the close call sets stopping_ itself, and its own reply
      // has to carry the stop.
      reply.stopAfter = stopping_;
      answer(std::move(reply));
    });
  }

 private:
  HttpReply PageReply() const {
    // Used without a null test, so index.html must be among PageFiles().
    const PageFile* page = FindPageFile("index.html");
    std::string html(page->bytes);
    const std::string mark = "PAGE_SECRET";
    // Replaces each mark, as the page may hold more than one.
    for (std::size_t at = html.find(mark); at != std::string::npos;
         at = html.find(mark, at)) {
      html.replace(at, mark.size(), rules_->pageSecret());
    }
    return {200, ContentType("index.html"), html, false};
  }

  // The API call a request names; an empty function for no such call.
  std::function<ApiReply(const JsonNode&)> ApiCall(const HttpHead& head) {
    const std::string path = head.target.substr(0, head.target.find('?'));
    // GET reaches the form alone. The calls that check, save, reload or close are found only for
    // other methods, so following a link cannot trigger them.
    if (head.method == "GET") {
      if (path == "/api/form") {
        return [this](const JsonNode&) { return api_.Form(); };
      }
      return {};
    }
    if (path == "/api/check") {
      return [this](const JsonNode& request) { return api_.Check(request); };
    }
    if (path == "/api/save") {
      return [this](const JsonNode& request) { return api_.Save(request); };
    }
    if (path == "/api/reload") {
      return [this](const JsonNode&) { return api_.Reload(); };
    }
    if (path == "/api/close") {
      return [this](const JsonNode&) {
        // Does not stop the server itself: Answer copies the flag into the reply, so the page
        // still gets its answer.
        stopping_ = true;
        return ApiReply{200, {{"closed", true}}};
      };
    }
    return {};
  }

  WebApi api_;
  std::string file_;
  std::string code_;
  std::ostream& err_;
  // Empty until Run knows the port.
  std::optional<RequestRules> rules_;
  std::optional<LauncherFile> launcher_;
  // Owned by Run, and null outside the time the worker lives.
  ComponentWorker* worker_ = nullptr;
  // Atomic because the signal callback, the worker's tasks and Run all touch it.
  std::atomic<bool> stopping_ = false;
};

}  // namespace

int RunWebEditor(Session& session, EditTarget& target,
                 const WebEditorOptions& options, std::ostream& out,
                 std::ostream& err) {
  WebEditor editor(session, target, err);
  return editor.Run(options, out);
}

}  // namespace pdfcli
