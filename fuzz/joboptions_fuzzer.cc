// libFuzzer target: arbitrary bytes read as joboptions text.
//
// A text that reads must write, except when its settings dictionary holds a
// "KalderData" entry that is no bindata, or a number that is not finite (a
// real too large for a double): the writer refuses those by design, and the
// program names them. What it writes must read again, say what the first
// reading said (see settings_match.h), and after one more rewrite come out byte
// for byte as the text before it: writing what was read from written text is a
// fixed point. A text that does not read must fail with one of the reader's two
// errors and nothing else. After every input, with the component
// terminated, the host must hold nothing: no object, reference, atom, block
// or misused handle. The host is then reset, which empties its logs. The
// pdfsettings program's own scan of the text must fail where the reader
// fails and count the entries the reader keeps.
//
// Any other outcome aborts with the reason on stderr, which libFuzzer turns
// into a crash file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "binding/errors.h"
#include "binding/exports.h"
#include "binding/positionable_stream.h"
#include "joboptions/joboptions_scan.h"
#include "joboptions/pdfsettings_parser.h"
#include "pdfsettings/host.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_number.h"
#include "settings_match.h"
#include "writer_refusals.h"

using fuzzing::HoldsNonFinite;
using fuzzing::IsDiscardedText;
using KOB_T_NMT::CKOBPositionableStream;
using KOB_T_NMT::CPDFSettingsError;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::POSException;

namespace {

[[noreturn]] void Fail(const std::string& reason) {
  std::fprintf(stderr, "joboptions_fuzzer: %s\n", reason.c_str());
  std::abort();
}

void ReleaseContainer(KOBContainer container) {
  static const auto release = pdfhost::Find<KOBReleaseContainerProc>(
      "KOBContainerInterface", "Release", "KOBReleaseContainerProc");
  release(container);
}

CPOSDict Read(const std::string& text) {
  KOBStream handle = pdfhost::NewMemoryStream(text);
  if (handle == nullptr) Fail("the host made no stream");
  CKOBPositionableStream stream(handle);
  ReleaseContainer(handle);
  return PDFSettingsParser(stream).Settings();
}

std::string Write(const CPOSDict& settings) {
  PDFSettingsParser parser(settings);
  return pdfhost::StreamContents(parser.Stream().Handle());
}

bool IsReaderError(const CPDFSettingsError& error) {
  return (error.Number() == 6 &&
          std::strcmp(error.what(),
                      "Joboptions_To_CPOSDict joboptions file is invalid") ==
              0) ||
         (error.Number() == 7 &&
          std::strcmp(error.what(), "GetValue for joboptions is unknow type") ==
              0);
}

// The writer's one refusal of a dictionary that the reader made.
bool IsKalderDataRefusal(const POSException& error) {
  return std::strcmp(error.what(),
                     "downcast from CPOSObject to CPOSBinData failed") == 0;
}

std::string RewriteOf(const std::string& text, const char* step) {
  try {
    return Write(Read(text));
  } catch (const std::exception& error) {
    Fail(std::string(step) + " failed: " + error.what());
  }
}

void CheckText(const std::string& input) {
  // The pdfsettings program's own scan must agree with the reader.
  const pdfcli::ScanResult scan = pdfcli::ScanJoboptions(input);
  CPOSDict original;
  try {
    original = Read(input);
  } catch (const CPDFSettingsError& error) {
    if (IsReaderError(error)) {
      if (!scan.failure)
        Fail("the program's scan takes text the reader fails on");
      return;
    }
    Fail(std::string("the reader failed with an unexpected error: ") +
         error.what());
  } catch (const std::exception& error) {
    Fail(std::string("the reader failed with an unexpected exception: ") +
         error.what());
  }

  if (scan.failure) {
    Fail("the program's scan fails on text the reader takes: " +
         scan.failure->message);
  }
  if (static_cast<int32_t>(scan.entries) !=
      original.Count() - (original.Has("KalderData") ? 1 : 0)) {
    Fail("the program's scan counts other entries than the reader keeps");
  }

  std::string written;
  try {
    written = Write(original);
  } catch (const POSException& error) {
    if (IsKalderDataRefusal(error) && original.Has("KalderData")) return;
    Fail(std::string("the writer failed: ") + error.what());
  } catch (const std::exception& error) {
    Fail(std::string("the writer failed: ") + error.what());
  }
  if (IsDiscardedText(written)) {
    if (HoldsNonFinite(original)) return;
    Fail("the writer discarded a dictionary that the reader made");
  }

  CPOSDict reread;
  try {
    reread = Read(written);
  } catch (const std::exception& error) {
    Fail(std::string("written text does not read: ") + error.what());
  }
  std::string difference = SettingsDifference(original, reread);
  if (!difference.empty()) Fail("the rewrite changed " + difference);

  std::string second = RewriteOf(written, "the second rewrite");
  std::string third = RewriteOf(second, "the third rewrite");
  if (second != third) Fail("rewriting is not stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (PDFSettingsInitialize(pdfhost::Lookup()) != 1) {
    Fail("the component did not initialise");
  }
  CheckText(std::string(reinterpret_cast<const char*>(data), size));
  PDFSettingsTerminate();
  std::string leaks = pdfhost::LeakReport();
  if (!leaks.empty()) Fail("the host holds what the input left:\n" + leaks);
  // The host's logs (lookups among them) would otherwise grow with every
  // input.
  pdfhost::Reset();
  return 0;
}
