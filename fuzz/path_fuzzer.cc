// libFuzzer target: arbitrary bytes as the path buffer of NewFromFile and
// Write, through the registered procedures, as a host hands a path over
// (odd sizes, byte-order marks, lone surrogates, NULs and paths beyond 2047
// units included).
//
// The target first decodes the buffer itself, as UTF-16 big-endian with the
// component's mark rule, and checks that the component's own native form of
// the path says the same; only then does it decide whether the path may be
// used: a path that is absolute or climbs out with ".." is decoded and
// checked but never opened, any other one is used relative to the sandbox's
// work folder. Checks on a path that is used:
//   - odd size, a lone surrogate or a zero unit before a unit that is not
//     zero: no file can have that name (the path would be cut); NewFromFile
//     reports "Error" and answers 0, Write answers "Error" (number 2)
//     without a report;
//   - a legal file name in the work folder (alone or after "./" levels, at
//     most 255 bytes, not "."): Write succeeds;
//   - otherwise Write either succeeds, after which NewFromFile of the same
//     buffer reads the same text back, or answers "Error" (number 2) without
//     a report, after which NewFromFile reports "Error" and answers 0.
// Afterwards the work folder is emptied and the host holds nothing.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "binding/shared_buffer.h"
#include "filemgmt/native_wide_text.h"
#include "filemgmt/shared_unicode_string.h"
#include "fuzz_support.h"
#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "pdfsettings/standard_texts.h"
#include "sandbox.h"

const char* const fuzzing::kTargetName = "path_fuzzer";

