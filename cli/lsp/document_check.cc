/*
 * Turns a settings text into diagnostics with byte ranges, optional fixes and a formatted layout.
 * CheckDocument scans the text first and stops at a scan failure; otherwise it outlines the same
 * text, loads it through the session and hands both to AddFailures. Validation failures are named
 * by key path, so PlaceFailure looks each path up in the outline to find its bytes, and MeantWord
 * takes the suggested word from the message. The offsets hold only for the exact text passed in.
 */
#include "lsp/document_check.h"

#include "component/host_stream.h"
#include "joboptions/joboptions_scan.h"
#include "joboptions/joboptions_syntax.h"
#include "lsp/settings_outline.h"
#include "settings/settings_check.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

// The end of the word that starts at offset (at least one byte when there
// is one).
std::size_t WordEnd(const std::string& text, std::size_t offset) {
  std::size_t end = offset;
  // The first byte is taken even when it is a delimiter, so a word that opens with one is not cut
  // to nothing.
  while (end < text.size() && !IsJoboptionsSpace(text[end]) &&
         (end == offset || !IsNameDelimiter(text[end]))) {
    ++end;
  }
  // A space at offset still gives a one-byte range; at the end of the text the range is empty.
  return std::max(end, std::min(offset + 1, text.size()));
}

// X of a message that ends "did you mean X?".
std::optional<std::string> MeantWord(const std::string& message) {
  static constexpr std::string_view kMeant = "did you mean ";
  const std::size_t at = message.rfind(kMeant);
  if (at == std::string::npos || message.empty() || message.back() != '?') {
    return std::nullopt;
  }
  std::string word = message.substr(at + kMeant.size());
  word.pop_back();
  // A suggestion of several words is not one token that could be written into the text, so it
  // gives no fix.
  if (word.empty() || word.find(' ') != std::string::npos) return std::nullopt;
  return word;
}

// The range of the failing key (or element) at path, or of the nearest
// value above it that the text has.
void PlaceFailure(const SettingsOutline& outline, std::vector<KeyStep> path,
                  DocumentDiagnostic& diagnostic, bool& onKey) {
  onKey = false;
  // Drops the last step until the outline knows the path: for element 2 of a key whose array is
  // shorter, the range becomes that key. An element found leaves onKey false, because its range is
  // a value and not a key.
  while (!path.empty()) {
    if (!path.back().IsIndex()) {
      if (const OutlineEntry* entry = outline.EntryAt(path)) {
        diagnostic.start = entry->keyStart;
        diagnostic.end = entry->keyEnd;
        onKey = true;
        return;
      }
    } else if (const OutlineValue* value = outline.ValueAt(path)) {
      diagnostic.start = value->start;
      diagnostic.end = value->end;
      return;
    }
    path.pop_back();
  }
  // With no step left, mark the two bytes that open the settings dictionary. Without a dictionary
  // the range stays 0 to 0.
  if (const OutlineValue* settings = outline.Settings()) {
    diagnostic.start = settings->start;
    diagnostic.end = settings->start + 2;
  }
}

