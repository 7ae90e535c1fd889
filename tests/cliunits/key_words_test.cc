// The key words: every key and dictionary member that the standard schema
// lets explain tell has its label and description, and the table gives no
// words for a member that no type of its section has.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cliunits/cliunits_test.h"
#include "pdfsettings/standard_texts.h"
#include "schema/key_words.h"
#include "schema/schema_reference.h"

namespace {

using pdfcli::KeyStep;
using pdfcli::KeyWords;
using pdfcli::SchemaReference;
using pdfcli::TypeDescription;

// Checks the word table against the standard schema in both directions. Walk lists key paths by
// going down through dictionary members and array positions; the first test looks each of them up
// with KeyWords::At, then goes back over the table's sections for members that no type has. The
// other tests pin single look-ups and the messages Parse throws. Walk uses one path vector for the
// whole recursion, so a step pushed must be popped before its next sibling is tried.
class KeyWordsTest : public CliUnitsTest {
 protected:
  // Every path below PDFSettings that reaches a dictionary member, with one
  // position for each array ([0], or each position of a fixed array).
  void Walk(const SchemaReference& schema, const std::string& typeName,
            std::vector<KeyStep>& path, std::vector<std::string>& out,
            int level) {
    // Bounds the recursion: a schema whose types lead back to themselves fails here with the path
    // reached instead of running out of stack. The assertion returns from this call only, so the
    // callers go on with their siblings.
    ASSERT_LT(level, 12) << pdfcli::KeyPathText(path);
    for (const std::string& name : pdfcli::DictionaryTypes(schema, typeName)) {
      const TypeDescription type = schema.Describe(name);
      if (type.category == "dict") {
        for (const pdfcli::SchemaMember& member : type.members) {
          path.push_back({member.name});
          // Noted before going down, so a member that holds a dictionary or an array counts as a
          // key itself, besides what lies below it.
          out.push_back(pdfcli::KeyPathText(path));
          Walk(schema, member.type, path, out, level + 1);
          path.pop_back();
        }
      } else if (type.category == "array") {
        // With eachMember set, memberTypes[0] serves for all positions and so must exist. A fixed
        // array of three types gives [0], [1] and [2]. The positions are not noted in out, only
        // members found below them.
        const std::size_t positions =
            type.eachMember ? 1 : type.memberTypes.size();
        for (std::size_t i = 0; i < positions; ++i) {
          path.push_back({"", static_cast<int32_t>(i)});
          Walk(schema, type.memberTypes[type.eachMember ? 0 : i], path, out,
               level + 1);
          path.pop_back();
        }
      }
    }
  }
};

TEST_F(KeyWordsTest, EveryPathOfTheStandardSchemaHasWordsAndNoneAreLeftOver) {
  const SchemaReference schema =
      SchemaReference::Read(host, PDFSettingsImpl::StandardSchemaText);
  const KeyWords& words = KeyWords::Standard();
  std::vector<KeyStep> path;
  std::vector<std::string> paths;
  Walk(schema, "PDFSettings", path, paths, 0);
  // Keeps the loop below from passing on an empty or shallow walk: nested members must bring the
  // paths above the number of the schema's keys.
  EXPECT_GT(paths.size(), schema.Keys().size());
  for (const std::string& text : paths) {
    const auto steps = pdfcli::ParseKeyPath(text);
    ASSERT_FALSE(schema.TypesAt(steps).empty()) << text;
    const pdfcli::Words* found = words.At(schema, steps);
    EXPECT_NE(found, nullptr) << text << " has no words";
    if (found == nullptr) continue;
    EXPECT_FALSE(found->label.empty()) << text;
    EXPECT_EQ(found->description.back(), '.') << text;
  }
  for (const KeyWords::Section& section : words.Sections()) {
    // The union over the section's types: in a section [T U], a member that only U has is still in
    // its place.
    std::set<std::string> members;
    for (const std::string& type : section.types) {
      const TypeDescription description = schema.Describe(type);
      EXPECT_EQ(description.category, "dict")
          << type << " is no dictionary type of the schema";
      for (const auto& member : description.members) {
        members.insert(member.name);
      }
    }
    for (const std::string& member : section.members) {
      EXPECT_EQ(members.count(member), 1u)
          << "words for " << member << ", which no type of ["
          << section.types.front() << " ...] has";
    }
  }
}

TEST_F(KeyWordsTest, ArraysAndAlternativesShareTheirWords) {
  const SchemaReference schema =
      SchemaReference::Read(host, PDFSettingsImpl::StandardSchemaText);
  const KeyWords& words = KeyWords::Standard();
  const auto at = [&](const char* text) {
    return words.At(schema, pdfcli::ParseKeyPath(text));
  };
  ASSERT_NE(at("ColorImageResolution"), nullptr);
  EXPECT_EQ(at("ColorImageResolution")->label, "Colour image resolution");
  EXPECT_EQ(at("ColorImageResolution")->unit, "pixels per inch");
  // This and the next line compare pointers: both paths must reach the same Words entry, not two
  // entries with equal text.
  EXPECT_EQ(at("ColorImageDict/QFactor"), at("GrayACSImageDict/QFactor"));
  EXPECT_EQ(at("ColorImageDict/HSamples[2]"), at("ColorImageDict/HSamples"));
  EXPECT_NE(at("OtherNamespaces[3]/MetricUnit"), nullptr);
  EXPECT_EQ(at("NoSuchKey"), nullptr);
  EXPECT_EQ(at("ColorImageResolution/x"), nullptr);
}

TEST_F(KeyWordsTest, AMalformedTableIsRefusedWithItsLine) {
  const struct {
    const char* table;
    const char* message;
  } cases[] = {
      {"A\tLabel\tWords.\t\n", "line 1: a member before the first [section]"},
      {"[T]\nA\tLabel\tWords.\n", "line 2: not a member, label"},
      {"[T\n", "line 1: no ] ends it"},
      {"[T U]\nA\tL\tW.\t\n\nA\tL\tW.\t\n", "line 4: A has words already in T"},
  };
  for (const auto& c : cases) {
    try {
      KeyWords::Parse(c.table);
      ADD_FAILURE() << c.table;
    } catch (const pdfcli::KeyWordsError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