namespace {

using fuzzing::Fail;
using PDFSettingsImpl::StandardSchemaText;

struct DecodedPath {
  bool oddSize = false;
  bool loneSurrogate = false;
  bool innerZero = false;  // a zero unit that a non-zero unit follows
  std::u16string units;    // up to the first zero unit
  std::string utf8;        // lone surrogates as U+FFFD
};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

DecodedPath Decode(const std::string& bytes) {
  DecodedPath path;
  path.oddSize = bytes.size() % 2 != 0;
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                   static_cast<unsigned char>(bytes[i + 1]));
  }
  if (!units.empty() && units[0] == 0xFEFF) {
    units.erase(0, 1);
  } else if (!units.empty() && units[0] == 0xFFFE) {
    units.erase(0, 1);
    for (char16_t& unit : units) {
      unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
    }
  }
  const std::size_t zero = units.find(u'\0');
  path.units = units.substr(0, zero);
  path.innerZero = zero != std::u16string::npos &&
                   units.find_first_not_of(u'\0', zero) != std::u16string::npos;
  for (std::size_t i = 0; i < path.units.size(); ++i) {
    const char16_t unit = path.units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < path.units.size() &&
        path.units[i + 1] >= 0xDC00 && path.units[i + 1] <= 0xDFFF) {
      AppendUtf8(path.utf8, 0x10000 + ((unit - 0xD800) << 10) +
                                (path.units[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      path.loneSurrogate = true;
      AppendUtf8(path.utf8, 0xFFFD);
    } else {
      AppendUtf8(path.utf8, unit);
    }
  }
  return path;
}

// Relative and never above the folder it is taken in.
bool StaysInside(std::string_view path) {
  if (!path.empty() && path.front() == '/') return false;
  while (true) {
    const std::size_t slash = path.find('/');
    if (path.substr(0, slash) == "..") return false;
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

// The component's native form of the buffer must be the decoder's, or the
// decision to open it would rest on a wrong reading.
void CheckComponentReading(KOBSharedBuffer buffer, const DecodedPath& path) {
  if (path.oddSize) return;
  const SharedUnicodeString text(KOB_T_NMT::CKOBSharedBuffer::Share(buffer));
  const NativeWideText native(text);
  std::u16string units;
  for (const WCHAR* unit = native.Get(); *unit != 0; ++unit) {
    units += static_cast<char16_t>(*unit);
  }
  if (units != path.units) Fail("the component reads the path otherwise");
}

void ExpectCannotOpen(const pdfhost::SettingsInterfaceProcs& procs,
                      KOBSharedBuffer buffer, KOBError writeError) {
  if (writeError == nullptr) Fail("Write succeeded on a path it cannot open");
  const std::string message = fuzzing::ErrorMessage(writeError);
  const int32_t number = fuzzing::ErrorNumber(writeError);
  fuzzing::ReleaseError(writeError);
  if (message != "Error" || number != 2) {
    Fail("Write answered " + message + " for a path it cannot open");
  }
  if (!fuzzing::TakeReports().empty()) Fail("a refused Write was reported");
  KOBContainer settings = procs.NewFromFile(buffer, StandardSchemaText);
  if (settings != nullptr) {
    fuzzing::ReleaseContainer(settings);
    Fail("NewFromFile opened a path that Write could not");
  }
  const std::vector<std::string> reports = fuzzing::TakeReports();
  if (reports != std::vector<std::string>{"Error"}) {
    Fail("NewFromFile of a path it cannot open reported otherwise");
  }
}

// Whether Write must succeed on the path in the empty work folder: a legal
// name of a file there, alone or after "./" levels: not empty, not "." (the
// folder itself), no longer than a file name may be, and nothing the
// decoder found wrong.
bool MustWrite(const DecodedPath& path) {
  if (path.oddSize || path.loneSurrogate || path.innerZero) return false;
  std::string_view name = path.utf8;
  while (name.substr(0, 2) == "./") {
    name.remove_prefix(2);
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  }
  constexpr std::size_t kLongestName = 255;  // bytes, as Linux allows
  return !name.empty() && name != "." && name.size() <= kLongestName &&
         name.find('/') == std::string_view::npos;
}

void UsePath(const pdfhost::SettingsInterfaceProcs& procs,
             KOBContainer settings, KOBSharedBuffer buffer,
             const DecodedPath& path) {
  const fuzzing::InSandbox inside;
  KOBError error = procs.Write(settings, buffer);
  if (error != nullptr && MustWrite(path)) {
    const std::string message = fuzzing::ErrorMessage(error);
    fuzzing::ReleaseError(error);
    Fail("Write failed on a legal file name in the work folder: " + message);
  }
  if (path.oddSize || path.loneSurrogate || path.innerZero ||
      error != nullptr) {
    ExpectCannotOpen(procs, buffer, error);
    return;
  }
  if (!fuzzing::TakeReports().empty()) Fail("a Write was reported");
  const std::string text =
      fuzzing::ContentsOf(procs.GetJobOptionsData(settings));
  KOBContainer reread = procs.NewFromFile(buffer, StandardSchemaText);
  if (reread == nullptr) Fail("a written path does not read");
  const std::string again =
      fuzzing::ContentsOf(procs.GetJobOptionsData(reread));
  fuzzing::ReleaseContainer(reread);
  if (again != text) Fail("a written path reads back another text");
  if (!fuzzing::TakeReports().empty()) Fail("reading a written path reported");
}

void CheckPath(const std::string& bytes) {
  const pdfhost::SettingsInterfaceProcs procs;
  if (!procs.Complete()) Fail("the procedures are not registered");
  static const pdfhost::POSObjectStaticsProcs statics;
  static const pdfhost::ContainerProcs containers;
  const char* message = nullptr;
  POSObject dict = containers.AddRef(
      statics.CreateFromText("<CompatibilityLevel 1.4>", &message));
  KOBContainer settings = procs.NewFromDict(dict, StandardSchemaText);
  containers.Release(dict);
  if (settings == nullptr) Fail("NewFromDict refused a dictionary");

  KOBSharedBuffer buffer = fuzzing::NewBufferOf(bytes);
  const DecodedPath path = Decode(bytes);
  CheckComponentReading(buffer, path);
  if (StaysInside(path.utf8)) UsePath(procs, settings, buffer, path);
  fuzzing::ReleaseBuffer(buffer);
  fuzzing::ReleaseContainer(settings);
  fuzzing::EmptySandbox();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox();
  // Files are written and made durable (fsync): on a busy machine that alone
  // can take a second, so only a hang is bounded here.
  fuzzing::Round round(std::chrono::seconds(10));
  CheckPath(std::string(reinterpret_cast<const char*>(data), size));
  round.Finish();
  return 0;
}
