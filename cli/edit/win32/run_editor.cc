/*
 * Picks the editor command and runs it through the command interpreter as one wide-character line.
 */
#include "edit/run_editor.h"

#include <io.h>
#include <stdlib.h>

#include <windows.h>

namespace pdfcli {
namespace {

std::wstring Wide(const std::string& text) {
  const int units =
      MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  // The count includes the closing null, so 1 means empty text and 0 a failed conversion; both
  // give an empty string.
  if (units <= 1) return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), units);
  wide.pop_back();
  return wide;
}

}  // namespace

std::string EditorCommand() {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const char* value = getenv(name);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "notepad";
}

int RunEditor(const std::string& editor, const std::string& path) {
  // cmd /c takes the whole line; the outer quotes keep the inner ones.
  const std::wstring line =
      L"\"" + Wide(editor) + L" \"" + Wide(path) + L"\"\"";
  // With notepad and C:\a b.txt the line is "notepad "C:\a b.txt"", and the interpreter drops the
  // outer pair.
  return _wsystem(line.c_str());
}

bool OnTerminal() { return _isatty(0) != 0 && _isatty(1) != 0; }

}  // namespace pdfcli
