#include "web/http_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "errors/command_error.h"

namespace pdfcli {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// What a closing connection reads and drops at most, and for how long, so
// that a client still sending can read the refusal before the close.
constexpr std::size_t kDrainBytes = 64 * 1024;
constexpr std::chrono::seconds kDrainTime{1};
// How long a reply marked stopAfter may take to be written.
constexpr std::chrono::seconds kLastWriteTime{1};
// How long the server waits before it accepts again after a failed accept
// (no file descriptor left, say).
constexpr std::chrono::milliseconds kAcceptRetry{100};
// How often the server looks at its idle time.
constexpr std::chrono::milliseconds kIdleTick{200};

// Folds only A to Z, so the result does not depend on the locale.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The cast matters where char is signed: a byte from 0x80 up would otherwise be negative and count
// as below 0x20.
bool HasControlByte(beast::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

std::string ErrorBody(std::string_view message) {
  // The messages are the server's own, without quotes or backslashes.
  return "{\"error\":\"" + std::string(message) + "\"}";
}

HttpReply Refusal(int status, std::string_view message) {
  return {status, "application/json; charset=utf-8", ErrorBody(message), false};
}

}  // namespace

std::string HttpHead::Field(std::string_view name) const {
  for (const auto& [fieldName, value] : fields) {
    if (SameName(fieldName, name)) return value;
  }
  return {};
}

struct HttpServer::Impl {
  Impl(HttpHandler& handler, HttpFields commonFields, HttpLimits limits)
      : handler(handler),
        commonFields(std::move(commonFields)),
        limits(limits) {}
  // The connections the I/O context still holds end with it, and must
  // then neither accept nor count.
  ~Impl() { stopped = true; }

  void Accept();
  void ConnectionEnded();
  void WatchIdle();
  void StopNow();

  HttpHandler& handler;
  const HttpFields commonFields;
  const HttpLimits limits;
  // The state the connections read while they go (declared before the
  // I/O context, which destroys the connections it still holds).
  bool stopped = false;
  // True while an accept is pending. It is false when the server is full or waits after a failed
  // accept, which tells ConnectionEnded and the retry timer that they may start one.
  bool accepting = false;
  // Connection objects alive: Accept counts one up before making it, and its destructor counts it
  // down.
  std::size_t connections = 0;
  Clock::time_point lastAdmitted = Clock::now();

  net::io_context io{1};
  tcp::acceptor acceptor{io};
  net::steady_timer idleTimer{io};
  net::steady_timer acceptTimer{io};
  net::steady_timer lastWriteTimer{io};
};

namespace {

// One client's socket, from accept to close. The pending operation's handler, or the answer
// function, holds the shared pointer; when the last of them is gone, the destructor gives the
// place back to the server.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(HttpServer::Impl& server, tcp::socket socket)
      : server_(server),
        stream_(std::move(socket)),
        buffer_(server.limits.maxHeaderBytes + server.limits.maxBodyBytes) {}
  ~Connection() { server_.ConnectionEnded(); }

  // Starts each request with a new parser, since a Beast parser reads one message only. buffer_ is
  // kept, as it may already hold the start of the next request.
  void ReadHead() {
    head_.reset();
    body_.reset();
    head_.emplace();
    head_->header_limit(
        static_cast<std::uint32_t>(server_.limits.maxHeaderBytes));
    head_->body_limit(server_.limits.maxBodyBytes);
    stream_.expires_after(server_.limits.headerDeadline);
    http::async_read_header(
        stream_, buffer_, *head_,
        [self = shared_from_this()](beast::error_code error, std::size_t) {
          self->OnHead(error);
        });
  }

