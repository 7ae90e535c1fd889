#include "edit/edited_text.h"

#include "joboptions/value_lexer.h"

namespace pdfcli {
namespace {

constexpr std::string_view kOperator = "setkalderparams";

// The strict reader's message, with the line of the byte it names added:
// "... (at byte 120)" becomes "... (at byte 120, line 7)".
std::string WithLine(std::string message, std::string_view text) {
  const std::string mark = "(at byte ";
  const std::size_t at = message.rfind(mark);
  if (at == std::string::npos) return message;
  const std::size_t end = message.find(')', at);
  if (end == std::string::npos) return message;
  const std::size_t byte = std::stoul(message.substr(at + mark.size()));
  std::size_t line = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') ++line;
  }
  message.insert(end, ", line " + std::to_string(line));
  return message;
}

}  // namespace

std::string WithoutByteOrderMark(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

std::string DroppedEntriesProblem(const HostApi& host, std::string_view text) {
  // The operator may also stand inside a string value; the dictionary ends
  // before the first occurrence that leaves a whole dictionary before it.
  std::string first;
  for (std::size_t at = text.find(kOperator); at != std::string_view::npos;
       at = text.find(kOperator, at + 1)) {
    try {
      ReadValue(host, text.substr(0, at));
      return {};
    } catch (const ValueSyntaxError& error) {
      if (first.empty()) first = WithLine(error.what(), text);
    }
  }
  if (first.empty()) return {};
  return "the settings dictionary is not one the reader takes whole (" + first +
         "); the reader would drop or misread entries";
}

}  // namespace pdfcli
