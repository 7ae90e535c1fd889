/*
 * Turns a path or "-" into settings, schema text or an error message. Settings reach the component
 * either by file name or through a memory stream, and each opening function passes a
 * ProcedureFailure to CannotOpen, which looks for the cause only then. Standard input is kept in
 * one static string shared by the opening, scanning and schema functions, so it can be asked for
 * again after a failure. The write side works the same way: it examines the path and its folder
 * after a write has failed, and tries the write again only if they look fine.
 */
#include "input/settings_source.h"

#include <filesystem>
#include <iostream>
#include <iterator>

#include "component/heap_settings.h"
#include "component/host_stream.h"
#include "errors/command_error.h"
#include "files/native_path.h"
#include "files/path_access.h"
#include "files/size_limit.h"
#include "files/write_cause.h"
#include "joboptions/joboptions_scan.h"
#include "pdfsettings/standard_texts.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

// Compared whole with the component's report in CannotOpen, so it must match that wording byte for
// byte; otherwise a syntax failure is told as a path problem.
constexpr std::string_view kUnreadableText =
    "Joboptions_To_CPOSDict joboptions file is invalid";

constexpr std::string_view kUnknownValueText =
    "GetValue for joboptions is unknow type";

// Read once and kept: the component and the program's own scan both see it.
const std::string& ReadStandardInput() {
  // A second read of std::cin would find it already at its end. If ReadLimited throws, the
  // optional stays empty.
  static std::optional<std::string> read;
  if (!read) {
    read = ReadLimited(std::cin, "standard input");
  }
  return *read;
}

// Where the reader fails in path's text, and why; empty when the program's
// own scan finds no failure.
std::string FailurePlace(const std::string& path) {
  // Gets the text anew through SettingsBytes, since callers may have released theirs by now: a
  // named file is read again, standard input comes from the kept string.
  const std::optional<std::string> bytes = SettingsBytes(path);
  if (!bytes) return {};
  const ScanResult scan = ScanJoboptions(*bytes);
  if (!scan.failure) return {};
  return PlaceText(*bytes, scan.failure->offset) + ": " + scan.failure->message;
}

// Why path cannot be read, as far as the system tells; empty when it finds
// nothing wrong.
std::string ReadProblem(const std::string& path) {
  const PathLook look = LookAt(path);
  if (look.kind == PathKind::kNone) return look.problem;
  if (look.kind == PathKind::kFolder) return "it is a folder, not a file";
  if (look.kind == PathKind::kOther) return "it is not a regular file";
  return OpenProblem(path, false);
}

// The newest report decides; what() stands in when there are none, as back() needs a non-empty
// list.
std::string LastReport(const ProcedureFailure& failure) {
  return failure.reports().empty() ? failure.what() : failure.reports().back();
}

// Never returns, which is why the catch blocks that call it need no return value.
[[noreturn]] void CannotOpen(const std::string& path,
                             const ProcedureFailure& failure) {
  const std::string reported = LastReport(failure);
  if (reported == kUnreadableText || reported == kUnknownValueText) {
    const std::string place = FailurePlace(path);
    throw Failure(
        (path == kStandardInput ? std::string("standard input does")
                                : Shown(path) + " does") +
        " not hold settings the component can read (it reports \"" + reported +
        "\")" + (place.empty() ? std::string() : ":\n  " + Printable(place)) +
        ".\nA settings file holds a dictionary, << /Key value ... >>, "
        "followed by setkalderparams; check that this is one.");
  }
  // "-" is no path to look up: ReadProblem would examine a file of that name.
  const std::string reason =
      path == kStandardInput ? std::string() : ReadProblem(path);
  throw Failure("cannot read the settings file " + Shown(path) + ": " +
                (reason.empty() ? reported
                                : reason + " (the component reports \"" +
                                      reported + "\")") +
                ".\nCheck the path; give - to read the settings from "
                "standard input.");
}

}  // namespace

// Only the exact text counts: "-", "a", "-" gives 2 and is refused, while "./-" names an ordinary
// file.
void CheckStandardInputOnce(const std::vector<std::string>& files) {
  int count = 0;
  for (const std::string& file : files) {
    if (file == kStandardInput) ++count;
  }
  if (count > 1) {
    throw UsageError("standard input (-) can be read only once; name it once");
  }
}

