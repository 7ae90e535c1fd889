// POS values as JSON: kinds, order, and text that is not valid UTF-8.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "clivalues/clivalues_test.h"
#include "values/pos_values.h"

namespace {

using pdfcli::ContainerRef;

// Checks how POS values turn into JSON, for values read from text and for values built by hand.
// The fixture's Json gives the text that is compared, so the order of members matters too. Names
// become plain JSON strings, while strings and hex strings read from text become objects with a
// type. Bytes that are not UTF-8 are replaced or shown as hex, so the result is still valid text.
TEST_F(CliValuesTest, JsonKeepsKindsAndDictionaryOrder) {
  // Zeta stands before Alpha, and B before A in the nested dictionary, so sorting the keys at
  // either level would fail the test.
  ContainerRef value = pdfcli::ReadValue(
      host,
      "<< /Zeta 1 /Alpha 0.5 /Binding /Left /Optimize true /Name (x y) "
      "/Hex <FEFF> /Samples [1 2] /Nested << /B 2 /A 1 >> >>");
  EXPECT_EQ(Json(value.get()),
            R"({"Zeta":1,"Alpha":0.5,"Binding":"Left","Optimize":"true",)"
            R"("Name":{"type":"JoboptionsString","text":"x y"},)"
            R"("Hex":{"type":"JoboptionsUnicodeString","text":"FEFF"},)"
            R"("Samples":[1,2],"Nested":{"B":2,"A":1}})");
}

TEST_F(CliValuesTest, NumbersAreIntegersWhenWholeAndNullWhenNotFinite) {
  struct Case {
    double value;
    std::string json;
  };
  // Whole numbers stay integers beyond 32 bits, as 1e15 shows, but 1e300 is past any 64-bit
  // integer and takes the exponent form. JSON has no NaN or infinity, hence null.
  const Case cases[] = {
      {300, "300"},
      {-2147483648.0, "-2147483648"},
      {1e15, "1000000000000000"},
      {0.25, "0.25"},
      {1e300, "1e+300"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const Case& c : cases) {
    ContainerRef number = pdfcli::NewNumber(host, c.value);
    EXPECT_EQ(Json(number.get()), c.json) << c.value;
  }
}

TEST_F(CliValuesTest, InvalidUtf8BecomesReplacementsOrHex) {
  // FF cannot occur in UTF-8. The literal is split because \xFFb would be read as one escape.
  const std::string bad =
      "a\xFF"
      "b";
  ContainerRef dict = pdfcli::NewDict(host);
  ContainerRef string = pdfcli::NewString(host, bad);
  ContainerRef bindata = pdfcli::NewBinData(host, "KalderData", bad);
  // Bindata of this type is given as text, unlike the KalderData above, whose bytes come out as
  // hex: 61 FF 62.
  ContainerRef text = pdfcli::NewBinData(host, "JoboptionsString", "\xC3\xA9");
  pdfcli::Put(host, dict.get(), bad, string.get());
  pdfcli::Put(host, dict.get(), "Tail", bindata.get());
  pdfcli::Put(host, dict.get(), "Text", text.get());
  const std::string replaced =
      "a\xEF\xBF\xBD"
      "b";
  EXPECT_EQ(
      Json(dict.get()),
      "{\"" + replaced + "\":\"" + replaced +
          R"(","Tail":{"type":"KalderData","hex":"61FF62"},)"
          "\"Text\":{\"type\":\"JoboptionsString\",\"text\":\"\xC3\xA9\"}}");
  // A document holding invalid UTF-8 of its own still gives text.
  nlohmann::ordered_json raw = bad;
  // The JSON library's default dump throws on invalid UTF-8, so JsonText must ask for replacement
  // itself.
  EXPECT_EQ(pdfcli::JsonText(raw), "\"" + replaced + "\"");
}

}  // namespace
