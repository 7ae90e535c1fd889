#include "component/settings_text_output.h"

#include <string>
#include <string_view>

#include "component/host_stream.h"
#include "errors/command_error.h"

namespace pdfcli {
namespace {

[[noreturn]] void CannotPrint(std::ostream& out, std::size_t printed,
                              const std::string& why) {
  if (!out) {
    throw Failure(
        "cannot write the settings text to standard output (is the disk "
        "full, or the reader of a pipe gone?); " +
        std::to_string(printed) + " bytes of it were written.");
  }
  throw Failure("the settings text could not be made whole (" + why +
                "); standard output holds its first " +
                std::to_string(printed) + " bytes, which are not settings.");
}

}  // namespace

void PrintJobOptionsData(Session& session, KOBContainer settings,
                         std::ostream& out) {
  std::size_t printed = 0;
  pdfhost::SpoolNextMemoryStream([&](std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    printed += bytes.size();
    return static_cast<bool>(out);
  });
  ContainerRef text;
  try {
    text = session.settings().GetJobOptionsData(settings);
  } catch (const ProcedureFailure& failure) {
    pdfhost::CancelSpool();
    if (printed == 0 && out) throw;
    CannotPrint(out, printed, failure.what());
  } catch (...) {
    pdfhost::CancelSpool();
    throw;
  }
  pdfhost::CancelSpool();
  if (pdfhost::IsSpooled(text.get())) {
    if (!pdfhost::FinishSpool(text.get())) {
      CannotPrint(out, printed, "the output refused it");
    }
    return;
  }
  // A stream the host did not spool (made before the one the component
  // wrote, or given by another host): copied out whole.
  if (printed != 0) {
    CannotPrint(out, printed, "the component gave another text");
  }
  CopyStream(session.host(), text.get(), out);
}

}  // namespace pdfcli
