// CPOSObject::CreateFromText: every element of the host's text syntax, the
// texts it cannot read, and the may-fail flag.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "binding/errors.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_number.h"
#include "pos/pos_object.h"
#include "pos/pos_string.h"
#include "support/component_test.h"

namespace {

using namespace KOB_T_NMT;

// Reads texts into host objects and turns the results back into a short notation, so that a whole
// tree can be compared as one string. Read passes no message pointer and a false may-fail flag, so
// an unreadable text raises an exception. Describe then walks the value recursively. The remaining
// tests cover refused texts, deep nesting and allocation failures, and check that no containers
// stay alive after a refusal.
CPOSObject Read(const char* text) {
  return CPOSObject::CreateFromText(text, nullptr, false);
}

// A compact description of a value: numbers as written by %g, strings in
// quotes, arrays in [], dictionaries in <> with their keys.
std::string Describe(const CPOSObject& value) {
  // Strings are tested first and then converted, because the CPOSString conversion takes no
  // may-fail flag. The other kinds use a downcast with the flag set, which gives an empty wrapper
  // and lets the next kind be tried.
  if (CPOSString::IsPOSString(value)) {
    return '"' + std::string(CPOSString(value).Get()) + '"';
  }
  if (CPOSNumber number(value, true); !number.IsEmpty()) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number.Get());
    return text;
  }
  if (CPOSArray array(value, true); !array.IsEmpty()) {
    std::string text = "[";
    for (int32_t i = 0; i < array.Count(); ++i) {
      // Each element is described by the same function, so [1 (x) Name <>] becomes [1 "x" "Name"
      // <>]. The blank goes before every element but the first.
      text += (i == 0 ? "" : " ") + Describe(array.GetAt(i, false));
    }
    return text + "]";
  }
  if (CPOSDict dict(value, true); !dict.IsEmpty()) {
    // Keys in the host's order; the cases below use one or a few keys.
    std::string text = "<";
    CPOSDictIterator it(dict);
    bool first = true;
    // The flag is cleared in the loop step, after the first entry has been written, so <A 1 B 2>
    // gets one blank between its entries and none at the start.
    for (it.Begin(); !it.IsDone(); it.Next(), first = false) {
      text += (first ? "" : " ") + std::string(it.CurKey()) + " " +
              Describe(dict.Get(it.CurKey(), false));
    }
    return text + ">";
  }
  // Reached by an empty wrapper and by kinds not tested above, such as binary data.
  return "?";
}

class CreateFromTextTest : public ComponentTest {};

