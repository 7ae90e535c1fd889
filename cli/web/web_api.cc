/*
 * Answers the page's requests by translating between the settings dictionary of target_ and JSON.
 * Form sends the dictionary out, with FormValue shaping each value to its field in form_, which
 * the constructor reads once from the schema. Check and Save go the other way: both pass the
 * request through Checked, which builds a new dictionary and has target_ check it, and Save then
 * hands the result to target_. Reload has target_ read its file again and answers like Form.
 */
#include "web/web_api.h"

#include "component/pos_values.h"
#include "errors/command_error.h"
#include "joboptions/joboptions_syntax.h"
#include "joboptions/value_lexer.h"
#include "joboptions/value_text.h"
#include "json/json_values.h"
#include "json/value_json.h"
#include "pdfsettings/standard_settings.h"
#include "schema/schema_keys.h"
#include "settings/settings_check.h"
#include "text/utf8.h"
#include "web/json_settings.h"
#include "web/schema_form.h"

namespace pdfcli {
namespace {

using Json = nlohmann::ordered_json;

// nlohmann's dump throws on invalid UTF-8 by default, so text such as messages, paths and keys
// goes through WithReplacements before it enters a reply.
Json Error(const std::string& message) {
  return {{"error", WithReplacements(message)}};
}

}  // namespace

WebApi::WebApi(Session& session, EditTarget& target)
    : session_(session),
      target_(target),
      form_(SchemaForm(session.host(), target.schema().c_str())) {}

// Follows value and field down together. A value gets the JSON its control expects only if its
// kind fits that control; otherwise it falls through to the last line and is sent as joboptions
// text, so a string under a "number" field still reaches the page.
Json WebApi::FormValue(POSObject value, const Json& field,
                       const std::string& key) const {
  const HostApi& host = session_.host();
  const std::string control = field.value("control", "joboptions");
  const PosKind kind = KindOf(host, value);
  if (control == "dict" && kind == PosKind::kDict) {
    Json members = Json::object();
    for (const std::string& member : KeysOf(host, value)) {
      // A member that the field does not list keeps this default and is sent as text instead of
      // being dropped.
      Json memberField = {{"control", "joboptions"}};
      for (const Json& listed : field["members"]) {
        if (listed["key"] == member) memberField = listed["field"];
      }
      members[WithReplacements(member)] =
          FormValue(ValueOf(host, value, member), memberField, member);
    }
    return members;
  }
  if ((control == "array" || control == "list") && kind == PosKind::kArray) {
    Json elements = Json::array();
    const int32_t count = CountOf(host, value);
    for (int32_t i = 0; i < count; ++i) {
      Json elementField = {{"control", "joboptions"}};
      if (control == "list") {
        // For "array" the field is chosen by position: with two items, elements 0 and 1 get their
        // own fields and a third element is sent as text.
        elementField = field["item"];
      } else if (static_cast<std::size_t>(i) < field["items"].size()) {
        elementField = field["items"][static_cast<std::size_t>(i)];
      }
      elements.push_back(
          FormValue(ElementOf(host, value, i), elementField, key));
    }
    return elements;
  }
  const bool fits = (control == "number" && kind == PosKind::kNumber) ||
                    (control == "select" &&
                     (kind == PosKind::kNumber || kind == PosKind::kString)) ||
                    ((control == "checkbox" || control == "name") &&
                     kind == PosKind::kString) ||
                    (control == "string" && kind == PosKind::kBinData);
  if (fits) {
    Json json = Json::parse(ValueJsonText(host, value));
    // A number that is not finite, and bytes that are not UTF-8, have
    // typed forms that the page's plain fields do not show.
    const bool shown = (control != "number" || json.is_number()) &&
                       (control != "string" || json.contains("text"));
    if (shown) return json;
  }
  return {{"joboptions", WithReplacements(JoboptionsLine(host, value))}};
}

ApiReply WebApi::Form() {
  const HostApi& host = session_.host();
  const POSObject settings =
      session_.settings().GetSettings(target_.settings());
  const Json& fields = form_["fields"];
  Json values = Json::object();
  std::string unknown;
  for (const std::string& key : KeysOf(host, settings)) {
    // The tail is not offered for editing; Checked takes it from the opened settings again.
    if (key == kTailKey) continue;
    const POSObject value = ValueOf(host, settings, key);
    if (fields.contains(key)) {
      values[key] = FormValue(value, fields[key], key);
    } else {
      // Writes one "/Key value" entry per line, the form that Checked reads back after putting <<
      // and >> around the whole text.
      unknown += "/" + key + " " + JoboptionsLine(host, value) + "\n";
    }
  }
  std::string error;
  const ContainerRef defaults =
      ContainerRef::Adopt(host, pdfhost::StandardSettings(&error));
  Json defaultValues = Json::object();
  // Without standard settings "defaults" stays an empty object, and the form is still sent.
  if (defaults) {
    for (const std::string& key : KeysOf(host, defaults.get())) {
      if (!fields.contains(key)) continue;
      defaultValues[key] =
          FormValue(ValueOf(host, defaults.get(), key), fields[key], key);
    }
  }
  // Checks the opened settings as they stand, so that the page can show their state before the
  // first edit, in the same CheckJson form that Check and a refused Save return.
  EditCheck current;
  current.settings = ContainerRef::Retain(host, target_.settings());
  current.result = CheckSettings(session_, current.settings.get(), nullptr,
                                 target_.schema());
  ApiReply reply;
  reply.body = {{"file", WithReplacements(target_.path())},
                {"new", target_.isNew()},
                {"form", form_},
                {"values", values},
                {"defaults", defaultValues},
                {"unknown", WithReplacements(unknown)},
                {"check", CheckJson(current)}};
  return reply;
}

// Builds the dictionary in two stages: given collects the request's keys in the order they were
// sent, and dict then puts them in their final order. Input that cannot be used throws
// JsonValueError, which Check and Save turn into a 400 reply; settings that can be read but break
// a rule are reported in the returned EditCheck instead.
EditCheck WebApi::Checked(const JsonNode& request) const {
  const HostApi& host = session_.host();
  const JsonNode* settings = request.Member("settings");
  if (settings == nullptr || !settings->IsObject()) {
    throw JsonValueError("the request has no object \"settings\"");
  }
  ContainerRef given = NewDict(host);
  ObjectKeys keys;
  // The path names the place in the request for error messages, here "settings" and then the key.
  for (std::size_t i = 0; i < settings->names.size(); ++i) {
    std::vector<JsonStep> path{{"settings", 0, false},
                               {settings->names[i], 0, false}};
    const std::string key = keys.Take(settings->names[i], path);
    const std::string problem = KeyProblem(key, true);
    if (!problem.empty()) {
      throw JsonValueError("at " + JsonPathText(path) + ": the key " + problem);
    }
    const ContainerRef made = RequestValue(host, settings->values[i], path);
    Put(host, given.get(), key, made.get());
  }
  const JsonNode* unknownNode = request.Member("unknown");
  const std::string unknown =
      unknownNode != nullptr && unknownNode->kind == JsonNode::Kind::kString
          ? unknownNode->text
          : std::string();
  // The text holds bare entries, so it is wrapped to be read as one dictionary: "/A 1" is read as
  // << /A 1 >>. The syntax error is rethrown as JsonValueError because the callers answer only
  // that type with 400.
  if (!unknown.empty()) {
    ContainerRef extra;
    try {
      extra = ReadValue(host, "<<\n" + unknown + "\n>>");
    } catch (const ValueSyntaxError& error) {
      throw JsonValueError(
          std::string("the keys the schema does not know are not joboptions "
                      "entries /Key value: ") +
          error.what());
    }
    for (const std::string& key : KeysOf(host, extra.get())) {
      const std::string problem = KeyProblem(key, true);
      if (!problem.empty())
        throw JsonValueError("the key '" + key + "' " + problem);
      Put(host, given.get(), key, ValueOf(host, extra.get(), key));
    }
  }
  // The keys stand in the file's order, known and unknown alike, new keys
  // after them; the page-device part after the settings stays as the file
  // had it.
  const POSObject opened = session_.settings().GetSettings(target_.settings());
  ContainerRef dict = NewDict(host);
  // A key of the file that the request leaves out is thereby removed. With A, B, C in the file and
  // C, A, D in the request, this loop puts A and C, and the next one adds D.
  for (const std::string& key : KeysOf(host, opened)) {
    const POSObject value = ValueOf(host, given.get(), key);
    if (value != nullptr) Put(host, dict.get(), key, value);
  }
  for (const std::string& key : KeysOf(host, given.get())) {
    if (ValueOf(host, dict.get(), key) == nullptr) {
      Put(host, dict.get(), key, ValueOf(host, given.get(), key));
    }
  }
  const POSObject tail = ValueOf(host, opened, kTailKey);
  if (tail != nullptr) Put(host, dict.get(), kTailKey, tail);
  return target_.CheckDictionary(session_, dict.get());
}

Json WebApi::CheckJson(const EditCheck& check) const {
  Json json = ValidationJson(target_.path(), check.result);
  // Save tests the same ok(), so "valid" tells the page whether saving these settings would get
  // past the check.
  json["valid"] = check.ok();
  json["problems"] = Json::array();
  for (const std::string& problem : check.problems) {
    json["problems"].push_back(WithReplacements(problem));
  }
  return json;
}

// Settings that fail the check are still answered with 200, since the check itself worked; the
// page has to read "valid".
ApiReply WebApi::Check(const JsonNode& request) {
  try {
    return {200, CheckJson(Checked(request))};
  } catch (const JsonValueError& error) {
    return {400, Error(error.what())};
  }
}

// The order decides the status: 400 for a request that cannot be read, 422 for settings that fail
// the check, 409 for a file that changed on disk, 500 for a CommandError while saving. The first
// two return before target_.Save is called, so they write nothing.
ApiReply WebApi::Save(const JsonNode& request) {
  EditCheck check;
  try {
    check = Checked(request);
  } catch (const JsonValueError& error) {
    return {400, Error(error.what())};
  }
  if (!check.ok()) return {422, CheckJson(check)};
  const JsonNode* overwriteNode = request.Member("overwrite");
  // Only the JSON value true asks for overwriting; a missing member, the string "true" or the
  // number 1 counts as false.
  const bool overwrite = overwriteNode != nullptr &&
                         overwriteNode->kind == JsonNode::Kind::kBoolean &&
                         overwriteNode->boolean;
  try {
    if (target_.Save(session_, std::move(check), overwrite) ==
        EditTarget::Saved::kChanged) {
      return {409,
              {{"changed", true},
               {"error", WithReplacements(target_.path()) +
                             " changed on disk since it was opened; nothing "
                             "was written. Reload it, or overwrite it."}}};
    }
  } catch (const CommandError& error) {
    return {500, Error(error.what())};
  }
  return {200, {{"saved", true}}};
}

ApiReply WebApi::Reload() {
  // A new target skips the reading, and the page gets the form for the settings target_ holds now.
  if (!target_.isNew()) {
    try {
      target_.Reload(session_);
    } catch (const CommandError& error) {
      return {500, Error(error.what())};
    }
  }
  return Form();
}

}  // namespace pdfcli
