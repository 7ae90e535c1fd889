// The web editor's server: cpp-httplib on 127.0.0.1, the request rules,
// the page's files and the API, and the ways it stops.
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "errors/command_error.h"
#include "json/json_document.h"
#include "text/utf8.h"
#include "web/page_files.h"
#include "web/request_rules.h"
#include "web/secret.h"
#include "web/web_api.h"
#include "web/web_editor.h"

// POSIX leaves this declaration to the program. It is handed to the spawned xdg-open, which needs
// the user's environment, such as DISPLAY, to find the desktop.
extern char** environ;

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

// Applied to a port the user chose and, in a loop, to the ports the system hands out.
bool UnsafePort(int port) {
  return std::find(std::begin(kUnsafePorts), std::end(kUnsafePorts), port) !=
         std::end(kUnsafePorts);
}

// At most kMaxConnections connections are served at once; the accepting
// thread waits for a free worker, so further clients wait in the kernel's
// queue instead of taking memory or threads.
class BoundedPool : public httplib::TaskQueue {
 public:
  // The threads start in the constructor's body, when the members they use are already made.
  BoundedPool() {
    for (int i = 0; i < kMaxConnections; ++i) {
      workers_.emplace_back([this] { Work(); });
    }
  }
  // Called on the accepting thread, and blocks it on purpose until a slot is free.
  void enqueue(std::function<void()> task) override {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts tasks taken as well as tasks waiting. Were the limit 4, three running and one waiting
    // would make the next caller wait until one of the running ones ends.
    room_.wait(lock, [this] {
      return waiting_.size() + busy_ <
             static_cast<std::size_t>(kMaxConnections);
    });
    waiting_.push_back(std::move(task));
    ready_.notify_one();
  }
  // Returns when every worker has ended. Tasks already queued are still run, since a worker leaves
  // only when the queue is empty.
  void shutdown() override {
    {
      // The flag is set under the lock so that a worker between testing its condition and going to
      // sleep cannot miss the wake-up.
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // Awake with nothing waiting means stopping. Testing the queue and not the flag is what
        // lets the remaining tasks finish first.
        if (waiting_.empty()) return;
        task = std::move(waiting_.front());
        waiting_.pop_front();
        // Raised under the same lock that took the task off the queue, so the sum enqueue looks at
        // does not dip in between and let one task too many in.
        ++busy_;
      }
      // Run without the lock; otherwise the workers would serve one connection at a time.
      task();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        --busy_;
      }
      // One task has ended, so one waiting caller can go on.
      room_.notify_one();
    }
  }

  // Guards waiting_, busy_ and stopping_.
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable room_;
  std::deque<std::function<void()>> waiting_;
  std::size_t busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// Judged by the suffix, case included. Responses go out with nosniff, so a script or style sheet
// that ended up as application/octet-stream would not be used by the browser.
std::string ContentType(const std::string& name) {
  if (name.ends_with(".html")) return "text/html; charset=utf-8";
  if (name.ends_with(".css")) return "text/css; charset=utf-8";
  if (name.ends_with(".js")) return "text/javascript; charset=utf-8";
  return "application/octet-stream";
}

