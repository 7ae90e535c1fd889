// RunProgram on Windows: CreateProcessW with a command line quoted as the
// C runtime's wmain splits it, an explicit UTF-16 environment block, and
// pipes for the three streams, each drained (or fed) by a thread of its
// own so that neither side waits on a full pipe.
#if defined(_WIN32)

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "run_program.h"

namespace pdfcli_test {
namespace {

// The first call measures, the second fills. The length is passed explicitly, so no terminator is
// counted; an empty string returns early because MultiByteToWideChar rejects a length of 0.
std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int units = MultiByteToWideChar(
      CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                      wide.data(), units);
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(),
                                        static_cast<int>(wide.size()), nullptr,
                                        0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                      text.data(), bytes, nullptr, nullptr);
  return text;
}

std::string LastError(const char* call) {
  // Taken first, since later calls may replace the thread's last error.
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the message and stores its address in text, hence
  // the cast; LocalFree gives it back. If no message is found, text stays null and the code alone
  // is reported.
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0,
                 nullptr);
  std::string message = std::string(call) + " failed with " +
                        std::to_string(code) +
                        (text != nullptr ? ": " + Narrow(text) : "");
  LocalFree(text);
  return message;
}

// One argument as the C runtime reads it back: unquoted when it has no
// blank and no quote; otherwise in quotes, where backslashes are literal
// except before a quote (2n+1 of them then stand for n and a quote) and
// before the closing quote (doubled).
void AppendQuoted(const std::wstring& arg, std::wstring* line) {
  // An empty argument must go on to the quotes, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    *line += arg;
    return;
  }
  *line += L'"';
  for (std::size_t i = 0;; ++i) {
    std::size_t backslashes = 0;
    while (i < arg.size() && arg[i] == L'\\') {
      ++backslashes;
      ++i;
    }
    if (i == arg.size()) {
      line->append(backslashes * 2, L'\\');
      break;
    }
    if (arg[i] == L'"') {
      line->append(backslashes * 2 + 1, L'\\');
    } else {
      line->append(backslashes, L'\\');
    }
    *line += arg[i];
  }
  *line += L'"';
}

// Two names differing in case are one key, so a setting for PATH replaces the value of an
// inherited Path, which keeps its spelling.
struct CaseInsensitive {
  bool operator()(const std::wstring& a, const std::wstring& b) const {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
          return std::towupper(x) < std::towupper(y);
        });
  }
};

// This process's environment with the setting's changes, as a block of
// NAME=VALUE strings sorted by name, ended by an empty string.
std::wstring EnvironmentBlock(const ProgramSetting& setting) {
  std::map<std::wstring, std::wstring, CaseInsensitive> variables;
  wchar_t* current = GetEnvironmentStringsW();
  for (const wchar_t* entry = current; *entry != L'\0';
       entry += wcslen(entry) + 1) {
    const std::wstring text = entry;
    // Names of the drives' folders ("=C:") begin with '='.
    const std::size_t equals = text.find(L'=', 1);
    if (equals == std::wstring::npos) continue;
    // The search began at 1, so =C:=C:\work gives the name =C: and the value C:\work.
    variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  FreeEnvironmentStringsW(current);
  for (const auto& [name, value] : setting.environment) {
    if (value) {
      variables[Wide(name)] = Wide(*value);
    } else {
      variables.erase(Wide(name));
    }
  }
  std::wstring block;
  for (const auto& [name, value] : variables) {
    block += name + L"=" + value;
    block += L'\0';
  }
  // A=1 and B=2 give A=1, NUL, B=2, NUL, NUL: the last one is the empty string that ends the
  // block.
  block += L'\0';
  return block;
}

// A handle closed when this goes.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }

  HANDLE get() const { return handle_; }
  // Lets a call such as CreatePipe store a handle here; what was held before is closed first, so
  // it does not leak.
  HANDLE* put() {
    Close();
    return &handle_;
  }
  // Both values are tested: CreateFileW fails with INVALID_HANDLE_VALUE, while an unset handle is
  // null.
  bool valid() const {
    return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE;
  }
  void Close() {
    if (valid()) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

// A pipe whose one end the child inherits.
struct Pipe {
  Handle read;
  Handle write;
  bool Make(bool childReads) {
    // Both ends start inheritable and this process's end is then taken back. A child that also
    // held the write end of its own standard input would never see that input end.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!CreatePipe(read.put(), write.put(), &inherit, 0)) return false;
    // This process's end stays here.
    return SetHandleInformation(childReads ? write.get() : read.get(),
                                HANDLE_FLAG_INHERIT, 0) != 0;
  }
};

void Drain(HANDLE from, std::string* into) {
  char buffer[4096];
  DWORD got = 0;
  // ReadFile fails once the pipe is empty and every handle to its write end is closed; that is the
  // normal end here.
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    into->append(buffer, got);
  }
}

void Feed(HANDLE to, const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    DWORD put = 0;
    const DWORD size =
        static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 65536));
    // A program may end without reading its input; the failed write then just stops the feeding
    // and is no test failure.
    if (!WriteFile(to, bytes.data() + at, size, &put, nullptr)) break;
    at += put;
  }
}

