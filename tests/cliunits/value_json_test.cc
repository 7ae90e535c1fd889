// POS values as JSON: kinds, order, exact numbers, names of any bytes, and
// the text of every JSON document that is written.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "cliunits/cliunits_test.h"
#include "component/pos_values.h"

namespace {

using pdfcli::ContainerRef;

TEST_F(CliUnitsTest, JsonKeepsKindsAndDictionaryOrder) {
  ContainerRef value = pdfcli::ReadValue(
      host,
      "<< /Zeta 1 /Alpha 0.5 /Binding /Left /Optimize true /Name (x y) "
      "/Hex <FEFF0053006D> /Plain <0041> /Samples [1 2] /Nested << /B 2 /A 1 "
      ">> /Empty << >> /None [] >>");
  EXPECT_EQ(Json(value.get()),
            R"({"Zeta":1,"Alpha":0.5,"Binding":"Left","Optimize":"true",)"
            R"("Name":{"type":"JoboptionsString","text":"x y"},)"
            R"("Hex":{"type":"JoboptionsUnicodeString","text":"FEFF0053006D",)"
            R"("decoded":"Sm"},)"
            R"("Plain":{"type":"JoboptionsUnicodeString","text":"0041"},)"
            R"("Samples":[1,2],"Nested":{"B":2,"A":1},"Empty":{},"None":[]})");
  // The layout: two spaces a level, empty containers on one line.
  ContainerRef small = pdfcli::ReadValue(host, "<< /A [1] /B << >> >>");
  EXPECT_EQ(pdfcli::ValueJsonText(host, small.get()),
            "{\n  \"A\": [\n    1\n  ],\n  \"B\": {}\n}\n");
}

// Each number is the shortest text that reads back as the same double;
// those that are not finite are typed values, never null.
TEST_F(CliUnitsTest, NumbersAreExactAndInfinityIsTyped) {
  struct Case {
    double value;
    std::string json;
  };
  const Case cases[] = {
      {300, "300"},
      {-2147483648.0, "-2147483648"},
      {1e15, "1e+15"},
      {0.25, "0.25"},
      {0.1, "0.1"},
      {1.0000000000000002, "1.0000000000000002"},
      {5e-7, "5e-07"},
      {1e300, "1e+300"},
      {-0.0, "-0.0"},
      {std::numeric_limits<double>::infinity(),
       R"({"type":"Number","value":"Infinity"})"},
      {-std::numeric_limits<double>::infinity(),
       R"({"type":"Number","value":"-Infinity"})"},
      {std::numeric_limits<double>::quiet_NaN(),
       R"({"type":"Number","value":"NaN"})"},
  };
  for (const Case& c : cases) {
    ContainerRef number = pdfcli::NewNumber(host, c.value);
    const std::string text = pdfcli::ValueJsonText(host, number.get());
    EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(),
              nlohmann::ordered_json::parse(c.json).dump())
        << c.value;
    if (std::isfinite(c.value)) {
      EXPECT_EQ(text, c.json + "\n");
      const double back = nlohmann::json::parse(text).get<double>();
      EXPECT_EQ(back, c.value);
      EXPECT_EQ(std::signbit(back), std::signbit(c.value));
    }
  }
}

// Names and keys keep every byte: those outside printable ASCII, the blank
// and "#" as #XX; bindata that is not UTF-8 as hex.
TEST_F(CliUnitsTest, NamesOfAnyBytesAreEscapedAndBindataIsHex) {
  const std::string bad =
      "a\xFF"
      "b";
  ContainerRef dict = pdfcli::NewDict(host);
  ContainerRef string = pdfcli::NewString(host, bad);
  ContainerRef hash = pdfcli::NewString(host, "#1 x\t\xC3\xA9");
  ContainerRef bindata = pdfcli::NewBinData(host, "KalderData", bad);
  ContainerRef text = pdfcli::NewBinData(host, "JoboptionsString", "\xC3\xA9");
  pdfcli::Put(host, dict.get(), bad, string.get());
  pdfcli::Put(host, dict.get(),
              "a\xFE"
              "b",
              hash.get());
  pdfcli::Put(host, dict.get(), "Tail", bindata.get());
  pdfcli::Put(host, dict.get(), "Text", text.get());
  EXPECT_EQ(Json(dict.get()),
            R"({"a#FFb":"a#FFb","a#FEb":"#231#20x#09#C3#A9",)"
            R"("Tail":{"type":"KalderData","hex":"61FF62"},)"
            "\"Text\":{\"type\":\"JoboptionsString\",\"text\":\"\xC3\xA9\"}}");
  EXPECT_EQ(pdfcli::NameOfJson("#231#20x#09#C3#A9"), "#1 x\t\xC3\xA9");
  EXPECT_EQ(pdfcli::NameOfJson("a#2"), std::nullopt);
  EXPECT_EQ(pdfcli::NameOfJson("a#zz"), std::nullopt);
  // A document of nlohmann-json holding invalid UTF-8 still gives text.
  nlohmann::ordered_json raw = bad;
  EXPECT_EQ(pdfcli::JsonText(raw),
            "\"a\xEF\xBF\xBD"
            "b\"");
}

}  // namespace
