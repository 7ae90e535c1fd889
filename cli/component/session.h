// A started component for one run of the program: loaded through the host
// and initialised with the host's lookup function for as long as the
// Session lives. Commands reach the component only through its registered
// procedures, found through the host's lookup:
//
// - host(): the host's own services (POS values, streams, buffers, errors),
//   for building and reading values;
// - settings(): PDFSettingsInterface's nine procedures with their
//   reference rules and the report log handled (component/settings_calls.h);
// - statics(): PDFSettingsStatics' procedures;
// - Procedure<Proc>(interface, method, type name): any other procedure.
//
// Ownership: the Session owns the component; every host reference a command
// holds must be given back before the Session goes (hold them in the
// command's scope, inside Run).
// Failure: Open and the lookups throw CommandError (exit 2) with a message
// saying what to do; a usage error in the component's place throws exit 64.
// Threads: single-threaded.
#ifndef PDFSETTINGS_CLI_COMPONENT_SESSION_H
#define PDFSETTINGS_CLI_COMPONENT_SESSION_H

#include <memory>
#include <optional>
#include <string>

#include "component/host_api.h"
#include "component/settings_calls.h"
#include "errors/command_error.h"
#include "pdfsettings/component.h"
#include "pdfsettings/host.h"

namespace pdfcli {

class Session {
 public:
  // componentPath: the --component value, when the option was given.
  static std::unique_ptr<Session> Open(
      const std::optional<std::string>& componentPath);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  pdfhost::Component& component() { return *component_; }
  const HostApi& host() const { return *host_; }
  SettingsCalls& settings();
  const StaticsProcedures& statics();

  template <typename Proc>
  Proc Procedure(const char* interfaceName, const char* method,
                 const char* typeName) const {
    Proc proc = pdfhost::Find<Proc>(interfaceName, method, typeName);
    if (proc == nullptr) MissingProcedure(interfaceName, method);
    return proc;
  }

 private:
  explicit Session(std::unique_ptr<pdfhost::Component> component);
  [[noreturn]] void MissingProcedure(const std::string& interfaceName,
                                     const std::string& method) const;

  std::unique_ptr<pdfhost::Component> component_;
  std::unique_ptr<HostApi> host_;
  std::unique_ptr<SettingsCalls> settings_;
  std::unique_ptr<StaticsProcedures> statics_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMPONENT_SESSION_H
