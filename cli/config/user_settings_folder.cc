#include "config/user_settings_folder.h"

#include <string>
#include <utility>
#include <vector>

#include "component/host_refs.h"
#include "component/settings_calls.h"
#include "config/config_warnings.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

// The units of big-endian UTF-16 bytes with the mark FE FF first and a zero
// unit last, as the component gives a folder.
std::u16string BigEndianText(const std::string& bytes) {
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

}  // namespace

std::string UserSettingsFolder(Session& session) {
  const StaticsProcedures& statics = session.statics();
  TakeReports();
  const BufferRef folder = BufferRef::Adopt(
      session.host(), statics.GetDefaultPDFSettingsDirectory());
  std::vector<std::string> reports = TakeReports();
  if (!folder)
    ThrowFolderFailure("GetDefaultPDFSettingsDirectory", std::move(reports));
  return Utf16ToUtf8(BigEndianText(folder.Bytes()));
}

}  // namespace pdfcli
