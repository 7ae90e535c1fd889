// pdfsettings on Windows: reads, checks, changes and writes PDF conversion
// settings files through the settings component, loaded at run time as a
// host PDF library loads it.
//
// The arguments come from the wide command line (wmain) and go on as UTF-8,
// so that paths outside the ANSI code page arrive whole. Standard input and
// output are binary: text mode would turn the writer's CR LF into CR CR LF
// and stop reading at a 0x1A byte. Output to a console goes as UTF-16
// (win32/console_buffer.h), which it shows whatever its code page.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <windows.h>

#include "program/program.h"
#include "program/win32/console_buffer.h"

namespace {

// The argument in UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8(const wchar_t* argument) {
  int bytes = WideCharToMultiByte(CP_UTF8, 0, argument, -1, nullptr, 0, nullptr,
                                  nullptr);
  if (bytes <= 1) return {};
  std::string text(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, argument, -1, text.data(), bytes, nullptr,
                      nullptr);
  text.pop_back();
  return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const pdfcli::ConsoleStream out(STD_OUTPUT_HANDLE, std::cout);
  const pdfcli::ConsoleStream err(STD_ERROR_HANDLE, std::cerr);
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(Utf8(argv[i]));
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return pdfcli::RunProgram(argc, pointers.data());
}
