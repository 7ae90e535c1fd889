/*
 * Serves an editor over JSON-RPC from one loop: Run reads bytes, cuts them into message bodies and
 * passes each through Handle to Dispatch, which sends requests to Answer and notifications to
 * Notice. Opening or changing a document updates its stored text and sets a deadline. The check
 * runs later, from CheckDue once the deadline has passed, or from Checked when a code action or
 * formatting needs current results; Check stores and publishes them. Byte offsets become client
 * positions through units_, which Initialize settles before any document is accepted. The flags
 * exited_ and gone_ end the loop.
 */
#include "lsp/language_server.h"

#include "lsp/cursor_help.h"
#include "lsp/settings_outline.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

using nlohmann::json;

// JSON-RPC's and the protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestFailed = -32803;

// The protocol's SymbolKind values used here.
constexpr int kPropertySymbol = 7;
constexpr int kArraySymbol = 18;
constexpr int kObjectSymbol = 19;

// A request's answer that is an error, thrown from Answer.
struct RequestError {
  // Not derived from std::exception, so Dispatch needs a handler of its own for it, which keeps
  // the code chosen here.
  int code;
  std::string message;
};

// Returns a reference into object, or to a shared null when object is no object or lacks the name.
// Calls can therefore be chained through absent levels, but the result must not outlive object.
const json& Member(const json& object, const char* name) {
  static const json null;
  if (!object.is_object()) return null;
  const auto found = object.find(name);
  return found == object.end() ? null : *found;
}

// Throws instead of returning an empty string, so no document is ever stored or looked up under a
// missing URI.
std::string UriOf(const json& params) {
  const json& uri = Member(Member(params, "textDocument"), "uri");
  if (!uri.is_string()) {
    throw RequestError{kInvalidParams, "textDocument.uri is missing"};
  }
  return uri.get<std::string>();
}

}  // namespace

LanguageServer::LanguageServer(Session& session, const ServerSchema& schema,
                               ClientChannel& channel, std::ostream& log,
                               std::chrono::milliseconds debounce)
    : session_(session),
      schema_(schema),
      channel_(channel),
      log_(log),
      debounce_(debounce) {}

int LanguageServer::Run() {
  std::string input;
  while (!exited_ && !gone_) {
    // Stays -1 when no document is due. Otherwise it becomes the shortest wait: with checks due in
    // 300 ms and 120 ms, the read gets 120.
    int timeout = -1;
    for (const auto& [uri, document] : documents_) {
      if (!document.due) continue;
      // Rounded up so that the deadline has passed when the wait is over: 0.4 ms left gives 1.
      // Rounding down would give 0 and spin through the loop until the time came.
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
                            document.checkAt - Clock::now())
                            .count();
      const int ms = wait < 0 ? 0 : static_cast<int>(wait);
      timeout = timeout < 0 ? ms : std::min(timeout, ms);
    }
    input.clear();
    const ReadOutcome outcome = channel_.Read(input, timeout);
    if (outcome == ReadOutcome::kEnded) break;
    if (outcome == ReadOutcome::kData) {
      frames_.Add(input);
      // One read may hold several messages or only part of one. All whole ones are handled before
      // any check, so a burst of changes leads to one check of the final text.
      while (!exited_ && !gone_) {
        const std::optional<std::string> body = frames_.Next();
        if (!body) break;
        Handle(*body);
      }
    }
    if (!exited_) CheckDue();
  }
  // Status 1 is for an exit notice without a shutdown request before it. Input that ends or a
  // client that is gone gives 0.
  return exited_ && !shutDown_ ? 1 : 0;
}

void LanguageServer::Handle(const std::string& body) {
  json message;
  try {
    message = json::parse(body);
  } catch (const json::exception& error) {
    // The id cannot be known from a body that does not parse, so the answer carries a null id, as
    // JSON-RPC asks.
    ReplyError(nullptr, kParseError,
               std::string("the message is not JSON: ") + error.what());
    return;
  }
  if (!message.is_object() || !Member(message, "method").is_string()) {
    // A response to a request of ours (we send none) or junk.
    if (!message.contains("result") && !message.contains("error")) {
      ReplyError(Member(message, "id"), kInvalidRequest,
                 "a message needs a method");
    }
    return;
  }
  // From here on message is an object with a string method, which Dispatch relies on when it
  // indexes without a test.
  Dispatch(message);
}

