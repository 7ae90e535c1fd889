// `pdfsettings edit --web`: a form for one settings file, served on
// 127.0.0.1 to the user's browser, until Ctrl-C, the page's "Save and
// close", or 30 minutes without a request.
//
// The server (web/http_server.h, on Boost.Beast) reads and writes on one
// thread, asynchronously and with deadlines, so that no client, however
// slow, keeps another from being answered or the program from stopping;
// every call into the component and the host, which are single-threaded,
// is made on one worker thread of its own (web/component_worker.h). It
// reads and writes only the one file, serves only its own embedded page,
// and limits what a client may cost: bodies of at most kMaxBodyBytes, with
// a Content-Length and no encoding, JSON nesting at most 256 levels deep
// (the program's JSON reader refuses deeper documents before any value is
// made), deadlines for a request's headers and body, and a bounded number
// of connections. Every response carries a content security policy that
// allows the page's own files only, no-store, nosniff and no referrer; no
// CORS header is ever sent.
//
// The browser is started on a launcher file (web/launcher_file.h), never on
// the address with the one-time code, which stays off every command line.
// Ctrl-C, SIGTERM, the page's close and the idle time (counted from the
// last request that passed the rules, web/request_rules.h) stop the server
// at once; a save in flight completes first, one not started never starts.
//
// Failure: a port that is busy or on the browsers' list of unsafe ports is
// refused (CommandError, exit 64 for the list, 2 for a busy port).
// Threads: RunWebEditor runs on the main thread and returns when the
// server has stopped; it blocks SIGINT and SIGTERM meanwhile and waits for
// them on a thread of its own (web/stop_signals.h).
#ifndef PDFSETTINGS_CLI_WEB_WEB_EDITOR_H
#define PDFSETTINGS_CLI_WEB_WEB_EDITOR_H

#include <chrono>
#include <cstddef>
#include <ostream>

#include "component/session.h"
#include "edit/edit_target.h"

namespace pdfcli {

inline constexpr std::size_t kMaxBodyBytes = 1 << 20;
inline constexpr std::chrono::minutes kIdleLimit{30};

struct WebEditorOptions {
  int port = 0;  // 0: a free one
  bool openBrowser = true;
};

// The exit code: 0 when the server stopped as asked.
int RunWebEditor(Session& session, EditTarget& target,
                 const WebEditorOptions& options, std::ostream& out,
                 std::ostream& err);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_WEB_EDITOR_H
