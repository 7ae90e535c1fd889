// Help at the cursor, from the schema and the key words: completion (the
// keys of the dictionary the cursor is in, those the text has not set yet,
// or after a key its allowed names, true and false, a << >> or [ ]
// skeleton, or its default) and hover (the key's label, description, unit,
// type with its range and allowed values, and default, as Markdown).
//
// Results are protocol JSON with byte ranges turned into the client's
// positions.
//
// Threads: the server's loop only. Nothing throws but HostFailure and
// std::bad_alloc.
#ifndef PDFSETTINGS_CLI_LSP_CURSOR_HELP_H
#define PDFSETTINGS_CLI_LSP_CURSOR_HELP_H

#include <nlohmann/json.hpp>
#include <string>

#include "component/host_api.h"
#include "lsp/server_schema.h"
#include "lsp/settings_outline.h"
#include "lsp/text_positions.h"

namespace pdfcli {

// {"start": {"line", "character"}, "end": {...}}
nlohmann::json RangeJson(const TextPositions& positions, std::size_t start,
                         std::size_t end);

// A CompletionList ({"isIncomplete": false, "items": [...]}).
nlohmann::json Completion(const HostApi& host, const ServerSchema& schema,
                          const std::string& text,
                          const TextPositions& positions, std::size_t offset);

// A Hover, or null when the cursor is on no key.
nlohmann::json Hover(const HostApi& host, const ServerSchema& schema,
                     const std::string& text, const TextPositions& positions,
                     std::size_t offset);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_LSP_CURSOR_HELP_H
