// pdfsettings folder: prints the current user's settings folder, as the
// component resolves it (the user registry file's folder, or the XDG
// configuration folder with "Norvane/Norvane PDF/Settings"); the component
// makes the folder as it resolves it.
#include <string>

#include "command.h"
#include "values/host_refs.h"
#include "values/settings_calls.h"
#include "values/utf8.h"

namespace pdfcli {
namespace {

class FolderCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command.footer(
        "Prints the folder in which the current user's settings files\n"
        "belong, and makes it when it is missing. The folder is the one the\n"
        "user registry file names (HKEY_CURRENT_USER\\Software\\Norvane\\PDF\n"
        "Settings), or else Norvane/Norvane PDF/Settings in the user's\n"
        "configuration folder ($XDG_CONFIG_HOME, or $HOME/.config).");
  }

  int Run(CommandContext& context) override {
    Session& session = context.session();
    const StaticsProcedures& statics = session.statics();
    TakeReports();
    const BufferRef folder = BufferRef::Adopt(
        session.host(), statics.GetDefaultPDFSettingsDirectory());
    std::vector<std::string> reports = TakeReports();
    if (!folder) {
      std::string message = "GetDefaultPDFSettingsDirectory failed";
      if (!reports.empty()) message += ": " + reports.back();
      throw ProcedureFailure(message, std::move(reports));
    }
    context.out << Utf16ToUtf8(BigEndianText(folder.Bytes())) << "\n";
    return kExitOk;
  }

 private:
  // The units of big-endian UTF-16 bytes with the mark FE FF first and a
  // zero unit last, as the component gives a folder.
  static std::u16string BigEndianText(const std::string& bytes) {
    std::u16string units;
    std::size_t at = bytes.compare(0, 2, "\xFE\xFF") == 0 ? 2 : 0;
    for (; at + 1 < bytes.size(); at += 2) {
      const char16_t unit =
          static_cast<char16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                static_cast<unsigned char>(bytes[at + 1]));
      if (unit == 0) break;
      units += unit;
    }
    return units;
  }
};

PDFCLI_REGISTER_COMMAND(FolderCommand, "folder",
                        "print the user's settings folder (made if missing)",
                        500)

}  // namespace
}  // namespace pdfcli
