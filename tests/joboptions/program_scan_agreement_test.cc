// The pdfsettings program scans joboptions text itself to find what the
// reader drops or passes over, and where it fails. Its scan must agree with
// the reader on every text: the same texts fail, and of the others the
// reader keeps exactly as many entries as the scan counts. Texts are made
// of pieces that hit every rule (drops, passed-over text, keys given twice,
// nesting, the operator and the tail), from a fixed seed.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "joboptions/joboptions_scan.h"
#include "joboptions_test.h"

namespace {

using KOB_T_NMT::CPOSDict;

const char* const kPieces[] = {
    "<<",          ">>",       "/A",    "/B",
    "/C",          " ",        "\r\n",  "(x",
    "(y)",         ")",        "\\)",   "\\\\)",
    "<41>",        "<",        ">",     "[",
    "]",           "1",        "1e3",   "-",
    "08",          "0x1F",     "1.5",   ".5",
    "true",        "false",    "junk",  "%c\n",
    "%",           "{",        "/",     "setkalderparams",
    "/(",          "<</D 1>>", "[1 2]", "\xEF\xBB\xBF",
    "/KalderData",
};

std::string RandomText(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> count(0, 12);
  std::uniform_int_distribution<int> shape(0, 3);
  std::string text;
  if (shape(random) != 0) text += "<< ";
  for (int i = count(random); i > 0; --i) {
    text += kPieces[piece(random)];
    if (shape(random) != 0) text += ' ';
  }
  if (shape(random) != 0) text += " >> setkalderparams\r\n<< >> setpagedevice";
  return text;
}

class ProgramScanAgreementTest : public JoboptionsTest {};

TEST_F(ProgramScanAgreementTest,
       TheScanFailsWhereTheReaderFailsAndCountsItsEntries) {
  std::mt19937 random(19);
  int failing = 0;
  int dropping = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomText(random);
    const pdfcli::ScanResult scan = pdfcli::ScanJoboptions(text);
    bool readerFailed = false;
    std::string why;
    int32_t entries = 0;
    try {
      CPOSDict settings = ReadText(text);
      entries = settings.Count();
      if (settings.Has("KalderData")) --entries;
    } catch (const std::exception& error) {
      readerFailed = true;
      why = error.what();
    }
    ASSERT_EQ(scan.failure.has_value(), readerFailed)
        << "'" << text << "'"
        << (scan.failure ? ": " + scan.failure->message : ": " + why);
    if (readerFailed) {
      ++failing;
      continue;
    }
    ASSERT_EQ(static_cast<int32_t>(scan.entries), entries)
        << "'" << text << "'";
    if (pdfcli::LosesEntries(scan)) ++dropping;
  }
  // The pieces make both kinds common enough to mean something.
  EXPECT_GT(failing, 1000);
  EXPECT_GT(dropping, 200);
}

}  // namespace