void LanguageServer::Dispatch(const json& message) {
  const std::string method = message["method"].get<std::string>();
  const json& params = Member(message, "params");
  // The presence of an id, not its value, makes a request. An id of null or 1.5 is thus a
  // malformed request and is refused below, not taken for a notification.
  const bool isRequest = message.contains("id");
  const json id = isRequest ? message["id"] : json();
  if (isRequest && !id.is_string() && !id.is_number_integer()) {
    ReplyError(nullptr, kInvalidRequest, "a request id is a number or string");
    return;
  }
  try {
    if (!isRequest) {
      Notice(method, params);
      return;
    }
    if (!initialized_ && method != "initialize") {
      throw RequestError{kServerNotInitialized,
                         "the server is not initialised yet"};
    }
    if (shutDown_) {
      throw RequestError{kInvalidRequest, "the server is shut down"};
    }
    // Answer finishes before anything is sent, so a request whose answer throws gets the error
    // reply alone and never two replies.
    Reply(id, Answer(method, params));
  } catch (const RequestError& error) {
    if (isRequest) ReplyError(id, error.code, error.message);
  } catch (const std::exception& error) {
    // Reached, among others, when get() meets a JSON value of the wrong type, such as a position
    // without a line. A notification has no reply, so the log is the only trace of it.
    log_ << "pdfsettings lsp: " << method << ": " << error.what() << "\n";
    if (isRequest) {
      ReplyError(id, kInvalidParams, method + ": " + error.what());
    }
  }
}

json LanguageServer::Answer(const std::string& method, const json& params) {
  if (method == "initialize") {
    if (initialized_) {
      throw RequestError{kInvalidRequest, "initialize was sent already"};
    }
    return Initialize(params);
  }
  if (method == "shutdown") {
    // Dispatch tests this flag before it calls Answer, so this request still gets its null result
    // and later ones are refused.
    shutDown_ = true;
    return nullptr;
  }
  if (method == "textDocument/completion" || method == "textDocument/hover") {
    Document* document = Find(params);
    if (document == nullptr) return nullptr;
    // Completion and hover work from the current text and need no check, so a pending one stays
    // pending.
    const TextPositions positions(document->text, units_);
    const std::size_t offset = OffsetOf(*document, params);
    return method == "textDocument/hover"
               ? Hover(session_.host(), schema_, document->text, positions,
                       offset)
               : Completion(session_.host(), schema_, document->text, positions,
                            offset);
  }
  if (method == "textDocument/codeAction") {
    // Fixes hold byte offsets into the text that was checked, so a pending check must run before
    // they are used.
    Document* document = Checked(params);
    return document == nullptr ? json::array()
                               : CodeActions(UriOf(params), *document, params);
  }
  if (method == "textDocument/formatting") {
    Document* document = Checked(params);
    return document == nullptr ? json(nullptr) : Formatting(*document);
  }
  if (method == "textDocument/documentSymbol") {
    Document* document = Find(params);
    return document == nullptr ? json::array() : Symbols(*document);
  }
  throw RequestError{kMethodNotFound, "no method " + method};
}

