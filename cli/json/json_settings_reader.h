// Settings read from a JSON text (show --json's form) as the text is
// parsed, for import: each value becomes a settings value as soon as it is
// complete, so that no tree of the whole document is held: only the
// settings being built and, for each open object, its member names and
// keys (for finding one given twice) and what its first few members were
// (the members of a typed value, json_values.h).
//
// What is refused is what SettingsOfJson(ReadJson(text)) refuses, and the
// refusal is the one it gives: the reader's refusals (json_document.h)
// while the text is read, before any value's; a value's refusal is the
// first in the document's order, an object's own (a typed value's members,
// the top-level KalderData, a document that is no settings object) before
// those of its members, a member's key before its value.
//
// Ownership: the settings are a ContainerRef with one reference.
// Failure: JsonInputError from ReadJsonSettings; a value's refusal is kept
// in the answer (so that a caller may report other failures first) and
// thrown by Take as JsonValueError; HostFailure when the host refuses.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_JSON_JSON_SETTINGS_READER_H
#define PDFSETTINGS_CLI_JSON_JSON_SETTINGS_READER_H

#include <optional>
#include <string_view>

#include "component/host_api.h"
#include "component/host_refs.h"
#include "json/json_values.h"

namespace pdfcli {

struct JsonSettings {
  ContainerRef settings;  // null when refused
  std::optional<JsonValueError> refusal;

  // The settings; throws the refusal.
  ContainerRef Take();
};

JsonSettings ReadJsonSettings(const HostApi& host, std::string_view text);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JSON_JSON_SETTINGS_READER_H
