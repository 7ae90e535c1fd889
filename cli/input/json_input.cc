/*
 * Reads a JSON document from a file or standard input and hands its text to a parser. Both public
 * functions go through ReadText, which gets the text from TextOf and passes it to the given
 * reader. Errors in encoding and in content both arrive as JsonInputError and leave as one Failure
 * that names the document.
 */
#include "input/json_input.h"

#include <iostream>

#include "errors/command_error.h"
#include "files/path_access.h"
#include "files/size_limit.h"
#include "input/settings_source.h"
#include "json/json_encoding.h"

namespace pdfcli {
namespace {

// The document at path as UTF-8 text, within the input limit; what is not
// JSON's encoding throws JsonInputError.
std::string TextOf(const std::string& path, const std::string& what) {
  constexpr const char* kKind = "a JSON document";
  std::string bytes;
  if (path == kStandardInput) {
    bytes = ReadLimited(std::cin, what + " on standard input", kKind);
  } else if (!ReadLimitedFile(path, what + " " + Shown(path), kKind, &bytes)) {
    const PathLook look = LookAt(path);
    // The file is examined only after the read has failed, to explain it: a missing path gives the
    // system's words, a folder its own text, and anything else is opened once more for its error.
    const std::string reason = look.kind == PathKind::kNone ? look.problem
                               : look.kind == PathKind::kFolder
                                   ? "it is a folder, not a file"
                                   : OpenProblem(path, false);
    throw Failure("cannot read " + what + " " + Shown(path) + ": " +
                  (reason.empty() ? "the file could not be opened" : reason) +
                  ".\nCheck the path; give - to read it from standard input.");
  }
  return JsonUtf8Text(std::move(bytes));
}

// read's answer for the document's text; its refusal names the document.
template <typename Read>
auto ReadText(const std::string& path, const std::string& what,
              const Read& read) {
  try {
    // The text is a temporary that lives until read returns, so a reader's result must not point
    // into it.
    return read(TextOf(path, what));
  } catch (const JsonInputError& error) {
    throw Failure(what + " " + Shown(path) + " " + error.what() + ".");
  }
}

}  // namespace

JsonNode ReadJsonInput(const std::string& path, const std::string& what) {
  return ReadText(path, what,
                  [](const std::string& text) { return ReadJson(text); });
}

JsonSettings ReadJsonSettingsInput(const HostApi& host, const std::string& path,
                                   const std::string& what) {
  // The reader is called before ReadText returns, so capturing host by reference is enough.
  return ReadText(path, what, [&](const std::string& text) {
    return ReadJsonSettings(host, text);
  });
}

}  // namespace pdfcli