TEST_F(CreateFromTextTest, EverySyntaxElement) {
  // A number is an optional minus, digits and, after a point, more digits; 1., .5, +1 and 1e3 miss
  // that form and come back as strings. Bare words are strings too, true included. A repeated key
  // keeps its last value, so <K 1 K 2> has one entry. Describe writes keys without quotes, so a
  // key given in parentheses shows only its text.
  struct Case {
    const char* text;
    const char* described;
  } cases[] = {
      {"<>", "<>"},
      {"<Key 1>", "<Key 1>"},
      {"10", "10"},
      {"-3", "-3"},
      {"1.5", "1.5"},
      {"-0.25", "-0.25"},
      {"1.", "\"1.\""},
      {".5", "\".5\""},
      {"+1", "\"+1\""},
      {"1e3", "\"1e3\""},
      {"true", "\"true\""},
      {"Left", "\"Left\""},
      {"(PDFX1a:2001)", "\"PDFX1a:2001\""},
      {"(with blanks\tand tab)", "\"with blanks\tand tab\""},
      {"()", "\"\""},
      {"[]", "[]"},
      {"[1 (x) Name <>]", "[1 \"x\" \"Name\" <>]"},
      {"[ Coord Coord]", "[\"Coord\" \"Coord\"]"},
      {"<max 100>", "<max 100>"},
      {"<(Key with blanks) 1>", "<Key with blanks 1>"},
      {"<A<B[1 2]>>", "<A <B [1 2]>>"},
      {"<K 1 K 2>", "<K 2>"},
      {" \t\r\n<\tK\t\t1 >\r\n ", "<K 1>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CPOSObject value = Read(c.text);
    ASSERT_FALSE(value.IsEmpty());
    // The returned wrapper holds the only reference to the top object.
    EXPECT_EQ(HostRefCount(value.Handle()), 1);
    EXPECT_EQ(Describe(value), c.described);
  }
}

TEST_F(CreateFromTextTest, ASchemaLikeText) {
  CPOSDict schema(
      Read("<PositiveInt\t<category int minexcl 0> "
           "Rect\t<category array membertype [ Coord Coord Coord Coord]> "
           "Boolean\t<category string oneof [true false]> >"),
      false);
  EXPECT_EQ(schema.Count(), 3);
  CPOSDict rect = schema.GetDict("Rect", false);
  EXPECT_STREQ(CPOSString(rect.Get("category", false)).Get(), "array");
  // Repeated words stay separate elements, unlike repeated keys in a dictionary.
  EXPECT_EQ(rect.GetArray("membertype", false).Count(), 4);
  EXPECT_EQ(
      CPOSNumber(schema.GetDict("PositiveInt", false).Get("minexcl", false),
                 false)
          .Get(),
      0);
}

TEST_F(CreateFromTextTest, TextsTheHostCannotRead) {
  // These are blank texts, brackets left open, a key without a value, closing brackets without an
  // opening one, and a complete value followed by more text.
  const char* texts[] = {
      "",  "   ", "<", "<K>",        "<K 1",   "[1",     "(abc",
      ")", ">",   "]", "<K 1> tail", "<K 1>>", "<(K) >", "[1 2] 3",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // The pointer starts at a known text, so the checks below can tell that the call replaced it.
    const char* message = "untouched";
    CPOSObject value = CPOSObject::CreateFromText(text, &message, true);
    EXPECT_TRUE(value.IsEmpty());
    ASSERT_NE(message, nullptr);
    EXPECT_STRNE(message, "untouched");
    EXPECT_STRNE(message, "");

    message = nullptr;
    // Without the flag the same text raises an exception, yet the message pointer must still have
    // been set.
    try {
      CPOSObject::CreateFromText(text, &message, false);
      ADD_FAILURE() << "read an unreadable text";
    } catch (const POSException& e) {
      EXPECT_STREQ(e.what(), "CreateFromText failed");
    }
    EXPECT_NE(message, nullptr);
    EXPECT_TRUE(CPOSObject::CreateFromText(text, nullptr, true).IsEmpty());
  }
  // Texts such as <K 1 and [1 fail after a container was begun, so this shows that partly built
  // values are released.
  EXPECT_EQ(pdfhost::Live().containers, 0u);
}

TEST_F(CreateFromTextTest, NestingBeyondTheHostsLimitIsRefused) {
  // The brackets balance, so only the depth of 300 can be the reason for the refusal.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  const char* message = nullptr;
  EXPECT_TRUE(
      CPOSObject::CreateFromText(deep.c_str(), &message, true).IsEmpty());
  EXPECT_NE(message, nullptr);
  EXPECT_EQ(pdfhost::Live().containers, 0u);
}

TEST_F(CreateFromTextTest, ReadingLeavesNothingWhateverFails) {
  const SweepResult sweep = SweepFaults(pdfhost::Resource::Any, [] {
    // The text nests an array and a dictionary inside a dictionary, so failures can strike while
    // outer containers are only partly filled.
    CPOSDict dict(Read("<A [1 (x)] B <C 2>>"), false);
    EXPECT_EQ(dict.Count(), 2);
  });
  // A sweep that recorded no failure would have proved nothing.
  EXPECT_FALSE(sweep.failures.empty());
}

}  // namespace