std::optional<std::string> SettingsBytes(const std::string& path) {
  if (path == kStandardInput) return ReadStandardInput();
  if (!ReadProblem(path).empty()) return std::nullopt;
  RefuseOversizedFile(path);
  // Read at the size the file has, so that the text is held once, not in
  // a buffer grown to twice its size.
  std::ifstream in = OpenToRead(path);
  in.seekg(0, std::ios::end);
  // A failed open or seek gives -1 here, which must be caught before the cast to an unsigned size
  // below.
  const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
  if (size < 0) return std::nullopt;
  in.seekg(0);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), size);
  // A file that shrank after it was measured gives fewer bytes: measured 100, read 60, and the 40
  // filler zeros are cut off.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  // A file that grew since it was measured: the rest too.
  in.clear();
  bytes.append(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

ContainerRef OpenSettings(Session& session, const std::string& path,
                          const std::string& schemaText) {
  SettingsCalls& settings = session.settings();
  try {
    if (path == kStandardInput) {
      const ContainerRef stream =
          NewStreamReadOnce(session.host(), ReadStandardInput());
      return settings.NewFromStream(stream.get(), schemaText.c_str());
    }
    RefuseOversizedFile(path);
    return settings.NewFromFile(path, schemaText.c_str());
  } catch (const ProcedureFailure& failure) {
    CannotOpen(path, failure);
  }
}

ContainerRef OpenSettingsOnce(Session& session, const std::string& path,
                              const std::string& schemaText,
                              const BytesScan& scan) {
  SetHeapForLargeFiles();
  std::optional<std::string> bytes = SettingsBytes(path);
  // Reached only for a named file, since standard input always yields a value.
  if (!bytes) return OpenSettings(session, path, schemaText);
  // Stands outside the try, so what scan throws reaches the caller unchanged. The view it gets
  // dies with the reset below, so scan must not keep it.
  scan(*bytes);
  try {
    ContainerRef stream = NewStreamReadOnce(session.host(), *bytes);
    bytes.reset();
    return session.settings().NewFromStream(stream.get(), schemaText.c_str());
  } catch (const ProcedureFailure& failure) {
    CannotOpen(path, failure);
  }
}

// Only an absent option selects the standard schema; an empty path is treated as a file name and
// reported if unreadable.
std::string SchemaText(const std::optional<std::string>& schemaFile) {
  if (!schemaFile) return PDFSettingsImpl::StandardSchemaText;
  std::string text;
  if (*schemaFile == kStandardInput) {
    text = ReadStandardInput();
  } else {
    std::string reason = ReadProblem(*schemaFile);
    if (reason.empty()) {
      std::ifstream in = OpenToRead(*schemaFile);
      text.assign(std::istreambuf_iterator<char>(in),
                  std::istreambuf_iterator<char>());
      if (!in || in.bad()) reason = "the file could not be read";
    }
    if (!reason.empty()) {
      throw Failure("cannot read the schema file " + Shown(*schemaFile) + ": " +
                    reason + ".\nCheck the path given with --schema.");
    }
  }
  // The schema is handed on with c_str(), where a zero byte would silently end it: "ab", zero,
  // "cd" would arrive as "ab".
  if (text.find('\0') != std::string::npos) {
    throw Failure("the schema " + Shown(*schemaFile) +
                  " holds a zero byte; a schema is a text in the host's "
                  "text syntax.");
  }
  return text;
}

// A path that does not exist is no problem in itself, because the write may create it; the folder
// is then what matters.
std::string WriteProblem(const std::string& path) {
  const PathLook look = LookAt(path);
  if (look.kind == PathKind::kFolder) return "it is a folder, not a file";
  if (look.kind == PathKind::kOther) return "it is not a regular file";
  if (look.kind == PathKind::kFile) {
    const std::string problem = OpenProblem(path, true);
    if (!problem.empty()) return problem;
  }
  // A bare name such as "out.txt" has an empty parent, which means the current folder.
  std::filesystem::path folder = NativePath(path).parent_path();
  if (folder.empty()) folder = ".";
  const std::string folderText = PathText(folder);
  const PathLook folderLook = LookAt(folderText);
  if (folderLook.kind == PathKind::kNone) {
    return "the folder '" + WithReplacements(folderText) +
           "': " + folderLook.problem;
  }
  if (folderLook.kind != PathKind::kFolder) {
    return "'" + WithReplacements(folderText) + "' is not a folder";
  }
  const std::string problem = FolderWriteProblem(folderText);
  if (!problem.empty()) {
    return "the folder '" + WithReplacements(folderText) + "': " + problem;
  }
  return {};
}

std::string WriteFailure(Session& session, KOBContainer settings,
                         const std::string& path, const std::string& named,
                         const std::string& componentMessage) {
  std::string reason = WriteProblem(path);
  // The costlier step, building the settings text again and repeating the write, runs only when
  // the path and folder show no fault. If it throws, reason stays empty and the message falls back
  // to the component's words.
  if (reason.empty()) {
    try {
      const ContainerRef text = session.settings().GetJobOptionsData(settings);
      reason = WriteCause(path, ReadStream(session.host(), text.get()));
    } catch (const std::exception&) {
      // The component's message stands alone.
    }
  }
  return "cannot write the settings file " + Shown(named) + ": " +
         (reason.empty() ? componentMessage
                         : reason + " (the component reports \"" +
                               componentMessage + "\")") +
         ".\nNothing was written; the file, if it existed, is as it was.";
}

}  // namespace pdfcli
