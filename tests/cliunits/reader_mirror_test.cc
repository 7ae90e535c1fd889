// The program reads joboptions text two ways on one set of token rules: the
// scan notes what the component's reader would drop or pass over, and the
// strict value reading refuses it. The two must never disagree on a loss:
// a value the strict reading takes is kept whole by the scan, and a value
// whose entry the scan finds lost is refused by the strict reading.
#include <gtest/gtest.h>

#include <string>

#include "cliunits/cliunits_test.h"
#include "joboptions/joboptions_scan.h"

namespace {

TEST_F(CliUnitsTest, TheScanAndTheStrictReadingAgreeOnEveryLoss) {
  const std::string values[] = {
      "300",
      "-3",
      "1.5",
      "1.",
      "-.5",
      "1.5e3",
      "010",
      "0x1F",
      "/Right",
      "true",
      "false",
      "(a\\)b)",
      "(a\\\\)",
      "()",
      "<FEFF0041>",
      "<0A\f0B>",
      "[1 [2 3]]",
      "<< /A 4 >>",
      "300x",
      "1e3",
      "08",
      "0x",
      "-",
      ".",
      "(open",
      "<41",
      "[1 2",
      "<< /A 1 junk >>",
      "<< /A 1 /A 2 >>",
      "[1 (x]",
      "1.5.3",
      "/a(b",
      "<< /A (x >>",
      "[/" + std::string(256, 'n') + "]",
  };
  for (const std::string& value : values) {
    const std::string text = "<< /K " + value + " >> setkalderparams";
    const pdfcli::ScanResult scan = pdfcli::ScanJoboptions(text);
    const bool kept = !scan.failure && !pdfcli::LosesEntries(scan);
    const bool taken = Refusal(value).empty();
    if (taken) {
      EXPECT_TRUE(kept) << value << ": the strict reading takes it, but the "
                        << "scan finds the entry lost";
    }
    if (!kept) {
      EXPECT_FALSE(taken) << value << ": the scan finds the entry lost, but "
                          << "the strict reading takes it";
    }
  }
}

// A form feed is white space inside a hex string for both readings.
TEST_F(CliUnitsTest, AFormFeedInAHexStringIsWhiteSpace) {
  EXPECT_EQ(Refusal("<0A\f0B>"), "");
  EXPECT_FALSE(pdfcli::LosesEntries(
      pdfcli::ScanJoboptions("<< /K <0A\f0B> >> setkalderparams")));
}

}  // namespace
