// libFuzzer target: arbitrary bytes as joboptions text, taken the whole way
// a host takes a settings file, through the registered procedures of
// "PDFSettingsInterface" as the host's lookup finds them:
//
//   NewFromStream -> IsPDFSettingsValid -> GetJobOptionsData -> GetSettings
//   -> SetSettings (the object's own settings) -> Write -> IsDirty
//   -> NewFromFile of the written file -> GetJobOptionsData
//
// Checks: a text that does not read is refused with exactly one report, one
// of the reader's two messages; a text that reads makes an object and
// nothing is reported from then on; both failure arrays are well formed and
// SetSettings with the object's own settings answers what
// IsPDFSettingsValid answered; Write succeeds, the file holds exactly the
// text of GetJobOptionsData, the object is then clean, and the file reads
// back to settings that write it again; that file, read into a new object,
// gives its own text back byte for byte. A "KalderData" entry of the text's
// dictionary that is no bindata is one refusal of the writer: GetJobOptionsData
// reports it and Write fails without leaving a file. A number that is not
// finite (the reader makes an infinity of a number beyond a double's range)
// is the other: GetJobOptionsData gives the discarded text, and Write fails
// with error 7, leaving no file. Afterwards the host holds nothing.
//
// It writes files, so it runs only inside its sandbox (sandbox.h).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "pdfsettings/standard_texts.h"
#include "pos/pos_object.h"
#include "sandbox.h"
#include "writer_refusals.h"

const char* const fuzzing::kTargetName = "procedures_fuzzer";

