// JSON read back into values: what show --json writes reads back to an
// equal value, refusals name the JSON path, and merge patches change what
// they name and nothing else.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cliunits/cliunits_test.h"
#include "component/pos_values.h"
#include "joboptions/utf16_hex.h"
#include "json/json_document.h"
#include "json/json_settings_reader.h"
#include "json/json_values.h"
#include "json/merge_patch.h"

namespace {

using pdfcli::ContainerRef;

// Offers two routes from JSON text to settings, so that each refusal can be checked on both. Its
// Refusal takes JSON and hides the one inherited from CliUnitsTest, which takes joboptions text
// for the lexer.
class JsonValuesTest : public CliUnitsTest {
 protected:
  // The text is parsed to its end before any value is made, so a syntax error near the end is
  // reported ahead of a bad value near the start.
  ContainerRef Settings(const std::string& json) {
    return pdfcli::SettingsOfJson(host, pdfcli::ReadJson(json));
  }
  // As import makes them: member by member while the text is read.
  ContainerRef Streamed(const std::string& json) {
    return pdfcli::ReadJsonSettings(host, json).Take();
  }
  // The refusal of json as settings, or "" when it is taken; the same
  // whether it is read whole or member by member.
  std::string Refusal(const std::string& json) {
    const std::string whole = RefusalOf([&] { Settings(json); });
    // Reading member by member meets a bad value before it has seen the rest of the text, yet it
    // must report what whole reading reports. For {"A": null, "B": with nothing after it, both
    // have to say that the text is not JSON, not that null is refused.
    EXPECT_EQ(RefusalOf([&] { Streamed(json); }), whole) << json;
    return whole;
  }