void LanguageServer::Notice(const std::string& method, const json& params) {
  // Comes before the test of the server's state, so that exit works even before initialize and
  // after shutdown.
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (!initialized_ || shutDown_) return;
  if (method == "textDocument/didOpen") {
    const json& item = Member(params, "textDocument");
    const json& text = Member(item, "text");
    if (!text.is_string()) {
      throw RequestError{kInvalidParams, "didOpen without a text"};
    }
    // Opening a URI that is already stored replaces its text. The text is tested first, so a
    // faulty notice leaves no empty document behind.
    Document& document = documents_[UriOf(params)];
    document.text = text.get<std::string>();
    document.version = Member(item, "version");
    document.due = true;
    document.checkAt = Clock::now() + debounce_;
  } else if (method == "textDocument/didChange") {
    Document* document = Find(params);
    if (document == nullptr) return;
    Change(*document, Member(params, "contentChanges"));
    document->version = Member(Member(params, "textDocument"), "version");
    document->due = true;
    // Each change moves the deadline on: with a debounce of 300 ms, changes at 0 and 100 ms give
    // one check at 400 ms.
    document->checkAt = Clock::now() + debounce_;
  } else if (method == "textDocument/didClose") {
    const std::string uri = UriOf(params);
    if (documents_.erase(uri) != 0) {
      // The client keeps diagnostics until they are replaced, so an empty list is sent to clear
      // those of the closed document.
      Send({{"jsonrpc", "2.0"},
            {"method", "textDocument/publishDiagnostics"},
            {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
    }
  }
}

json LanguageServer::Initialize(const json& params) {
  initialized_ = true;
  const json& encodings = Member(
      Member(Member(params, "capabilities"), "general"), "positionEncodings");
  // UTF-16 is the protocol's default and holds unless the client lists utf-8, wherever in the list
  // it stands. The choice is reported back in positionEncoding, and both sides must count alike.
  units_ = PositionUnits::kUtf16;
  if (encodings.is_array()) {
    for (const json& encoding : encodings) {
      if (encoding == "utf-8") units_ = PositionUnits::kUtf8;
    }
  }
  return {{"capabilities",
           {{"positionEncoding",
             units_ == PositionUnits::kUtf8 ? "utf-8" : "utf-16"},
            {"textDocumentSync", {{"openClose", true}, {"change", 1}}},
            {"completionProvider", {{"triggerCharacters", {"/"}}}},
            {"hoverProvider", true},
            {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
            {"documentFormattingProvider", true},
            {"documentSymbolProvider", true}}},
          {"serverInfo", {{"name", "pdfsettings"}}}};
}

void LanguageServer::Change(Document& document, const json& changes) {
  if (!changes.is_array()) {
    throw RequestError{kInvalidParams, "didChange without contentChanges"};
  }
  for (const json& change : changes) {
    const json& text = Member(change, "text");
    if (!text.is_string()) {
      throw RequestError{kInvalidParams, "a change without a text"};
    }
    const json& range = Member(change, "range");
    if (range.is_null()) {
      document.text = text.get<std::string>();
      continue;
    }
    // Rebuilt for each change because a range refers to the text as the changes before it left it.
    // After "ab" has its first character replaced by "xyz", the b is at character 3, not 1.
    const TextPositions positions(document.text, units_);
    const auto at = [&](const json& position) {
      return positions.OffsetOf(
          {Member(position, "line").get<std::size_t>(),
           Member(position, "character").get<std::size_t>()});
    };
    std::size_t start = at(Member(range, "start"));
    std::size_t end = at(Member(range, "end"));
    // The offsets are unsigned, so a reversed range would make end - start wrap to a huge count
    // and erase the rest of the text.
    if (end < start) std::swap(start, end);
    document.text.replace(start, end - start, text.get<std::string>());
  }
}

LanguageServer::Document* LanguageServer::Find(const json& params) {
  const auto found = documents_.find(UriOf(params));
  return found == documents_.end() ? nullptr : &found->second;
}

LanguageServer::Document* LanguageServer::Checked(const json& params) {
  Document* document = Find(params);
  // Brings the results up to date without waiting for the deadline. Check also publishes, so the
  // client sees the diagnostics that the answer is based on.
  if (document != nullptr && document->due) Check(UriOf(params), *document);
  return document;
}

std::size_t LanguageServer::OffsetOf(const Document& document,
                                     const json& params) {
  const json& position = Member(params, "position");
  const TextPositions positions(document.text, units_);
  return positions.OffsetOf({Member(position, "line").get<std::size_t>(),
                             Member(position, "character").get<std::size_t>()});
}

void LanguageServer::Check(const std::string& uri, Document& document) {
  // Cleared so that Run stops counting this document's deadline and CheckDue does not check the
  // same text again.
  document.due = false;
  document.checked = CheckDocument(session_, schema_, document.text);
  Publish(uri, document);
}

void LanguageServer::CheckDue() {
  // The time is taken once, so all documents are measured against the same moment however long a
  // check takes.
  const Clock::time_point now = Clock::now();
  for (auto& [uri, document] : documents_) {
    if (document.due && document.checkAt <= now) Check(uri, document);
  }
}

namespace {

// Shared by Publish and CodeActions, so the diagnostic attached to an action has the same form as
// the published one. The values of Severity are sent as they are and must stay the protocol's
// numbers.
json DiagnosticJson(const TextPositions& positions,
                    const DocumentDiagnostic& diagnostic) {
  return {{"range", RangeJson(positions, diagnostic.start, diagnostic.end)},
          {"severity", static_cast<int>(diagnostic.severity)},
          {"source", "pdfsettings"},
          {"message", WithReplacements(diagnostic.message)}};
}

}  // namespace

void LanguageServer::Publish(const std::string& uri, const Document& document) {
  const TextPositions positions(document.text, units_);
  json diagnostics = json::array();
  for (const DocumentDiagnostic& diagnostic : document.checked.diagnostics) {
    diagnostics.push_back(DiagnosticJson(positions, diagnostic));
  }
  json params = {{"uri", uri}, {"diagnostics", diagnostics}};
  // The version is kept as the client sent it and is left out unless it is an integer. It lets the
  // client tell which text the ranges belong to.
  if (document.version.is_number_integer()) {
    params["version"] = document.version;
  }
  Send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params", params}});
}

json LanguageServer::CodeActions(const std::string& uri,
                                 const Document& document, const json& params) {
  const TextPositions positions(document.text, units_);
  const json& range = Member(params, "range");
  const std::size_t start = positions.OffsetOf(
      {Member(Member(range, "start"), "line").get<std::size_t>(),
       Member(Member(range, "start"), "character").get<std::size_t>()});
  const std::size_t end = positions.OffsetOf(
      {Member(Member(range, "end"), "line").get<std::size_t>(),
       Member(Member(range, "end"), "character").get<std::size_t>()});
  json actions = json::array();
  for (const DocumentDiagnostic& diagnostic : document.checked.diagnostics) {
    // Both ends count as touching: for a diagnostic at 10 to 15, a cursor at 15 gets the fix and
    // one at 16 does not. The test uses the diagnostic's range, while the edit may lie elsewhere,
    // on the key's value.
    if (!diagnostic.fix || diagnostic.end < start || diagnostic.start > end) {
      continue;
    }
    const json edit = {
        {"range",
         RangeJson(positions, diagnostic.fix->start, diagnostic.fix->end)},
        {"newText", WithReplacements(diagnostic.fix->replacement)}};
    actions.push_back({{"title", WithReplacements(diagnostic.fix->title)},
                       {"kind", "quickfix"},
                       {"isPreferred", true},
                       {"diagnostics", {DiagnosticJson(positions, diagnostic)}},
                       {"edit", {{"changes", {{uri, {edit}}}}}}});
  }
  return actions;
}

json LanguageServer::Formatting(const Document& document) {
  // An error rather than an empty list, because an empty list would tell the user that the text is
  // already in its final layout.
  if (!document.checked.formatted) {
    throw RequestError{kRequestFailed,
                       "the text does not read whole; mend the errors the "
                       "diagnostics show, then format"};
  }
  if (*document.checked.formatted == document.text) return json::array();
  const TextPositions positions(document.text, units_);
  // A single edit replaces the whole text, from byte 0 to its size.
  return json::array(
      {{{"range", RangeJson(positions, 0, document.text.size())},
        {"newText", WithReplacements(*document.checked.formatted)}}});
}

json LanguageServer::Symbols(const Document& document) {
  // Outlined afresh from the current text, so symbols do not depend on a check having run.
  const SettingsOutline outline(document.text);
  const TextPositions positions(document.text, units_);
  json symbols = json::array();
  if (outline.Settings() == nullptr) return symbols;
  for (const OutlineEntry& entry : outline.Settings()->entries) {
    // A key whose value is absent is listed as a property, and its range ends with the key.
    const OutlineValue::Kind kind =
        entry.value ? entry.value->kind : OutlineValue::kScalar;
    json symbol = {
        {"name", WithReplacements(entry.key.empty() ? "/" : entry.key)},
        {"kind", kind == OutlineValue::kDictionary ? kObjectSymbol
                 : kind == OutlineValue::kArray    ? kArraySymbol
                                                   : kPropertySymbol},
        {"range", RangeJson(positions, entry.keyStart,
                            entry.value ? entry.value->end : entry.keyEnd)},
        {"selectionRange", RangeJson(positions, entry.keyStart, entry.keyEnd)}};
    if (const Words* words = schema_.words->Of("PDFSettings", entry.key)) {
      symbol["detail"] = words->label;
    }
    symbols.push_back(std::move(symbol));
  }
  return symbols;
}

void LanguageServer::Send(const json& message) {
  // After one failed write nothing more is written, and Run leaves its loop at the next test of
  // gone_.
  if (gone_) return;
  const std::string body =
      message.dump(-1, ' ', false, json::error_handler_t::replace);
  if (!channel_.Write(Frame(body))) gone_ = true;
}

void LanguageServer::Reply(const json& id, const json& result) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

void LanguageServer::ReplyError(const json& id, int code,
                                const std::string& message) {
  Send({{"jsonrpc", "2.0"},
        {"id", id},
        {"error", {{"code", code}, {"message", WithReplacements(message)}}}});
}

}  // namespace pdfcli
