#include "component/session.h"

#include "component/component_locator.h"

namespace pdfcli {

std::unique_ptr<Session> Session::Open(
    const std::optional<std::string>& componentPath) {
  std::string error;
  std::unique_ptr<pdfhost::Component> component =
      LoadComponent(componentPath, &error);
  if (component == nullptr) throw Failure(error);
  if (!component->Initialize()) {
    throw Failure("the component " + component->path() +
                  " loaded but refused to start (PDFSettingsInitialize "
                  "failed).\nIt may not match this program; give another one "
                  "with --component PATH.");
  }
  return std::unique_ptr<Session>(new Session(std::move(component)));
}

Session::Session(std::unique_ptr<pdfhost::Component> component)
    : component_(std::move(component)), host_(std::make_unique<HostApi>()) {}

Session::~Session() {
  settings_.reset();
  component_->Terminate();
}

SettingsCalls& Session::settings() {
  if (settings_ == nullptr) settings_ = std::make_unique<SettingsCalls>(*host_);
  return *settings_;
}

const StaticsProcedures& Session::statics() {
  if (statics_ == nullptr) statics_ = std::make_unique<StaticsProcedures>();
  if (const char* missing = statics_->FirstMissing()) {
    MissingProcedure(StaticsProcedures::kInterface, missing);
  }
  return *statics_;
}

void Session::MissingProcedure(const std::string& interfaceName,
                               const std::string& method) const {
  throw Failure("the component " + component_->path() + " does not offer " +
                interfaceName + "." + method +
                "; it may be older than this program.");
}

}  // namespace pdfcli
