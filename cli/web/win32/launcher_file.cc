/*
 * Makes a small HTML file that takes the browser to the editor's address, in a new folder only the
 * current user can open, and removes both again. Make builds the access list from the user's SID,
 * creates a randomly named folder under LOCALAPPDATA with it, and writes the page inside. Each
 * failing step throws a Failure with the system's reason where there is one. Remove deletes the
 * file before the folder, since Windows removes only empty folders.
 */
#include "web/launcher_file.h"

#include <windows.h>
// After windows.h, which they need.
#include <sddl.h>

#include <string>
#include <vector>

#include "errors/command_error.h"
#include "files/win32/wide_path.h"
#include "text/system_error.h"
#include "web/random_bytes.h"

namespace pdfcli {
namespace {

// Ends the messages about the folder, where the user can help by choosing another place or doing
// without the file.
constexpr const char* kWhatToDo =
    ".\nSet LOCALAPPDATA to a folder you may write, or use --no-browser.";

// Call it straight after the call that failed: a later system call may replace the thread's last
// error.
std::string LastErrorText() { return SystemErrorText(GetLastError()); }

// The user the program runs as, as a SID string (S-1-5-21-...).
std::wstring UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    throw Failure("cannot read the program's user, for the launcher file: " +
                  LastErrorText());
  }
  DWORD size = 0;
  // Asks only for the size. This call is expected to fail, and size stays 0 if it could not even
  // tell that.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  const bool read = size > 0 && GetTokenInformation(token, TokenUser,
                                                    buffer.data(), size, &size);
  // Kept before CloseHandle, which may change the last error.
  const DWORD error = GetLastError();
  CloseHandle(token);
  LPWSTR text = nullptr;
  if (!read ||
      !ConvertSidToStringSidW(
          reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
    throw Failure("cannot read the program's user, for the launcher file: " +
                  SystemErrorText(read ? GetLastError() : error));
  }
  // Copied because the system allocated the text, which has to be given back with LocalFree.
  std::wstring sid(text);
  LocalFree(text);
  return sid;
}

// Security attributes whose access list is protected from inheritance and
// lets in the user alone, with full access; folders pass it on to what is
// made in them.
class UserOnly {
 public:
  // In the access list, P cuts inheritance from the parent folder, OICI passes the entry on to
  // files and folders inside, and FA is full access. With no other entry, other accounts get
  // nothing.
  UserOnly() {
    const std::wstring sddl = L"D:P(A;OICI;FA;;;" + UserSid() + L")";
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            sddl.c_str(), SDDL_REVISION_1, &descriptor_, nullptr)) {
      throw Failure("cannot make the launcher file's access list: " +
                    LastErrorText());
    }
    attributes_.nLength = sizeof(attributes_);
    attributes_.lpSecurityDescriptor = descriptor_;
    attributes_.bInheritHandle = FALSE;
  }
  ~UserOnly() { LocalFree(descriptor_); }
  // Not copyable: attributes_ points to the descriptor, and two copies would both free it.
  UserOnly(const UserOnly&) = delete;
  UserOnly& operator=(const UserOnly&) = delete;

  SECURITY_ATTRIBUTES* get() { return &attributes_; }

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  SECURITY_ATTRIBUTES attributes_{};
};

std::wstring BaseFolder() {
  // With no buffer this gives the length including the closing null, while the second call gives
  // it without. For "C:\X" that is 5, then 4, so a result other than size - 1 means the variable
  // did not come through whole.
  const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  std::wstring value(size, L'\0');
  if (size == 0 || GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(),
                                           size) != size - 1) {
    throw Failure(std::string("cannot make a private folder for the "
                              "browser's launcher file: LOCALAPPDATA is not "
                              "set") +
                  kWhatToDo);
  }
  // Drops the closing null, which would otherwise sit in the middle of the paths built from this.
  value.resize(size - 1);
  return value;
}

std::string RandomName() {
  unsigned char bytes[8];
  FillRandom(bytes, sizeof(bytes));
  std::string name = "pdfsettings-web-";
  for (const unsigned char byte : bytes) {
    // High half first: the byte 0xA7 becomes "a7", and eight bytes become 16 digits.
    name += "0123456789abcdef"[byte >> 4];
    name += "0123456789abcdef"[byte & 15];
  }
  return name;
}

}  // namespace

LauncherFile LauncherFile::Make(const std::string& url) {
  UserOnly security;
  const std::wstring base = BaseFolder();
  std::wstring folder;
  // Starts as "already exists" so that the loop is entered. Only a name that is taken leads to
  // another try, ten at most; any other error ends it at once. An existing folder is never used,
  // as its access list would not be ours.
  DWORD error = ERROR_ALREADY_EXISTS;
  for (int attempt = 0; attempt < 10 && error == ERROR_ALREADY_EXISTS;
       ++attempt) {
    folder = base + L"\\" + WidePath(RandomName());
    error = CreateDirectoryW(folder.c_str(), security.get()) ? ERROR_SUCCESS
                                                             : GetLastError();
  }
  if (error != ERROR_SUCCESS) {
    throw Failure(
        "cannot make a private folder for the browser's launcher "
        "file in " +
        Utf8Path(base) + ": " + SystemErrorText(error) + kWhatToDo);
  }
  // The launcher holds the folder from here on, with no file yet; Remove skips an empty path.
  LauncherFile launcher(Utf8Path(folder), "");
  const std::wstring path = folder + L"\\open-editor.html";
  const std::string shownPath = Utf8Path(path);
  // CREATE_NEW fails if the file exists, and share mode 0 keeps others from opening it until it is
  // closed.
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, security.get(), CREATE_NEW,
                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    throw Failure("cannot make the browser's launcher file " + shownPath +
                  ": " + LastErrorText());
  }
  launcher.path_ = shownPath;
  const std::string text = LauncherHtml(url);
  DWORD written = 0;
  const bool wrote =
      WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written,
                nullptr) &&
      written == text.size();
  const DWORD writeError = GetLastError();
  // CloseHandle stands first so that the file is closed even when the write failed; the write's
  // own error was saved above for that reason.
  if (!CloseHandle(file) || !wrote) {
    throw Failure("cannot write the browser's launcher file " + shownPath +
                  ": " + SystemErrorText(wrote ? GetLastError() : writeError));
  }
  return launcher;
}

void LauncherFile::Remove() {
  // The folder is the program's own and holds the one file; a link put in
  // their place is removed itself, never followed.
  if (!path_.empty()) DeleteFileW(WidePath(path_).c_str());
  if (!folder_.empty()) RemoveDirectoryW(WidePath(folder_).c_str());
  // Cleared so that a second call does nothing.
  path_.clear();
  folder_.clear();
}

}  // namespace pdfcli
