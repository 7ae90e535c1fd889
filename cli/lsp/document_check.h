// One check of a document's text, as the language server reports it: what
// the program's scan finds (a text the reader cannot read, at its place;
// entries it drops or text it passes over), and, when the text reads, each
// validation failure at the range of its key or array element, with the
// program's words and, where the words end with "did you mean X?", the
// fix that writes X; keys the schema does not know, with the key meant.
//
// The check goes through the component as the other commands do: the text
// is handed to NewFromStream in a memory stream and validated with
// CheckSettings (settings/settings_check.h). The writer's layout of the
// text (GetJobOptionsData) is kept for formatting, only when the text reads
// and the reader keeps every entry of it.
//
// Ownership: nothing is kept from the host; the schema is borrowed.
// Failure: never throws but std::bad_alloc: what the component refuses
// becomes a diagnostic.
// Threads: the server's loop only (the host is single-threaded).
#ifndef PDFSETTINGS_CLI_LSP_DOCUMENT_CHECK_H
#define PDFSETTINGS_CLI_LSP_DOCUMENT_CHECK_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "component/session.h"
#include "lsp/server_schema.h"

namespace pdfcli {

enum class Severity { kError = 1, kWarning = 2, kInformation = 3 };

struct TextFix {
  std::string title;  // "Write /Bicubic"
  std::string replacement;
  std::size_t start = 0;  // the bytes it replaces
  std::size_t end = 0;
};

struct DocumentDiagnostic {
  std::size_t start = 0;  // byte offsets into the text
  std::size_t end = 0;
  Severity severity = Severity::kError;
  std::string message;
  std::optional<TextFix> fix;
};

struct CheckedDocument {
  std::vector<DocumentDiagnostic> diagnostics;
  // The writer's layout; none when the text does not read or would lose
  // entries.
  std::optional<std::string> formatted;
};

CheckedDocument CheckDocument(Session& session, const ServerSchema& schema,
                              const std::string& text);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_LSP_DOCUMENT_CHECK_H
