// Registry changes on Windows: RegCreateKeyExW and RegSetValueExW to set a
// text, RegDeleteValueW to remove one.
#include "config/registry_edit.h"

#include <windows.h>

#include <string>

#include "config/win32/registry_text.h"
#include "errors/command_error.h"

namespace pdfcli {
namespace {

// Throws for every failed step, so the caller must close an open key first. A refused open of
// Software\X for the user reads "cannot open HKEY_CURRENT_USER\Software\X: " and then the system's
// message.
[[noreturn]] void Fail(const RegistryChange& change, const char* what,
                       LSTATUS status) {
  std::string message =
      std::string("cannot ") + what + " " +
      (change.machine ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\") +
      change.key + ": " + StatusText(status);
  if (status == ERROR_ACCESS_DENIED && change.machine) {
    message +=
        "\nThe machine's registry needs an administrator: run "
        "pdfsettings as one.";
  }
  throw Failure(message);
}

}  // namespace

// Returns true when a value was written or removed, false when there was nothing to remove. The
// backup argument is left untouched here.
bool ApplyRegistryChange(const RegistryChange& change,
                         std::optional<std::string>* /*backup*/) {
  const HKEY hive = change.machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  const std::wstring key = WideOf(change.key);
  const std::wstring name = WideOf(change.valueName);
  HKEY opened = nullptr;
  if (change.text) {
    // Opens the key when it exists and makes it, with missing parents, when it does not, so a
    // first setting needs no other step.
    const LSTATUS created =
        RegCreateKeyExW(hive, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &opened, nullptr);
    if (created != ERROR_SUCCESS) Fail(change, "create", created);
    const std::wstring text = WideOf(*change.text);
    // The size is in bytes and counts the closing zero: "abc" gives (3 + 1) * 2 = 8.
    const LSTATUS set =
        RegSetValueExW(opened, name.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    // Closed before the status is looked at, because Fail throws and would leave the handle open.
    RegCloseKey(opened);
    if (set != ERROR_SUCCESS) Fail(change, "write a value in", set);
    return true;
  }
  const LSTATUS open =
      RegOpenKeyExW(hive, key.c_str(), 0, KEY_SET_VALUE, &opened);
  // A removal never creates the key; a missing key means the value is already gone.
  if (open == ERROR_FILE_NOT_FOUND) return false;
  if (open != ERROR_SUCCESS) Fail(change, "open", open);
  const LSTATUS removed = RegDeleteValueW(opened, name.c_str());
  RegCloseKey(opened);
  if (removed == ERROR_FILE_NOT_FOUND) return false;
  if (removed != ERROR_SUCCESS) Fail(change, "remove a value from", removed);
  return true;
}

}  // namespace pdfcli
