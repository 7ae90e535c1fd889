// pdfsettings lsp: a language server (protocol 3.17, JSON-RPC over standard
// input and output) for settings files. It keeps each open document's text,
// checks it through the component (lsp/document_check.h) after a short
// quiet time once it changed, at most once a change, and publishes the
// diagnostics; it answers completion and hover (lsp/cursor_help.h), quick
// fixes for the "did you mean" words, formatting in the writer's layout
// and one symbol a top-level key.
//
// The debounce runs on the server's own loop: it waits for input with a
// timeout (lsp/client_channel.h) and checks what is due when the time is
// up, so that the component is only ever called from this one thread.
//
// Positions are counted in UTF-8 bytes when the client offers the
// position encoding utf-8, else in UTF-16 code units.
//
// The server writes no file. Any text, any order of requests and broken
// frames are answered or passed over; a client that goes away ends the
// loop. Run answers the exit code: 0 after shutdown and exit, or when the
// input ends; 1 for an exit without shutdown.
//
// Threads: one, the caller's. Ownership: borrows the session and schema,
// which must outlive it.
#ifndef PDFSETTINGS_CLI_LSP_LANGUAGE_SERVER_H
#define PDFSETTINGS_CLI_LSP_LANGUAGE_SERVER_H

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "component/session.h"
#include "lsp/client_channel.h"
#include "lsp/document_check.h"
#include "lsp/message_frames.h"
#include "lsp/server_schema.h"
#include "lsp/text_positions.h"

namespace pdfcli {

class LanguageServer {
 public:
  LanguageServer(Session& session, const ServerSchema& schema,
                 ClientChannel& channel, std::ostream& log,
                 std::chrono::milliseconds debounce);
  int Run();

 private:
  using Clock = std::chrono::steady_clock;
  struct Document {
    std::string text;
    nlohmann::json version;
    bool due = false;  // changed since its last check
    Clock::time_point checkAt;
    CheckedDocument checked;
  };

  void Handle(const std::string& body);
  void Dispatch(const nlohmann::json& message);
  nlohmann::json Answer(const std::string& method,
                        const nlohmann::json& params);
  void Notice(const std::string& method, const nlohmann::json& params);
  void Send(const nlohmann::json& message);
  void Reply(const nlohmann::json& id, const nlohmann::json& result);
  void ReplyError(const nlohmann::json& id, int code,
                  const std::string& message);

  nlohmann::json Initialize(const nlohmann::json& params);
  void Change(Document& document, const nlohmann::json& changes);
  // The document of params.textDocument.uri, checked if it is due.
  Document* Checked(const nlohmann::json& params);
  Document* Find(const nlohmann::json& params);
  void Check(const std::string& uri, Document& document);
  void CheckDue();
  void Publish(const std::string& uri, const Document& document);
  nlohmann::json CodeActions(const std::string& uri, const Document& document,
                             const nlohmann::json& params);
  nlohmann::json Symbols(const Document& document);
  nlohmann::json Formatting(const Document& document);
  std::size_t OffsetOf(const Document& document, const nlohmann::json& where);

  Session& session_;
  const ServerSchema& schema_;
  ClientChannel& channel_;
  std::ostream& log_;
  std::chrono::milliseconds debounce_;
  FrameReader frames_;
  std::map<std::string, Document> documents_;
  PositionUnits units_ = PositionUnits::kUtf16;
  bool initialized_ = false;
  bool shutDown_ = false;
  bool exited_ = false;
  bool gone_ = false;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_LSP_LANGUAGE_SERVER_H
