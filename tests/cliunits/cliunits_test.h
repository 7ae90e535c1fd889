// The fixture of the tests of the program's host-side value code: a
// HostTest (the host must hold nothing at the end) with the host's
// procedures looked up as the program looks them up, and a canonical text of
// a value (its JSON) for comparing what the code builds.
#ifndef PDFSETTINGS_TESTS_CLIUNITS_CLIUNITS_TEST_H
#define PDFSETTINGS_TESTS_CLIUNITS_CLIUNITS_TEST_H

#include <string>
#include <string_view>

#include "component/host_api.h"
#include "joboptions/value_lexer.h"
#include "json/value_json.h"
#include "support/host_test.h"

class CliUnitsTest : public HostTest {
 protected:
  pdfcli::HostApi host;

  std::string Json(POSObject value) {
    return nlohmann::ordered_json::parse(pdfcli::ValueJsonText(host, value))
        .dump();
  }
  // The JSON of what the lexer makes of text.
  std::string Lexed(std::string_view text) {
    pdfcli::ContainerRef value = pdfcli::ReadValue(host, text);
    return Json(value.get());
  }
  // The lexer's refusal message for text, or "" when it accepted it.
  std::string Refusal(std::string_view text,
                      int levels = pdfcli::kMaxValueLevels) {
    try {
      pdfcli::ReadValue(host, text, levels);
    } catch (const pdfcli::ValueSyntaxError& error) {
      return error.what();
    }
    return {};
  }
};

#endif  // PDFSETTINGS_TESTS_CLIUNITS_CLIUNITS_TEST_H
