// The exact bytes of the standard texts and of the built-in cloak table:
// a digest of each. The structural tests check names and order; these
// catch any other change (a range bound, a member taken out of a set, a
// type, a preset's flag). A deliberate change of a text updates its digest
// here, on purpose.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "filemgmt/cloak_table.h"
#include "pdfsettings/standard_texts.h"
#include "stdtexts_test.h"

namespace {

// 64-bit FNV-1a of the text's bytes, and their count, as hexadecimal.
std::string Digest(const char* text) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  const std::size_t size = std::strlen(text);
  for (std::size_t i = 0; i < size; ++i) {
    hash = (hash ^ static_cast<unsigned char>(text[i])) * 0x100000001b3u;
  }
  char digest[40];
  std::snprintf(digest, sizeof digest, "%016llx:%zu",
                static_cast<unsigned long long>(hash), size);
  return digest;
}

using DigestsTest = StandardTextsTest;

TEST_F(DigestsTest, EachTextIsExactlyTheOneReviewed) {
  EXPECT_EQ(Digest(PDFSettingsImpl::StandardSchemaText),
            "3a7806cf35d3755f:14856");
  EXPECT_EQ(Digest(PDFSettingsImpl::StandardDefaultsText),
            "602a6cea2f42761c:4419");
  EXPECT_EQ(Digest(PDFSettingsImpl::JapaneseMarksDefaultsText),
            "20ab47d732fe3cd0:92");
  EXPECT_EQ(Digest(kDefaultCloakText), "755c224ab6cb1dfc:664");
}

}  // namespace