 private:
  void OnHead(beast::error_code error) {
    if (server_.stopped) return;
    if (error == http::error::header_limit) {
      Send(Refusal(431, "the request's headers are too large"), true);
      return;
    }
    // The parser compares a Content-Length with the body limit while it reads the headers, so this
    // error can come before any body.
    if (error == http::error::body_limit) {
      Send(Refusal(413, "the request is too large"), true);
      return;
    }
    // The client is gone, has finished or was too slow, so no reply is written.
    if (error == beast::error::timeout || error == http::error::end_of_stream ||
        error == net::error::operation_aborted ||
        error == net::error::connection_reset || error == net::error::eof) {
      Close();
      return;
    }
    if (error) {
      Send(Refusal(400, "the request is not one the editor reads"), true);
      return;
    }
    const auto& message = head_->get();
    HttpHead head;
    head.method = std::string(message.method_string());
    head.target = std::string(message.target());
    for (const auto& field : message) {
      head.fields.emplace_back(std::string(field.name_string()),
                               std::string(field.value()));
    }
    // The count is checked first because the lookup by name shows just one field, which would hide
    // a second Host.
    if (message.count(http::field::host) != 1 ||
        HasControlByte(message[http::field::host])) {
      Send(Refusal(400, "the request needs exactly one Host, of plain text"),
           true);
      return;
    }
    if (message.count(http::field::transfer_encoding) != 0 ||
        head_->chunked()) {
      Send(Refusal(411, "the request's body needs a Content-Length"), true);
      return;
    }
    if (message.count(http::field::content_encoding) != 0) {
      Send(Refusal(415, "the request's body may not be encoded"), true);
      return;
    }
    const auto length = head_->content_length();
    if (length && *length > server_.limits.maxBodyBytes) {
      Send(Refusal(413, "the request is too large"), true);
      return;
    }
    HttpHandler::Admission admission = server_.handler.Admit(head);
    // Refused requests do not put off the idle stop.
    if (admission.admitted) server_.lastAdmitted = Clock::now();
    // A reply given on the headers leaves the body unread. With Content-Length: 5, those five
    // bytes would be taken for the start of the next request, so the connection closes even if the
    // request was admitted.
    if (admission.reply) {
      // A refused request's body is never read: its connection ends.
      const bool close = !admission.admitted || !head_->keep_alive() ||
                         (length && *length > 0);
      Send(std::move(*admission.reply), close);
      return;
    }
    request_ = std::move(head);
    // Carries the parsed headers over to a parser that can store a body; head_ has an empty body
    // type and served for the headers alone.
    body_.emplace(std::move(*head_));
    body_->body_limit(server_.limits.maxBodyBytes);
    stream_.expires_after(server_.limits.bodyDeadline);
    http::async_read(
        stream_, buffer_, *body_,
        [self = shared_from_this()](beast::error_code error, std::size_t) {
          self->OnBody(error);
        });
  }

  void OnBody(beast::error_code error) {
    if (server_.stopped) return;
    if (error == http::error::body_limit) {
      Send(Refusal(413, "the request is too large"), true);
      return;
    }
    if (error) {
      Close();
      return;
    }
    // The handler may take as long as it needs; no read or write is pending meanwhile. Send sets
    // the next deadline.
    stream_.expires_never();
    keepAlive_ = body_->keep_alive();
    std::string body = std::move(body_->get().body());
    net::io_context& io = server_.io;
    // The answer function may be called on another thread, so it only posts; Send then runs on the
    // server's thread. Holding self keeps the connection alive until then.
    server_.handler.Answer(
        request_, std::move(body),
        [self = shared_from_this(), &io](HttpReply reply) {
          net::post(io, [self, reply = std::move(reply)]() mutable {
            if (self->server_.stopped) return;
            self->Send(std::move(reply), !self->keepAlive_);
          });
        });
  }

  // Writes one reply and chooses what follows. The response is shared with the completion handler
  // because async_write only refers to it and needs it until the write ends.
  void Send(HttpReply reply, bool close) {
    auto response = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(reply.status), 11);
    for (const auto& [name, value] : server_.commonFields) {
      response->set(name, value);
    }
    // set replaces a field of the same name, so the reply's own type wins over a common one.
    response->set(http::field::content_type, reply.contentType);
    response->body() = std::move(reply.body);
    response->keep_alive(!close);
    // Derives Content-Length from the body, so it has to come after the body is set.
    response->prepare_payload();
    const bool stopAfter = reply.stopAfter;
    // The timer bounds the last reply for a client that does not read it. Timer or finished write,
    // whichever is first, stops the server; StopNow cancels the timer, whose handler then sees an
    // error and does nothing.
    if (stopAfter) {
      server_.lastWriteTimer.expires_after(kLastWriteTime);
      server_.lastWriteTimer.async_wait(
          [&server = server_](beast::error_code e) {
            if (!e) server.StopNow();
          });
    }
    stream_.expires_after(server_.limits.writeDeadline);
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response, close, stopAfter](
                          beast::error_code error, std::size_t) {
                        // Comes before the error check: the server stops even if the last reply
                        // could not be written.
                        if (stopAfter) {
                          self->server_.StopNow();
                          return;
                        }
                        if (self->server_.stopped) return;
                        if (error) {
                          self->Close();
                        } else if (close) {
                          self->Drain();
                        } else {
                          self->ReadHead();
                        }
                      });
  }

  // Ends the sending side, then reads and drops what the client may still
  // send, a little and briefly, before the close.
  void Drain() {
    beast::error_code ignored;
    // Closing a socket with unread input can make TCP reset the connection and lose the reply on
    // its way; ending only the sending side first avoids that.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    // Set once for all the reads of DrainSome together, so a client sending slowly cannot prolong
    // it.
    stream_.expires_after(kDrainTime);
    DrainSome();
  }

  void DrainSome() {
    // Checked before each read of at most 4096 bytes: with full reads the sixteenth brings
    // drained_ to 65536, and the next call closes.
    if (drained_ >= kDrainBytes) {
      Close();
      return;
    }
    stream_.async_read_some(
        net::buffer(scratch_),
        [self = shared_from_this()](beast::error_code error, std::size_t got) {
          if (self->server_.stopped) return;
          self->drained_ += got;
          // The client's end of sending also arrives here as an error, as does the deadline.
          if (error) {
            self->Close();
          } else {
            self->DrainSome();
          }
        });
  }

  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  HttpServer::Impl& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> head_;
  std::optional<http::request_parser<http::string_body>> body_;
  HttpHead request_;
  bool keepAlive_ = false;
  std::size_t drained_ = 0;
  char scratch_[4096];
};

}  // namespace