void AddFailures(Session& session, const ServerSchema& schema,
                 const SettingsOutline& outline, KOBContainer settings,
                 CheckedDocument& checked) {
  const ValidationResult result =
      CheckSettings(session, settings, &schema.keys, schema.text);
  // failures and shown are matched by index; a failure past the end of shown falls back to its own
  // key and message.
  for (std::size_t i = 0; i < result.failures.size(); ++i) {
    DocumentDiagnostic diagnostic;
    const bool shown = i < result.shown.size();
    const std::string key =
        shown ? result.shown[i].fileKey : result.failures[i].key;
    const std::string message =
        shown ? result.shown[i].message : result.failures[i].message;
    diagnostic.message = WithReplacements(key) + ": " + message;
    bool onKey = false;
    try {
      PlaceFailure(outline, ParseKeyPath(key), diagnostic, onKey);
    } catch (const KeyPathError&) {
      // A key that does not parse as a path still gets its diagnostic, placed by the empty path at
      // the start of the settings.
      PlaceFailure(outline, {}, diagnostic, onKey);
    }
    if (const std::optional<std::string> meant = MeantWord(message)) {
      // The form of the word decides what the fix replaces: a name with its slash, true or false
      // is a value, and a bare word is a key. MeantWord never returns an empty word, so front() is
      // valid.
      const bool isValue =
          meant->front() == '/' || *meant == "true" || *meant == "false";
      if (isValue && onKey) {
        // The fix replaces the value of the key.
        const OutlineEntry* entry = outline.EntryAt(ParseKeyPath(key));
        if (entry != nullptr && entry->value &&
            entry->value->kind == OutlineValue::kScalar) {
          // The diagnostic marks the key, but this edit covers the value's bytes, so the two
          // ranges differ.
          diagnostic.fix = TextFix{"Write " + *meant, *meant,
                                   entry->value->start, entry->value->end};
        }
      } else if (!isValue && onKey) {
        diagnostic.fix = TextFix{"Write /" + *meant, "/" + *meant,
                                 diagnostic.start, diagnostic.end};
      }
    }
    checked.diagnostics.push_back(std::move(diagnostic));
  }
  for (std::size_t i = 0; i < result.unknownKeys.size(); ++i) {
    const std::string& key = result.unknownKeys[i];
    // suggestions runs parallel to unknownKeys; an empty or absent entry means there is no key to
    // propose.
    const std::string meant =
        i < result.suggestions.size() ? result.suggestions[i] : std::string();
    DocumentDiagnostic diagnostic;
    diagnostic.severity = Severity::kWarning;
    diagnostic.message = "the schema does not know the key " +
                         WithReplacements(key) + "; validation leaves it out";
    bool onKey = false;
    PlaceFailure(outline, {KeyStep{key}}, diagnostic, onKey);
    if (!meant.empty()) {
      diagnostic.message += "; did you mean " + WithReplacements(meant) + "?";
      if (onKey) {
        diagnostic.fix = TextFix{"Write /" + meant, "/" + meant,
                                 diagnostic.start, diagnostic.end};
      }
    }
    checked.diagnostics.push_back(std::move(diagnostic));
  }
}

}  // namespace

CheckedDocument CheckDocument(Session& session, const ServerSchema& schema,
                              const std::string& text) {
  CheckedDocument checked;
  const ScanResult scan = ScanJoboptions(text);
  for (const ScanNote& note : scan.notes) {
    checked.diagnostics.push_back({note.offset, WordEnd(text, note.offset),
                                   Severity::kWarning, note.message,
                                   std::nullopt});
  }
  // Nothing past a scan failure is tried: the notes so far and this error are returned, and
  // formatted stays empty.
  if (scan.failure) {
    checked.diagnostics.push_back(
        {scan.failure->offset, WordEnd(text, scan.failure->offset),
         Severity::kError, scan.failure->message, std::nullopt});
    return checked;
  }
  const SettingsOutline outline(text);
  try {
    const ContainerRef stream = NewStreamHolding(session.host(), text);
    const ContainerRef settings =
        session.settings().NewFromStream(stream.get(), schema.text.c_str());
    AddFailures(session, schema, outline, settings.get(), checked);
    // The layout is written from what the reader kept, so formatting a text with lost entries
    // would delete them from the user's document.
    if (!LosesEntries(scan)) {
      const ContainerRef written =
          session.settings().GetJobOptionsData(settings.get());
      checked.formatted = ReadStream(session.host(), written.get());
    }
  } catch (const ProcedureFailure& failure) {
    checked.diagnostics.push_back(
        {0, WordEnd(text, 0), Severity::kError,
         "the component cannot read the text (" +
             (failure.reports().empty() ? std::string(failure.what())
                                        : failure.reports().back()) +
             "); a settings file holds << /Key value ... >> followed by "
             "setkalderparams",
         std::nullopt});
    checked.formatted.reset();
  } catch (const std::bad_alloc&) {
    // This handler must stand before the one for std::exception, its base class, or running out of
    // memory would be reported as a diagnostic.
    throw;
  } catch (const std::exception& error) {
    checked.diagnostics.push_back(
        {0, WordEnd(text, 0), Severity::kError,
         std::string("cannot check the text: ") + error.what(), std::nullopt});
    checked.formatted.reset();
  }
  return checked;
}

}  // namespace pdfcli
