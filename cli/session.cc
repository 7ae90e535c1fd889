/*
 * Loads and initialises a component, and ends it with the Session.
 */
#include "session.h"

#include "component_locator.h"

namespace pdfcli {

std::unique_ptr<Session> Session::Open(const std::string& componentPath,
                                       std::ostream& err) {
  std::string error;
  std::unique_ptr<pdfhost::Component> component =
      LoadComponent(componentPath, &error);
  if (component == nullptr) {
    err << "pdfsettings: " << error << "\n";
    return nullptr;
  }
  if (!component->Initialize()) {
    err << "pdfsettings: the component " << component->path()
        << " loaded but refused to start (PDFSettingsInitialize failed).\n"
        << "It may not match this program; give another one with "
           "--component PATH.\n";
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it. Only an initialised
  // component gets this far, which is what entitles the destructor to call Terminate.
  return std::unique_ptr<Session>(new Session(std::move(component)));
}

Session::Session(std::unique_ptr<pdfhost::Component> component)
    : component_(std::move(component)) {}

// Runs before component_ is destroyed, while the component still exists.
Session::~Session() { component_->Terminate(); }

}  // namespace pdfcli
