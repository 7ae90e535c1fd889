// libFuzzer target: arbitrary bytes as a JSON document for the program's
// JSON reading (the settings import reads, and merge patches), in any
// encoding it reads (UTF-8, UTF-16 with its mark).
//
// Reading either refuses with a message or gives settings. Settings taken
// must come back: their JSON, read again, gives an equal dictionary
// (IsEqual) whose JSON is the same text, and every text written is JSON. The
// same bytes as a merge patch of those settings must either be refused or
// give changes. Once everything is given back the host must hold nothing.
//
// Any other outcome aborts with the reason on stderr.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "component/host_api.h"
#include "component/host_refs.h"
#include "component/pos_values.h"
#include "fuzz_support.h"
#include "json/json_document.h"
#include "json/json_encoding.h"
#include "json/json_values.h"
#include "json/merge_patch.h"
#include "json/value_json.h"

namespace fuzzing {
const char* const kTargetName = "json_fuzzer";
}  // namespace fuzzing

namespace {

void Check(const pdfcli::HostApi& host, const std::string& text) {
  pdfcli::JsonNode document;
  try {
    document = pdfcli::ReadJson(pdfcli::JsonUtf8Text(text));
  } catch (const pdfcli::JsonInputError& error) {
    if (std::string(error.what()).empty()) fuzzing::Fail("an empty refusal");
    return;
  }
  pdfcli::ContainerRef settings;
  try {
    settings = pdfcli::SettingsOfJson(host, document);
  } catch (const pdfcli::JsonValueError& error) {
    if (std::string(error.what()).rfind("at ", 0) != 0) {
      fuzzing::Fail(std::string("a refusal without its path: ") + error.what());
    }
    return;
  }
  const std::string json = pdfcli::ValueJsonText(host, settings.get());
  if (!nlohmann::json::accept(json)) fuzzing::Fail("written text is no JSON");
  const pdfcli::ContainerRef back =
      pdfcli::SettingsOfJson(host, pdfcli::ReadJson(json));
  if (!pdfcli::EqualValues(host, settings.get(), back.get())) {
    fuzzing::Fail("the settings read back differ:\n" + json);
  }
  if (pdfcli::ValueJsonText(host, back.get()) != json) {
    fuzzing::Fail("the JSON of the settings read back differs:\n" + json);
  }
  try {
    pdfcli::MergeChangesOf(host, settings.get(), document);
  } catch (const pdfcli::JsonValueError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Round round;
  {
    const pdfcli::HostApi host;
    Check(host, std::string(reinterpret_cast<const char*>(data), size));
  }
  round.Finish();
  return 0;
}
