// The web editor's HTTP/1.1 server, on Boost.Beast, listening on 127.0.0.1
// alone. It is written for clients that may be hostile (every local user can
// connect): nothing a client sends or withholds holds a thread, since every
// read and write is asynchronous on the one thread that runs the server,
// and every one has a deadline for the whole of what it reads:
//
// - a request's headers (and, before them, a connection's first request or
//   the next one of a kept-alive connection) within headerDeadline, else the
//   connection is closed; at most maxHeaderBytes of them, else 431;
// - exactly one Host, with no control byte in it, else 400; a request the
//   parser cannot read, 400;
// - no Transfer-Encoding (411: a body needs a Content-Length) and no
//   Content-Encoding (415); a Content-Length above maxBodyBytes, 413;
// - then the handler admits or refuses the request on its headers alone,
//   before any of the body is read; a refusal closes the connection;
// - the body, at most maxBodyBytes counted on the wire, within
//   bodyDeadline; a reply within writeDeadline.
//
// At most maxConnections are open at once (the next wait in the listen
// queue, of the system's largest length). A connection that is closed with
// bytes of the client's still unread drains at most a little of them for at
// most a second, so that the client can read its refusal.
//
// Stop() ends Run() at once, whatever clients are connected or sending; so
// do idleLimit without an admitted request, and a reply marked stopAfter
// once it is written (or a second after it was made).
//
// Ownership: the handler is borrowed and must outlive the server; replies
// given to an answer after Stop() are dropped.
// Failure: Bind throws CommandError (Failure, exit 2) when the port cannot
// be opened.
// Threads: Bind, Run and the destructor on one thread; Run calls the
// handler on that thread; Stop and the answer functions from any thread.
#ifndef PDFSETTINGS_CLI_WEB_HTTP_SERVER_H
#define PDFSETTINGS_CLI_WEB_HTTP_SERVER_H

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pdfcli {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// A request's headers as they came.
struct HttpHead {
  std::string method;  // "GET"
  std::string target;  // path and query as sent, not decoded
  HttpFields fields;

  // The first field of that name (in any letter case); "" when none.
  std::string Field(std::string_view name) const;
};

struct HttpReply {
  int status = 200;
  std::string contentType;
  std::string body;
  bool stopAfter = false;  // stop the server once this is written
};

class HttpHandler {
 public:
  struct Admission {
    bool admitted = false;           // passed the handler's rules
    std::optional<HttpReply> reply;  // the answer now; none: read the body
  };
  virtual ~HttpHandler() = default;

  // On the server's thread, with the headers alone.
  virtual Admission Admit(const HttpHead& head) = 0;
  // For an admitted request that was given no reply: its body. answer is
  // to be called once, from any thread.
  virtual void Answer(const HttpHead& head, std::string body,
                      std::function<void(HttpReply)> answer) = 0;
};

struct HttpLimits {
  std::chrono::milliseconds headerDeadline{5000};
  std::chrono::milliseconds bodyDeadline{30000};
  std::chrono::milliseconds writeDeadline{10000};
  std::size_t maxHeaderBytes = 16 * 1024;
  std::size_t maxBodyBytes = 1 << 20;
  std::size_t maxConnections = 256;
  std::chrono::milliseconds idleLimit{30 * 60 * 1000};
};

class HttpServer {
 public:
  // commonFields go with every reply.
  HttpServer(HttpHandler& handler, HttpFields commonFields, HttpLimits limits);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on 127.0.0.1:port; port 0: a free one that acceptable takes.
  // Answers the port, or 0 when the port given is busy.
  int Bind(int port, const std::function<bool(int)>& acceptable);
  // Serves until stopped.
  void Run();
  void Stop();

  struct Impl;  // the server's own, in http_server.cc

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_HTTP_SERVER_H