namespace {

using fuzzing::Fail;
using PDFSettingsImpl::StandardSchemaText;

const char* const kReaderErrors[] = {
    "Joboptions_To_CPOSDict joboptions file is invalid",
    "GetValue for joboptions is unknow type"};

// The path of the written file as a host hands it over: UTF-16 big-endian
// with the mark first.
std::string PathBytes(const std::string& path) {
  std::string bytes = "\xFE\xFF";
  for (char c : path) {
    bytes += '\0';
    bytes += c;
  }
  return bytes;
}

std::string FileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ExpectNoReport(const char* after) {
  const std::vector<std::string> reports = fuzzing::TakeReports();
  if (!reports.empty()) {
    Fail(std::string("reported after ") + after + ": " + reports.front());
  }
}

bool Equal(POSObject a, POSObject b) {
  return KOB_T_NMT::CPOSObject(a).IsEqual(KOB_T_NMT::CPOSObject(b));
}

// The writer's one refusal of what the reader makes: a "KalderData" entry
// of the text's dictionary that is no bindata. The text is refused with
// the downcast failure, and Write must then fail without leaving a file.
void CheckKalderDataRefusal(const pdfhost::SettingsInterfaceProcs& procs,
                            KOBContainer settings, KOBSharedBuffer pathBuffer,
                            const std::string& path) {
  const std::vector<std::string> reports = fuzzing::TakeReports();
  if (reports != std::vector<std::string>{
                     "downcast from CPOSObject to CPOSBinData failed"}) {
    Fail("GetJobOptionsData failed with " +
         (reports.empty() ? std::string("no report") : reports[0]));
  }
  KOBError error = procs.Write(settings, pathBuffer);
  if (error == nullptr) Fail("Write succeeded where GetJobOptionsData failed");
  fuzzing::ReleaseError(error);
  ExpectNoReport("a refused Write");
  if (std::ifstream(path).good()) Fail("a refused Write left a file");
}

// The writer's refusal of a number that is not finite: the settings must
// hold one, and Write must refuse them with error 7 without leaving a file.
void CheckNonFiniteRefusal(const pdfhost::SettingsInterfaceProcs& procs,
                           KOBContainer settings, KOBSharedBuffer pathBuffer,
                           const std::string& path) {
  const KOB_T_NMT::CPOSObject own(procs.GetSettings(settings));
  ExpectNoReport("GetSettings");
  if (!fuzzing::HoldsNonFinite(own)) {
    Fail("GetJobOptionsData discarded settings that hold no unwritable value");
  }
  KOBError error = procs.Write(settings, pathBuffer);
  ExpectNoReport("a refused Write");
  if (error == nullptr) Fail("Write succeeded on a number that is not finite");
  const std::string message = fuzzing::ErrorMessage(error);
  const int32_t number = fuzzing::ErrorNumber(error);
  fuzzing::ReleaseError(error);
  if (number != 7 || message != "GetValue for POSObject is unknow type") {
    Fail("Write refused a number that is not finite with " + message);
  }
  if (std::ifstream(path).good()) Fail("a refused Write left a file");
}

void CheckObject(const pdfhost::SettingsInterfaceProcs& procs,
                 KOBContainer settings) {
  POSObject valid = procs.IsPDFSettingsValid(settings);
  ExpectNoReport("IsPDFSettingsValid");
  fuzzing::CheckFailureArray(valid, "IsPDFSettingsValid");
  const KOB_T_NMT::CPOSObject validity(valid);

  const std::string path = fuzzing::Sandbox() + "/written.joboptions";
  KOBSharedBuffer pathBuffer = fuzzing::NewBufferOf(PathBytes(path));
  KOBStream stream = procs.GetJobOptionsData(settings);
  if (stream == nullptr) {
    CheckKalderDataRefusal(procs, settings, pathBuffer, path);
    fuzzing::ReleaseBuffer(pathBuffer);
    return;
  }
  ExpectNoReport("GetJobOptionsData");
  const std::string text = fuzzing::ContentsOf(stream);
  if (fuzzing::IsDiscardedText(text)) {
    CheckNonFiniteRefusal(procs, settings, pathBuffer, path);
    fuzzing::ReleaseBuffer(pathBuffer);
    return;
  }

  POSObject own = procs.GetSettings(settings);
  ExpectNoReport("GetSettings");
  POSObject failures = procs.SetSettings(settings, own);
  ExpectNoReport("SetSettings");
  fuzzing::CheckFailureArray(failures, "SetSettings");
  if (!Equal(failures, validity.Handle())) {
    Fail(
        "SetSettings with the object's own settings answered otherwise "
        "than IsPDFSettingsValid");
  }

  KOBError error = procs.Write(settings, pathBuffer);
  ExpectNoReport("Write");
  if (error != nullptr) {
    const std::string message = fuzzing::ErrorMessage(error);
    fuzzing::ReleaseError(error);
    Fail("Write failed: " + message);
  }
  if (FileContents(path) != text) {
    Fail("the written file is not the text of GetJobOptionsData");
  }
  if (procs.IsDirty(settings) != 0) Fail("dirty right after Write");
  ExpectNoReport("IsDirty");

  // Writing rounds numbers, so the text read back may differ from the first
  // one; written once more, it must stay as it is: the file that the reread
  // settings wrote, read into a new object, gives that text again.
  KOBContainer reread = procs.NewFromFile(pathBuffer, StandardSchemaText);
  ExpectNoReport("NewFromFile");
  if (reread == nullptr) Fail("the written file does not read");
  error = procs.Write(reread, pathBuffer);
  fuzzing::ReleaseContainer(reread);
  if (error != nullptr) Fail("writing the reread settings failed");
  ExpectNoReport("the second Write");
  const std::string rewritten = FileContents(path);
  KOBContainer fresh = procs.NewFromFile(pathBuffer, StandardSchemaText);
  fuzzing::ReleaseBuffer(pathBuffer);
  ExpectNoReport("reading the rewritten file");
  if (fresh == nullptr) Fail("the rewritten file does not read");
  const std::string again = fuzzing::ContentsOf(procs.GetJobOptionsData(fresh));
  fuzzing::ReleaseContainer(fresh);
  ExpectNoReport("the text of the rewritten file");
  if (again != rewritten) Fail("rewriting the file is not stable");
  fuzzing::EmptySandbox();
}

void CheckText(const std::string& input) {
  const pdfhost::SettingsInterfaceProcs found;
  if (!found.Complete()) Fail("the procedures are not registered");
  const pdfhost::SettingsInterfaceProcs* procs = &found;

  KOBStream stream = pdfhost::NewMemoryStream(input);
  KOBContainer settings = procs->NewFromStream(stream, StandardSchemaText);
  fuzzing::ReleaseContainer(stream);
  const std::vector<std::string> reports = fuzzing::TakeReports();
  if (settings == nullptr) {
    if (reports.size() != 1 ||
        (reports[0] != kReaderErrors[0] && reports[0] != kReaderErrors[1])) {
      Fail("a text that does not read was reported otherwise: " +
           (reports.empty() ? std::string("nothing") : reports[0]));
    }
    return;
  }
  if (!reports.empty()) Fail("a text that reads was reported: " + reports[0]);
  CheckObject(*procs, settings);
  fuzzing::ReleaseContainer(settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox();
  // Files are written and made durable (fsync): on a busy machine that alone
  // can take a second, so only a hang is bounded here.
  fuzzing::Round round(std::chrono::seconds(10));
  CheckText(std::string(reinterpret_cast<const char*>(data), size));
  round.Finish();
  return 0;
}
