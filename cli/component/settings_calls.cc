#include "component/settings_calls.h"

#include "pdfsettings/host.h"
#include "text/utf8.h"

namespace pdfcli {
void ThrowProcedureFailure(const char* procedure,
                           std::vector<std::string> reports) {
  std::string message = std::string(procedure) + " failed";
  if (!reports.empty()) message += ": " + reports.back();
  throw ProcedureFailure(message, std::move(reports));
}

std::vector<std::string> TakeReports() {
  std::vector<std::string> reports = pdfhost::ReportedErrors();
  pdfhost::ClearReportedErrors();
  return reports;
}

SettingsCalls::SettingsCalls(const HostApi& host) : host_(host) {}

const SettingsProcedures& SettingsCalls::Procedures() const {
  if (const char* missing = procedures_.FirstMissing()) {
    throw ProcedureFailure(std::string("the component does not offer ") +
                               SettingsProcedures::kInterface + "." + missing +
                               "; it may be older than this program",
                           {});
  }
  return procedures_;
}

BufferRef SettingsCalls::PathBuffer(std::string_view utf8Path) const {
  std::optional<std::string> bytes = PathBufferBytes(utf8Path);
  if (!bytes) {
    throw ProcedureFailure(
        "the path '" + WithReplacements(utf8Path) + "' is not valid UTF-8", {});
  }
  return BufferRef::Copy(host_, *bytes);
}

ContainerRef SettingsCalls::NewFromStream(KOBStream stream,
                                          const char* schema) {
  const auto& procs = Procedures();
  TakeReports();
  KOBContainer made = procs.NewFromStream(stream, schema);
  std::vector<std::string> reports = TakeReports();
  if (made == nullptr)
    ThrowProcedureFailure("NewFromStream", std::move(reports));
  return ContainerRef::Adopt(host_, made);
}

ContainerRef SettingsCalls::NewFromFile(std::string_view utf8Path,
                                        const char* schema) {
  const auto& procs = Procedures();
  BufferRef path = PathBuffer(utf8Path);
  TakeReports();
  KOBContainer made = procs.NewFromFile(path.get(), schema);
  std::vector<std::string> reports = TakeReports();
  if (made == nullptr) ThrowProcedureFailure("NewFromFile", std::move(reports));
  return ContainerRef::Adopt(host_, made);
}

ContainerRef SettingsCalls::NewFromDict(POSObject settings,
                                        const char* schema) {
  const auto& procs = Procedures();
  TakeReports();
  KOBContainer made = procs.NewFromDict(settings, schema);
  std::vector<std::string> reports = TakeReports();
  if (made == nullptr) ThrowProcedureFailure("NewFromDict", std::move(reports));
  return ContainerRef::Adopt(host_, made);
}

ContainerRef SettingsCalls::GetJobOptionsData(KOBContainer settings) {
  const auto& procs = Procedures();
  TakeReports();
  KOBStream stream = procs.GetJobOptionsData(settings);
  std::vector<std::string> reports = TakeReports();
  if (stream == nullptr)
    ThrowProcedureFailure("GetJobOptionsData", std::move(reports));
  return ContainerRef::Retain(host_, stream);
}

POSObject SettingsCalls::GetSettings(KOBContainer settings) {
  const auto& procs = Procedures();
  TakeReports();
  POSObject dict = procs.GetSettings(settings);
  std::vector<std::string> reports = TakeReports();
  if (dict == nullptr) ThrowProcedureFailure("GetSettings", std::move(reports));
  return dict;
}

ContainerRef SettingsCalls::SetSettings(KOBContainer settings,
                                        POSObject newSettings) {
  const auto& procs = Procedures();
  TakeReports();
  POSObject failures = procs.SetSettings(settings, newSettings);
  std::vector<std::string> reports = TakeReports();
  if (failures == nullptr)
    ThrowProcedureFailure("SetSettings", std::move(reports));
  return ContainerRef::Retain(host_, failures);
}

ContainerRef SettingsCalls::IsPDFSettingsValid(KOBContainer settings) {
  const auto& procs = Procedures();
  TakeReports();
  POSObject failures = procs.IsPDFSettingsValid(settings);
  std::vector<std::string> reports = TakeReports();
  if (failures == nullptr)
    ThrowProcedureFailure("IsPDFSettingsValid", std::move(reports));
  return ContainerRef::Retain(host_, failures);
}

bool SettingsCalls::IsDirty(KOBContainer settings) {
  const auto& procs = Procedures();
  TakeReports();
  const bool dirty = procs.IsDirty(settings) != 0;
  std::vector<std::string> reports = TakeReports();
  if (!reports.empty()) ThrowProcedureFailure("IsDirty", std::move(reports));
  return dirty;
}

ErrorRef SettingsCalls::Write(KOBContainer settings,
                              std::string_view utf8Path) {
  const auto& procs = Procedures();
  BufferRef path = PathBuffer(utf8Path);
  TakeReports();
  ErrorRef error = ErrorRef::Adopt(host_, procs.Write(settings, path.get()));
  std::vector<std::string> reports = TakeReports();
  if (!reports.empty()) ThrowProcedureFailure("Write", std::move(reports));
  return error;
}

}  // namespace pdfcli