// Null when no embedded file has exactly this name.
const PageFile* FindPageFile(const std::string& name) {
  for (const PageFile& file : PageFiles()) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

// The replace handler turns bytes that are not valid UTF-8 into U+FFFD; dump would otherwise throw
// on them and the reply would be lost.
void Reply(httplib::Response& response, int status, const Json& body) {
  response.status = status;
  response.set_content(
      body.dump(-1, ' ', false, Json::error_handler_t::replace),
      "application/json; charset=utf-8");
}

// xdg-open URL, without waiting; the child is collected at the end.
pid_t OpenBrowser(const std::string& url, std::ostream& err) {
  pid_t child = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Sends the child's output and error text to /dev/null, so that what a browser prints does not
  // mix with the editor's own lines in the terminal.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The address is passed as one argument with no shell between, so its '?' and '=' need no
  // quoting. The casts are there because the call takes char* but does not write through it.
  char* const argv[] = {const_cast<char*>("xdg-open"),
                        const_cast<char*>(url.c_str()), nullptr};
  const int failed =
      posix_spawnp(&child, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself and does not promise to set errno. A failure here
  // is only reported: the server goes on, and 0 tells Run that there is no child to collect.
  if (failed != 0) {
    err << "pdfsettings: cannot start xdg-open (" << std::strerror(failed)
        << "); open the address above in your browser\n";
    return 0;
  }
  return child;
}

// Three kinds of thread meet here: the one in Run, which accepts connections, the pool's workers,
// which run the handlers, and the watcher, which ends it all. Handlers take mutex_ around calls
// into the API; the flags shared with the watcher are atomic.
class WebEditor {
 public:
  WebEditor(Session& session, EditTarget& target)
      : api_(session, target), file_(target.path()), code_(NewSecret()) {}

  int Run(const WebEditorOptions& options, std::ostream& out,
          std::ostream& err) {
    if (options.port != 0 && UnsafePort(options.port)) {
      throw UsageError("port " + std::to_string(options.port) +
                       " is one that browsers refuse to open; choose "
                       "another, or 0 for a free one");
    }
    // Before the bind, because the socket options take effect when the socket is made.
    Configure();
    int port = options.port;
    if (port == 0) {
      // The system may pick a port from the list above, so it is asked again until the port is one
      // browsers open or the bind fails, which shows as a value that is not positive.
      do {
        port = server_.bind_to_any_port("127.0.0.1");
      } while (port > 0 && UnsafePort(port));
      if (port <= 0) throw Failure("cannot open a port on 127.0.0.1");
    } else if (!server_.bind_to_port("127.0.0.1", port)) {
      throw Failure("port " + std::to_string(port) +
                    " on 127.0.0.1 is busy or cannot be opened; choose "
                    "another, or 0 for a free one");
    }
    // Only now is the real port known. The handlers use rules_ without a test, so this has to
    // precede listening.
    rules_.emplace(port, code_, NewSecret());
    // From the moment the address is printed, Ctrl-C stops the server
    // cleanly (the watcher takes the signal).
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigset_t before;
    // Blocked before the watcher and the pool's threads are started, as a new thread inherits the
    // mask. If one of them had the signals unblocked, Ctrl-C could end the process there instead
    // of waiting for sigtimedwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, &before);
    const std::string url =
        "http://127.0.0.1:" + std::to_string(port) + "/?code=" + code_;
    out << "Editing " << WithReplacements(file_) << " at\n  " << url
        << "\nThe address works once. Stop with Ctrl-C, or with 'Save and "
           "close' on the page.\n"
        << std::flush;
    const pid_t browser = options.openBrowser ? OpenBrowser(url, err) : 0;
    // Set before the watcher starts: with the initial 0 the idle time would count from the clock's
    // epoch and could pass the limit at once.
    lastRequest_ = std::chrono::steady_clock::now().time_since_epoch().count();

    std::thread watcher([&] { Watch(stopSignals); });
    // Blocks until the server is stopped or fails.
    const bool served = server_.listen_after_bind();
    // Lets the watcher leave when listening ended by itself; otherwise the join below would wait
    // for a signal or the idle limit.
    stopped_ = true;
    watcher.join();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    // WNOHANG collects the child if it has ended and does not wait for one still running.
    if (browser > 0) waitpid(browser, nullptr, WNOHANG);
    // A false result counts as a failure only if nobody asked for the stop.
    if (!served && !stopRequested_) throw Failure("the web server failed");
    out << "Stopped.\n" << std::flush;
    return kExitOk;
  }

 private:
  void Configure() {
    // The server owns the queue made here and deletes it when listening ends.
    server_.new_task_queue = [] { return new BoundedPool(); };
    // The library's default sets SO_REUSEPORT, with which a second server
    // of the same user could bind the same port and share its requests;
    // SO_REUSEADDR alone refuses a port that is being listened on.
    server_.set_socket_options([](socket_t socket) {
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // A larger body is answered with 413, which the error handler below puts into words.
    server_.set_payload_max_length(kMaxBodyBytes);
    // Seconds and microseconds. A connection holds a pool worker while it is served, so a silent
    // client must not keep it long; the short keep-alive time below serves the same end.
    server_.set_read_timeout(10, 0);
    server_.set_write_timeout(10, 0);
    server_.set_keep_alive_timeout(2);
    server_.set_default_headers(
        {{"Content-Security-Policy",
          "default-src 'none'; script-src 'self'; style-src 'self'; "
          "connect-src 'self'; img-src 'self'; frame-ancestors 'none'; "
          "base-uri 'none'"},
         {"Cache-Control", "no-store"},
         {"X-Content-Type-Options", "nosniff"},
         {"Referrer-Policy", "no-referrer"}});
    // Runs for error statuses, including those the handlers set themselves. Only an empty body is
    // filled, so the JSON that a handler or the rules wrote is kept.
    server_.set_error_handler(
        [](const httplib::Request&, httplib::Response& response) {
          if (response.body.empty()) {
            Reply(response, response.status,
                  {{"error", response.status == 413 ? "the request is too large"
                                                    : "refused"}});
          }
        });
    server_.set_exception_handler([](const httplib::Request&,
                                     httplib::Response& response,
                                     std::exception_ptr) {
      Reply(response, 500, {{"error", "the request could not be answered"}});
    });
    // Every request goes through the rules before any route (and before
    // its body is read).
    server_.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
          lastRequest_ =
              std::chrono::steady_clock::now().time_since_epoch().count();
          // Handled ends the request with the 403 that Refused has written; Unhandled lets it go
          // on to its route.
          return Refused(request, response)
                     ? httplib::Server::HandlerResponse::Handled
                     : httplib::Server::HandlerResponse::Unhandled;
        });
    server_.Get("/",
                [this](const httplib::Request&, httplib::Response& response) {
                  // Not tested for null: index.html must be among the embedded files.
                  const PageFile* page = FindPageFile("index.html");
                  std::string html(page->bytes);
                  const std::string mark = "PAGE_SECRET";
                  // Writes the page's secret over each mark, however many the page holds.
                  for (std::size_t at = html.find(mark);
                       at != std::string::npos; at = html.find(mark, at)) {
                    html.replace(at, mark.size(), rules_->pageSecret());
                  }
                  response.set_content(html, ContentType("index.html"));
                });
    server_.Get(
        R"(/page/[0-9a-f]+/([a-z.]+))",
        [](const httplib::Request& request, httplib::Response& response) {
          const std::string name = request.matches[1];
          // The raw index.html still has its mark unfilled, so it is answered here as if it did
          // not exist; "/" serves the filled one.
          const PageFile* file =
              name == "index.html" ? nullptr : FindPageFile(name);
          if (file == nullptr) {
            Reply(response, 404, {{"error", "no such file"}});
            return;
          }
          response.set_content(std::string(file->bytes), ContentType(name));
        });
    server_.Get("/api/form",
                [this](const httplib::Request&, httplib::Response& response) {
                  // Taken by hand because this route has no JSON body and so does not go through
                  // Call.
                  std::lock_guard<std::mutex> lock(mutex_);
                  const ApiReply reply = api_.Form();
                  Reply(response, reply.status, reply.body);
                });
    // Call accepts a member function as here, or a lambda taking the API and the body as below;
    // std::invoke treats both alike.
    server_.Post("/api/check", Call(&WebApi::Check));
    server_.Post("/api/save", Call(&WebApi::Save));
    server_.Post("/api/reload", Call([](WebApi& api, const JsonNode&) {
                   return api.Reload();
                 }));
    server_.Post("/api/close", Call([this](WebApi&, const JsonNode&) {
                   // Only leaves a note for the watcher, which stops the server at its next look,
                   // so that the handler can return its answer first.
                   stopRequested_ = true;
                   return ApiReply{200, {{"closed", true}}};
                 }));
  }

  // Answers 403 when the rules refuse the request; marks the one-time
  // code used by the request that the page is served to.
  bool Refused(const httplib::Request& request, httplib::Response& response) {
    // Filled by position: the order must match the fields of RequestFacts.
    const RequestFacts facts{request.method,
                             request.path,
                             request.get_header_value("Host"),
                             request.get_header_value("Origin"),
                             request.get_header_value("Content-Type"),
                             request.get_header_value("Sec-Fetch-Site"),
                             request.get_header_value(kSecretHeader),
                             request.get_param_value("code")};
    // Held over both the judgement and the marking of the code. Otherwise two requests with the
    // same code, arriving together, could both find it unused and both get the page.
    std::lock_guard<std::mutex> lock(mutex_);
    RequestKind kind = RequestKind::kApi;
    std::string fileName;
    const std::string refusal =
        rules_->Refusal(facts, codeUsed_, &kind, &fileName);
    if (!refusal.empty()) {
      Reply(response, 403, {{"error", "refused: " + refusal}});
      return true;
    }
    if (kind == RequestKind::kPage) codeUsed_ = true;
    return false;
  }

  // A POST handler: the body read as JSON of limited depth, then the API
  // call under the lock.
  template <typename Method>
  httplib::Server::Handler Call(Method method) {
    return [this, method](const httplib::Request& request,
                          httplib::Response& response) {
      JsonNode body;
      // Parsed before the lock is taken, so a large or broken body does not hold up other
      // requests.
      try {
        body = ReadJson(request.body);
      } catch (const JsonInputError& error) {
        Reply(response, 400,
              {{"error", std::string("the request is no JSON the editor "
                                     "takes: ") +
                             error.what()}});
        return;
      }
      // The component is single-threaded while the pool is not; this lock is what brings the calls
      // into line.
      std::lock_guard<std::mutex> lock(mutex_);
      const ApiReply reply = std::invoke(method, api_, body);
      Reply(response, reply.status, reply.body);
    };
  }

  // Stops the server on a signal, on the page's close, or when idle.
  void Watch(const sigset_t& signals) {
    // 200 ms, the longest a close from the page or an idle limit waits to be noticed. A signal
    // ends the wait early.
    const timespec tick{0, 200 * 1000 * 1000};
    while (!stopped_) {
      // Gives the signal's number, or -1 when the tick passes without one.
      if (sigtimedwait(&signals, nullptr, &tick) > 0) stopRequested_ = true;
      // Rebuilds a duration from the bare tick count, the form in which the time is kept so that
      // it fits an atomic.
      const auto idle =
          std::chrono::steady_clock::now().time_since_epoch() -
          std::chrono::steady_clock::duration(lastRequest_.load());
      if (idle > kIdleLimit) stopRequested_ = true;
      if (stopRequested_) {
        server_.stop();
        return;
      }
    }
  }

  WebApi api_;
  std::string file_;
  std::string code_;
  // Empty until Run has bound the port.
  std::optional<RequestRules> rules_;
  httplib::Server server_;
  std::mutex mutex_;  // around the component, the host and the code's use
  bool codeUsed_ = false;
  // Says that the end was wanted; stopped_ says that listening is over. Run needs the difference
  // to tell a stop from a failure.
  std::atomic<bool> stopRequested_ = false;
  std::atomic<bool> stopped_ = false;
  std::atomic<std::chrono::steady_clock::rep> lastRequest_ = 0;
};

}  // namespace

int RunWebEditor(Session& session, EditTarget& target,
                 const WebEditorOptions& options, std::ostream& out,
                 std::ostream& err) {
  WebEditor editor(session, target);
  return editor.Run(options, out, err);
}

}  // namespace pdfcli
