// The component's registered procedures as the program calls them, with the
// host program's side of their reference rules built in:
//
// - NewFromStream, NewFromFile and NewFromDict answer a container with one
//   reference (adopted); their schema text must not be null.
// - GetJobOptionsData, SetSettings and IsPDFSettingsValid answer objects
//   without a reference for the caller: one is taken at once (retained).
// - GetSettings answers the object's own dictionary, borrowed: use it only
//   while the container lives, and retain it to keep it across a SetSettings
//   that succeeds.
// - Write answers an error object with one reference, or null (adopted).
// - What the component is given it shares (NewFromDict keeps the dictionary,
//   SetSettings the values): never change those afterwards.
// - Paths are built from UTF-8 arguments as UTF-16 big-endian with the mark
//   FE FF; an argument that is not valid UTF-8 is an error.
//
// The host's report log is cleared before each call and read after it; a
// null or 0 result throws ProcedureFailure carrying the reported messages.
//
// Failure: a missing procedure throws ProcedureFailure when the calls are
// made (naming it); everything here throws only ProcedureFailure,
// HostFailure and bad_alloc.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_COMPONENT_SETTINGS_CALLS_H
#define PDFSETTINGS_CLI_COMPONENT_SETTINGS_CALLS_H

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "component/host_api.h"
#include "component/host_refs.h"
#include "pdfsettings/kob_abi.h"

namespace pdfcli {

class ProcedureFailure : public std::runtime_error {
 public:
  ProcedureFailure(const std::string& message, std::vector<std::string> reports)
      : std::runtime_error(message), reports_(std::move(reports)) {}

  // What the component reported with KOBReportError during the call.
  const std::vector<std::string>& reports() const { return reports_; }

 private:
  std::vector<std::string> reports_;
};

// The messages in the host's report log, cleared.
std::vector<std::string> TakeReports();

// Throws the ProcedureFailure of a call of `procedure` that answered its
// failure value: "PROCEDURE failed", with the last report when there is one.
[[noreturn]] void ThrowProcedureFailure(const char* procedure,
                                        std::vector<std::string> reports);

// The component's procedures, found by interface, method and procedure type
// name; a member is null when the component did not register it.
#define PDFCLI_PROCEDURE_SLOT(name, type) \
  type name = pdfhost::Find<type>(kInterface, #name, #type);
#define PDFCLI_PROCEDURE_FOUND(name, type) &&name != nullptr
#define PDFCLI_PROCEDURE_FIRST_MISSING(name, type) \
  if (name == nullptr) return #name;
#define PDFCLI_COMPONENT_TABLE(Name, interfaceName, LIST)               \
  struct Name {                                                         \
    static constexpr const char* kInterface = interfaceName;            \
    LIST(PDFCLI_PROCEDURE_SLOT)                                         \
    bool Complete() const { return true LIST(PDFCLI_PROCEDURE_FOUND); } \
    const char* FirstMissing() const {                                  \
      LIST(PDFCLI_PROCEDURE_FIRST_MISSING) return nullptr;              \
    }                                                                   \
  };

PDFCLI_COMPONENT_TABLE(SettingsProcedures, "PDFSettingsInterface",
                       PDF_SETTINGS_INTERFACE_METHODS)
PDFCLI_COMPONENT_TABLE(StaticsProcedures, "PDFSettingsStatics",
                       PDF_SETTINGS_STATICS_METHODS)

#undef PDFCLI_COMPONENT_TABLE
#undef PDFCLI_PROCEDURE_FIRST_MISSING
#undef PDFCLI_PROCEDURE_FOUND
#undef PDFCLI_PROCEDURE_SLOT

class SettingsCalls {
 public:
  // Looks the nine procedures up now; the component must be initialised.
  explicit SettingsCalls(const HostApi& host);

  ContainerRef NewFromStream(KOBStream stream, const char* schema);
  ContainerRef NewFromFile(std::string_view utf8Path, const char* schema);
  ContainerRef NewFromDict(POSObject settings, const char* schema);
  ContainerRef GetJobOptionsData(KOBContainer settings);
  POSObject GetSettings(KOBContainer settings);
  ContainerRef SetSettings(KOBContainer settings, POSObject newSettings);
  ContainerRef IsPDFSettingsValid(KOBContainer settings);
  // A failed IsDirty answers true, and throws only when it reported.
  bool IsDirty(KOBContainer settings);
  // Null on success. Throws only when the procedure also reported (a
  // failure around the object's own write).
  ErrorRef Write(KOBContainer settings, std::string_view utf8Path);

  // A path buffer for the component; ProcedureFailure when the argument
  // is not valid UTF-8.
  BufferRef PathBuffer(std::string_view utf8Path) const;

 private:
  const SettingsProcedures& Procedures() const;

  const HostApi& host_;
  SettingsProcedures procedures_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMPONENT_SETTINGS_CALLS_H