// Keeps at most one accept pending and starts the next from its handler. With a limit of 256, the
// 256th connection makes the next call return with accepting false; when one ends, the count is
// 255 and ConnectionEnded calls Accept again.
void HttpServer::Impl::Accept() {
  if (stopped || connections >= limits.maxConnections) {
    accepting = false;
    return;
  }
  accepting = true;
  acceptor.async_accept(
      io, [this](beast::error_code error, tcp::socket socket) {
        if (stopped) return;
        if (error) {
          accepting = false;
          if (error == net::error::operation_aborted) return;
          acceptTimer.expires_after(kAcceptRetry);
          acceptTimer.async_wait([this](beast::error_code e) {
            // A connection that ended during the wait may have started an accept already; a second
            // one must not be added.
            if (!e && !accepting) Accept();
          });
          return;
        }
        ++connections;
        std::make_shared<Connection>(*this, std::move(socket))->ReadHead();
        Accept();
      });
}

void HttpServer::Impl::ConnectionEnded() {
  --connections;
  if (!stopped && !accepting) Accept();
}

// Polls instead of resetting a timer at each request: admission only stores a time, and the stop
// comes about one tick late at most, 200 ms with the default limit.
void HttpServer::Impl::WatchIdle() {
  idleTimer.expires_after(
      std::min<std::chrono::milliseconds>(limits.idleLimit, kIdleTick));
  idleTimer.async_wait([this](beast::error_code error) {
    if (error || stopped) return;
    if (Clock::now() - lastAdmitted >= limits.idleLimit) {
      StopNow();
      return;
    }
    WatchIdle();
  });
}

// Must run on the server's thread, as it touches the acceptor and timers. The flag is set first so
// that a handler still to run does nothing; io.stop() makes Run return without waiting for pending
// operations.
void HttpServer::Impl::StopNow() {
  if (stopped) return;
  stopped = true;
  beast::error_code ignored;
  acceptor.close(ignored);
  idleTimer.cancel();
  acceptTimer.cancel();
  lastWriteTimer.cancel();
  io.stop();
}

HttpServer::HttpServer(HttpHandler& handler, HttpFields commonFields,
                       HttpLimits limits)
    : impl_(std::make_unique<Impl>(handler, std::move(commonFields), limits)) {}

HttpServer::~HttpServer() = default;

// Tries to open, bind and listen, gathering a failure of any step in one error code. A given port
// is tried once and acceptable is not asked; with port 0 the loop goes on until acceptable takes a
// port or a step fails.
int HttpServer::Bind(int port, const std::function<bool(int)>& acceptable) {
  // Ports the system gave that acceptable refused stay taken until a good
  // one is found, so that the system does not give them again.
  std::vector<tcp::acceptor> refused;
  for (;;) {
    beast::error_code error;
    tcp::acceptor acceptor(impl_->io);
    try {
      // (The constructor with a protocol opens the socket.)
      acceptor = tcp::acceptor(impl_->io, tcp::v4());
    } catch (const boost::system::system_error& failure) {
      error = failure.code();
    }
#if !defined(_WIN32)
    // SO_REUSEADDR alone (never SO_REUSEPORT, with which a second server of
    // the same user could share the port) allows a port in TIME_WAIT but
    // refuses one that is being listened on. On Windows the option would
    // let another program take the port.
    if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
#endif
    if (!error) {
      acceptor.bind(tcp::endpoint(net::ip::address_v4::loopback(),
                                  static_cast<unsigned short>(port)),
                    error);
    }
    if (!error)
      acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) {
      // The caller chose this port, so a failure is answered with 0 and left to it; with port 0
      // there is nothing else to try.
      if (port != 0) return 0;
      throw Failure("cannot open a port on 127.0.0.1: " + error.message());
    }
    const int got = acceptor.local_endpoint().port();
    if (port == 0 && !acceptable(got)) {
      refused.push_back(std::move(acceptor));
      continue;
    }
    impl_->acceptor = std::move(acceptor);
    return got;
  }
}

void HttpServer::Run() {
  // Time spent between construction and Run does not count as idle.
  impl_->lastAdmitted = Clock::now();
  impl_->Accept();
  impl_->WatchIdle();
  impl_->io.run();
}

// Posting makes this callable from any thread. A stop posted before Run waits in the queue and
// ends Run soon after it starts.
void HttpServer::Stop() {
  net::post(impl_->io, [impl = impl_.get()] { impl->StopNow(); });
}

}  // namespace pdfcli
