#include "program/argument_order.h"

namespace pdfcli {
namespace {

bool IsProgramFlag(std::string_view word) {
  return word == "-h" || word == "--help" || word == "--version" ||
         word.starts_with("--component=");
}

}  // namespace

std::vector<std::string> CommandFirst(
    const std::vector<std::string>& args,
    const std::function<bool(std::string_view)>& isCommand) {
  std::vector<std::string> front;  // the program's own options
  std::vector<std::string> moved;  // the command's, given before it
  bool endOfOptions = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (!endOfOptions && word == "--") {
      endOfOptions = true;
      continue;
    }
    if (!endOfOptions && word == "--component" && i + 1 < args.size()) {
      front.push_back(word);
      front.push_back(args[++i]);
      continue;
    }
    if (!endOfOptions && IsProgramFlag(word)) {
      front.push_back(word);
      continue;
    }
    if (!isCommand(word)) {
      // After "--" the command comes first; before it, an option or its
      // value (or a word the parser will refuse).
      if (endOfOptions) return args;
      moved.push_back(word);
      continue;
    }
    if (moved.empty() && !endOfOptions) return args;
    std::vector<std::string> ordered = front;
    ordered.push_back(word);
    ordered.insert(ordered.end(), moved.begin(), moved.end());
    if (endOfOptions) ordered.push_back("--");
    ordered.insert(ordered.end(), args.begin() + i + 1, args.end());
    return ordered;
  }
  return args;
}

}  // namespace pdfcli