 private:
  template <typename Read>
  static std::string RefusalOf(const Read& read) {
    // Only the two JSON error types count as refusals; another exception leaves this function and
    // fails the test.
    try {
      read();
    } catch (const pdfcli::JsonInputError& error) {
      return error.what();
    } catch (const pdfcli::JsonValueError& error) {
      return error.what();
    }
    return {};
  }
};

// Every kind, through its JSON and back: the same value (IsEqual), the same
// JSON.
TEST_F(JsonValuesTest, WrittenJsonReadsBackToAnEqualValue) {
  // The numbers are ones a careless writer would alter: -0.0 has a sign to lose, and 16777217 is
  // 2^24 + 1, the first whole number a 32-bit float cannot hold. The name #23#20x escapes a # and
  // a space, and the string holds an escaped parenthesis.
  ContainerRef value = pdfcli::ReadValue(
      host,
      "<< /CompatibilityLevel 1.4 /N -0.0 /Tiny 0.000001 /Big 16777217 "
      "/Binding /Left /On true /Odd /#23#20x /S (a\\)b) /U <FEFF0041> "
      "/Deep << /A [1 [2 << /B (c) >>] <00>] >> /Empty << >> /None [] >>");
  // The length is given because the text holds a zero byte, at which a std::string made from the
  // bare literal would end.
  ContainerRef tail =
      pdfcli::NewBinData(host, "KalderData", std::string("\r\n<<\0\xFF>>", 7));
  // JSON has no number for an infinity, so this value has to travel as an object of type Number.
  ContainerRef infinity =
      pdfcli::NewNumber(host, -std::numeric_limits<double>::infinity());
  // An unbalanced parenthesis, and a byte that occurs nowhere in valid UTF-8 and so cannot stand
  // in JSON text as it is.
  ContainerRef weird = pdfcli::NewString(host, "(\xFE");
  pdfcli::Put(host, value.get(), "Minus", infinity.get());
  pdfcli::Put(host, value.get(), "\x01key#", weird.get());
  pdfcli::Put(host, value.get(), "KalderData", tail.get());
  const std::string json = pdfcli::ValueJsonText(host, value.get());
  ContainerRef back = Settings(json);
  EXPECT_TRUE(pdfcli::EqualValues(host, value.get(), back.get())) << json;
  // Equal values are not enough: writing the value that was read must give the same text again,
  // member order included.
  EXPECT_EQ(pdfcli::ValueJsonText(host, back.get()), json);
  ContainerRef streamed = Streamed(json);
  EXPECT_EQ(pdfcli::ValueJsonText(host, streamed.get()), json);
  // -0.0 == 0.0 holds in floating point, so a comparison of numbers would not notice a lost sign;
  // signbit does.
  EXPECT_TRUE(std::signbit(
      pdfcli::NumberOf(host, pdfcli::ValueOf(host, back.get(), "N"))));
}

// What people write by hand is taken too: JSON true and false, a decoded
// text in place of the hex, any member order.
TEST_F(JsonValuesTest, HandWrittenFormsAreTaken) {
  ContainerRef settings =
      Settings(R"({"Optimize": true, "Off": false,)"
               R"( "Description": {"ENU": {"decoded": "Small files",)"
               R"( "type": "JoboptionsUnicodeString"}},)"
               R"( "Max": {"type": "Number", "value": "Infinity"}})");
  // The result is the written form of what was read: true has become the name "true", type comes
  // first although it was given last, and the missing text is worked out from decoded as FEFF
  // followed by four hex digits for each character, S giving 0053.
  EXPECT_EQ(Json(settings.get()),
            R"({"Optimize":"true","Off":"false","Description":{"ENU":)"
            R"({"type":"JoboptionsUnicodeString","text":)"
            R"("FEFF0053006D0061006C006C002000660069006C00650073",)"
            R"("decoded":"Small files"}},)"
            R"("Max":{"type":"Number","value":"Infinity"}})");
  // Spaces and line ends between the digits are skipped, but the leading FEFF is required: 0041
  // without it gives nullopt.
  EXPECT_EQ(pdfcli::DecodedUtf16Hex("FEFF 0041\r\n0042"), "AB");
  EXPECT_EQ(pdfcli::DecodedUtf16Hex("0041"), std::nullopt);
  // D800 is the first half of a surrogate pair, and no second half follows.
  EXPECT_EQ(pdfcli::DecodedUtf16Hex("FEFFD800"), std::nullopt);
  // Seven digits leave the last UTF-16 unit incomplete.
  EXPECT_EQ(pdfcli::DecodedUtf16Hex("FEFF004"), std::nullopt);
}

TEST_F(JsonValuesTest, RefusalsNameTheJsonPath) {
  struct Case {
    std::string json;
    std::string refusal;  // the start of the message
  };
  // The object is one level and the 256 arrays bring the depth to 257, one too many. The brackets
  // are never closed either, so the depth has to be refused before the missing end is noticed.
  std::string deep = "{\"A\":";
  for (int i = 0; i < 256; ++i) deep += "[";
  // In a path, "." alone is the document, .A a member, [1] an array element, and a name that is
  // not plain stands quoted in brackets. Names are compared after their # escapes are decoded, so
  // "#41" collides with "A". A type member decides how its object is judged even when it comes
  // last: in the row with members a to e, the complaint is about 'a' and not about the null in e,
  // so a reader going member by member cannot report that null at once.
  const Case cases[] = {
      {R"({"A": 1, "A": 2})", "at .A: the member is given twice"},
      {R"({"A": {"B": [1, null]}})", "at .A.B[1]: null is no settings value"},
      {R"({"A": "x y"})", "at .A: the name 'x y' holds the delimiter #20"},
      {R"({"A": ""})", "at .A: the name '' is empty"},
      {R"({"A": "#00"})", "at .A: the name '#00' holds a zero byte"},
      {R"({"A": "#4"})", "at .A: the name '#4' has a # that is not"},
      {R"({"a b": 1})", "at .[\"a b\"]: the key 'a b' holds the delimiter"},
      {"{\"" + std::string(256, 'k') + "\": 1}", "at .kkkk"},
      {R"({"A": {"type": "Foo", "text": "x"}})", "at .A: unknown type 'Foo'"},
      {R"({"A": {"type": "JoboptionsString", "text": "x", "hex": "78"}})",
       "at .A: give text or hex, not both"},
      {R"({"A": {"type": "JoboptionsString", "text": "a)b"}})",
       "at .A: the text would not read back"},
      {R"({"A": {"type": "JoboptionsString", "text": "a\\"}})",
       "at .A: the text would not read back"},
      {R"({"A": {"type": "JoboptionsUnicodeString", "text": "00>"}})",
       "at .A: the text of a <hex string> may hold no >"},
      {R"({"A": {"type": "JoboptionsUnicodeString", "hex": "4"}})",
       "at .A.hex: must be hex digits"},
      {R"({"A": {"type": "JoboptionsUnicodeString", "text": "FEFF0041",)"
       R"( "decoded": "B"}})",
       "at .A: its decoded text does not agree"},
      {R"({"A": {"type": "Number", "value": "1"}})",
       "at .A: a Number's value is Infinity"},
      {R"({"A": {"type": "KalderData", "text": "x"}})",
       "at .A: a KalderData value (the text after the settings) stands only"},
      {R"({"KalderData": "x"})", "at .KalderData: KalderData, the text"},
      {R"([1])", "at .: settings are one JSON object"},
      {R"({"A": 1} x)", "is not JSON: "},
      {deep, "at .A"},
      // The text's refusals come before the values', the document's before
      // its members', and the first member's before the next.
      {R"({"A": null, "B": 1, "B": 2})", "at .B: the member is given twice"},
      {R"({"A": null, "B": )", "is not JSON: "},
      {R"({"A": null, "B": [{"C": 1, "C": 2}]})",
       "at .B[0].C: the member is given twice"},
      {R"({"A": null, "type": "Number", "value": "NaN"})",
       "at .: settings are one JSON object"},
      {R"({"A": null, "B": "x y"})", "at .A: null is no settings value"},
      {R"({"A": [1, "x y"], "B": null})", "at .A[1]: the name 'x y'"},
      {R"({"A": [[1], [2, "x y"]]})", "at .A[1][1]: the name 'x y'"},
      {R"({"a b": [null]})", "at .[\"a b\"]: the key 'a b'"},
      {R"({"KalderData": [null]})", "at .KalderData: KalderData, the text"},
      {R"({"A": {"type": "Number", "value": [null]}})",
       "at .A.value: must be a string"},
      {R"({"A": {"a": 1, "b": 2, "c": 3, "d": 4, "e": [null], "type": )"
       R"("Number"}})",
       "at .A: a Number has only the members type and value, not 'a'"},
      {R"({"A": {"B": null, "type": "JoboptionsString", "text": "x"}})",
       "at .A: a JoboptionsString has the members type and text"},
      {R"({"A": 1, "#41": 2})",
       "at .[\"#41\"]: the member names 'A' (at .A) and '#41' stand for"},
      {R"({"B": [{"type": 1, "#74ype": 2}]})",
       "at .B[0][\"#74ype\"]: the member names 'type'"},
      {R"(1)", "at .: settings are one JSON object"},
      {R"({"type": "Number", "value": "NaN"})",
       "at .: settings are one JSON object"},
  };
  for (const Case& c : cases) {
    const std::string refusal = Refusal(c.json);
    // Only the start is compared, so a row may stop before the wording that does not matter to it.
    // A refusal shorter than expected still fails, since substr then returns all of it.
    EXPECT_EQ(refusal.substr(0, c.refusal.size()), c.refusal) << c.json << "\n"
                                                              << refusal;
  }
  // The deepest nesting taken: 255 arrays and the object around them make exactly 256 levels.
  std::string fits = "{\"A\":";
  for (int i = 0; i < 255; ++i) fits += "[";
  for (int i = 0; i < 255; ++i) fits += "]";
  EXPECT_EQ(Refusal(fits + "}"), "");
  // A typed value's text need not be a name.
  EXPECT_EQ(Refusal(R"({"A": {"text": "a b", "type": "JoboptionsString"}})"),
            "");
  EXPECT_NE(Refusal(deep).find("deeper than 256 levels"), std::string::npos);
}

// Adds the merge step on top of the JSON readers. MergeChangesOf only works out what to remove and
// what to put; Merged carries that out, so a test sees both the plan's changes flag and the final
// settings.
class MergePatchTest : public JsonValuesTest {
 protected:
  // The settings after the patch, as JSON, made as set --merge makes them.
  std::string Merged(const std::string& settingsJson, const std::string& patch,
                     bool* changes = nullptr) {
    ContainerRef settings = Settings(settingsJson);
    const std::string before = Json(settings.get());
    pdfcli::MergeChanges merge =
        pdfcli::MergeChangesOf(host, settings.get(), pdfcli::ReadJson(patch));
    // Nothing the settings hold is changed in place.
    EXPECT_EQ(Json(settings.get()), before);
    // Keys are removed and put at the top level only. As the settings were not touched before this
    // point, a change deep inside D arrives as a complete new value for D.
    for (const std::string& key : merge.removals) {
      pdfcli::Remove(host, settings.get(), key);
    }
    for (const auto& [key, value] : merge.values) {
      pdfcli::Put(host, settings.get(), key, value.get());
    }
    if (changes != nullptr) *changes = merge.changes;
    return Json(settings.get());
  }
};

TEST_F(MergePatchTest, MembersReplaceNullRemovesObjectsMerge) {
  struct Case {
    std::string settings;
    std::string patch;
    std::string result;
    bool changes;
  };
  // In the second row Q is replaced, the array H is replaced whole instead of joined, and E is
  // merged: X goes, K stays, Y is added. N is new, and its null member Z leaves no trace. The last
  // three rows report no change: removing an absent key, giving equal values, and an empty patch.
  const Case cases[] = {
      {R"({"Binding":"Left","Description":{"ENU":"x"},"A":1})",
       R"({"Binding":"Right","Description":null})",
       R"({"Binding":"Right","A":1})", true},
      {R"({"D":{"Q":1,"H":[1,2],"E":{"X":1,"K":3}}})",
       R"({"D":{"Q":2,"H":[3],"E":{"X":null,"Y":2},"N":{"Z":null,"W":1}}})",
       R"({"D":{"Q":2,"H":[3],"E":{"K":3,"Y":2},"N":{"W":1}}})", true},
      // A typed value replaces whole; an object replaces what is no
      // dictionary.
      {R"({"S":{"type":"JoboptionsString","text":"a"},"N":1})",
       R"({"S":{"type":"JoboptionsString","text":"b"},"N":{"A":1,"B":null}})",
       R"({"S":{"type":"JoboptionsString","text":"b"},"N":{"A":1}})", true},
      {R"({"A":1})", R"({"Absent":null})", R"({"A":1})", false},
      {R"({"A":1,"D":{"B":2}})", R"({"A":1,"D":{"B":2}})",
       R"({"A":1,"D":{"B":2}})", false},
      {R"({"A":1})", R"({})", R"({"A":1})", false},
  };
  for (const Case& c : cases) {
    bool changes = false;
    // Passing the expected text through parse and dump evens out its spelling but keeps the member
    // order, so a replaced member must hold its place and a new one must come last.
    EXPECT_EQ(Merged(c.settings, c.patch, &changes),
              nlohmann::ordered_json::parse(c.result).dump())
        << c.patch;
    EXPECT_EQ(changes, c.changes) << c.patch;
  }
}

TEST_F(MergePatchTest, PatchesThatAreNoObjectOrHoldBadValuesAreRefused) {
  // An object with a type is a single typed value, not a set of members to merge, and a null in an
  // array names no member that could be removed.
  for (const auto& [patch, refusal] :
       std::vector<std::pair<std::string, std::string>>{
           {R"([1])", "at .: a merge patch of settings is one JSON object"},
           {R"({"type":"JoboptionsString","text":"a"})", "at .: a merge"},
           {R"({"D":{"B":[null]}})", "at .D.B[0]: null removes a member only"},
           {R"({"D":{"x y":1}})", "at .D[\"x y\"]: the key 'x y'"},
       }) {
    try {
      Merged(R"({"D":{"B":1}})", patch);
      // Without this a patch that is wrongly taken would pass unnoticed; it records the failure
      // and lets the remaining rows run.
      ADD_FAILURE() << patch << " was taken";
    } catch (const pdfcli::JsonValueError& error) {
      EXPECT_EQ(std::string(error.what()).substr(0, refusal.size()), refusal)
          << error.what();
    }
  }
}

}  // namespace
