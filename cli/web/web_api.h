// What the web editor's page asks of the program, answered as JSON: the
// form (built from the schema) with the file's values and the defaults, a
// check of changed settings, a save, and a reload from disk. Requests come
// checked (web/request_rules.h); this is the component's side.
//
//   form     {"file", "form": schema_form.h, "values": {KEY: value},
//             "defaults": {KEY: value}, "unknown": TEXT, "check": check}
//   check    body {"settings": {KEY: value}, "unknown": TEXT}
//            -> {"valid", "failures": [{"Key", "ErrorMsg"}], "problems",
//                ...} as `validate --json` reports a file
//   save     body as check, and "overwrite": true to replace a file that
//            changed on disk; 200 {"saved": true}, 409 {"changed": true}
//            (nothing written), 422 with the check (nothing written)
//   reload   the form of the file as it is on disk now
//
// Values are in the program's JSON form of settings (json/value_json.h,
// read back by web/json_settings.h); a value
// whose field is a joboptions field goes both ways as {"joboptions": TEXT}.
// Keys the schema does not know travel apart as joboptions text, one
// "/Key value" a line. The file's page-device part is kept as it is.
//
// Ownership: borrows the Session and the EditTarget, which outlive it.
// Failure: a request the settings cannot be made from answers 400 with
// {"error"}; a failed write 500 with {"error"}.
// Threads: like the host, single-threaded: the server calls it under its
// one lock.
#ifndef PDFSETTINGS_CLI_WEB_WEB_API_H
#define PDFSETTINGS_CLI_WEB_WEB_API_H

#include <nlohmann/json.hpp>

#include "component/session.h"
#include "edit/edit_target.h"
#include "json/json_document.h"

namespace pdfcli {

struct ApiReply {
  int status = 200;
  nlohmann::ordered_json body;
};

class WebApi {
 public:
  WebApi(Session& session, EditTarget& target);

  ApiReply Form();
  ApiReply Check(const JsonNode& request);
  ApiReply Save(const JsonNode& request);
  ApiReply Reload();

 private:
  // The settings the request describes, checked; throws JsonValueError.
  EditCheck Checked(const JsonNode& request) const;
  nlohmann::ordered_json CheckJson(const EditCheck& check) const;
  nlohmann::ordered_json FormValue(POSObject value,
                                   const nlohmann::ordered_json& field,
                                   const std::string& key) const;

  Session& session_;
  EditTarget& target_;
  nlohmann::ordered_json form_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_WEB_API_H