std::wstring FullPath(const std::string& path) {
  const std::wstring wide = Wide(path);
  // With no buffer the call returns the size including the terminator; the second call returns the
  // length without it, and resize cuts the string to that.
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(wide.c_str(), size, full.data(), nullptr));
  return full;
}

}  // namespace

ProgramResult RunProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const ProgramSetting& setting) {
  ProgramResult result;
  Pipe in, out, err;
  if (!in.Make(true) || !out.Make(false) || !err.Make(false)) {
    ADD_FAILURE() << "cannot start " << program << ": "
                  << LastError("CreatePipe");
    return result;
  }
  std::string input;
  if (!setting.inputFile.empty()) {
    std::ifstream file(std::filesystem::path(Wide(setting.inputFile)),
                       std::ios::binary);
    if (!file) {
      ADD_FAILURE() << "cannot read " << setting.inputFile;
      return result;
    }
    input.assign(std::istreambuf_iterator<char>(file),
                 std::istreambuf_iterator<char>());
  }
  Handle outputFile;
  if (!setting.outputFile.empty()) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    *outputFile.put() =
        CreateFileW(Wide(setting.outputFile).c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                    0, nullptr);
    if (!outputFile.valid()) {
      ADD_FAILURE() << "cannot open " << setting.outputFile << ": "
                    << LastError("CreateFileW");
      return result;
    }
  }

  const std::wstring application = FullPath(program);
  std::wstring line;
  AppendQuoted(application, &line);
  for (const std::string& arg : args) {
    line += L' ';
    AppendQuoted(Wide(arg), &line);
  }
  std::wstring environment = EnvironmentBlock(setting);
  const std::wstring folder = Wide(setting.workingFolder);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.read.get();
  startup.hStdOutput = outputFile.valid() ? outputFile.get() : out.write.get();
  startup.hStdError = err.write.get();
  PROCESS_INFORMATION process{};
  // Wine, when loaded, now and then answers ERROR_INTERNAL_ERROR for a
  // start that succeeds when tried again; nothing of the program ran.
  BOOL started = FALSE;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    started = CreateProcessW(
        application.c_str(), line.data(), nullptr, nullptr, TRUE,
        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
        folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    if (!started && GetLastError() != ERROR_INTERNAL_ERROR) break;
  }
  if (!started) {
    ADD_FAILURE() << "cannot start " << program << ": "
                  << LastError("CreateProcessW");
    return result;
  }
  const Handle processHandle(process.hProcess);
  CloseHandle(process.hThread);
  // The child holds its ends now; with these closed, each pipe ends when
  // the child's end does.
  in.read.Close();
  out.write.Close();
  err.write.Close();
  outputFile.Close();

  std::thread feeder([&] {
    Feed(in.write.get(), input);
    in.write.Close();
  });
  std::thread errReader([&] { Drain(err.read.get(), &result.err); });
  Drain(out.read.get(), &result.out);
  errReader.join();
  feeder.join();

  DWORD code = 0;
  if (WaitForSingleObject(processHandle.get(), INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(processHandle.get(), &code)) {
    ADD_FAILURE() << "cannot wait for " << program << ": "
                  << LastError("WaitForSingleObject");
    return result;
  }
  result.exitCode = static_cast<int>(code);
  return result;
}

}  // namespace pdfcli_test

#endif
