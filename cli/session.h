// A started component: loaded through the host and initialised with the
// host's lookup function for as long as the Session lives. Commands reach the
// component's registered procedures through the host's lookup only.
//
// Failure: Open answers null and writes a message saying what to do.
#ifndef PDFSETTINGS_CLI_SESSION_H
#define PDFSETTINGS_CLI_SESSION_H

#include <memory>
#include <ostream>
#include <string>

#include "pdfsettings/component.h"

namespace pdfcli {

class Session {
 public:
  static std::unique_ptr<Session> Open(const std::string& componentPath,
                                       std::ostream& err);
  ~Session();

  pdfhost::Component& component() { return *component_; }

 private:
  explicit Session(std::unique_ptr<pdfhost::Component> component);

  std::unique_ptr<pdfhost::Component> component_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SESSION_H
