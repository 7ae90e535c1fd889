// Where a command's settings and schema come from, and how a failure to read
// or write a settings file is told to the user.
//
// A settings FILE is read by the component (NewFromFile), or, given as "-",
// read whole from standard input by the program and handed to the component
// in a memory stream (NewFromStream); a command that scans the file too
// reads it once and hands its bytes over the same way (OpenSettingsOnce).
// The component says only "Error" for a file it cannot open and
// "Joboptions_To_CPOSDict joboptions file is invalid" for text it cannot
// read; the messages made here add the path, the system's reason
// (files/path_access.h) and what to do, and for text the place where the
// reader fails and what it expected (reader_warnings.h's scan).
//
// A schema is the standard schema, or the text of a --schema file (or of
// standard input, "-"), which the program reads itself.
//
// Failure: OpenSettings and SchemaText throw Failure (exit 2) with such a
// message; CheckStandardInputOnce throws UsageError (exit 64).
// Threads: main thread only (standard input is read once).
#ifndef PDFSETTINGS_CLI_INPUT_SETTINGS_SOURCE_H
#define PDFSETTINGS_CLI_INPUT_SETTINGS_SOURCE_H

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/host_refs.h"
#include "component/session.h"
#include "files/shown_path.h"

namespace pdfcli {

// Refuses a command line that names standard input more than once.
void CheckStandardInputOnce(const std::vector<std::string>& files);

// The bytes of path (or of standard input, read once and kept), for the
// program's own scan; nothing when the file cannot be read.
std::optional<std::string> SettingsBytes(const std::string& path);

// The container of the settings in path (or standard input), made with the
// schema text; one reference. A file or input larger than
// kMaxSettingsFileSize is refused before the component reads it
// (files/size_limit.h).
ContainerRef OpenSettings(Session& session, const std::string& path,
                          const std::string& schemaText);

// A settings file read once, for the commands that scan it too (show,
// validate): the program reads its bytes, hands them to scan, then to the
// component (NewFromStream over a memory stream holding them), and gives
// its own copy up before the component reads, and the stream gives each
// block up once the reader has copied it (NewStreamReadOnce), so that the
// text is held about once while the settings are built. A file the program
// cannot read itself (missing, a folder, no permission) is handed to
// NewFromFile as OpenSettings does, so that its failure says why; scan is then
// not called. A failure of NewFromStream is told with the file's name. Answers
// the container, one reference.
using BytesScan = std::function<void(std::string_view bytes)>;
ContainerRef OpenSettingsOnce(Session& session, const std::string& path,
                              const std::string& schemaText,
                              const BytesScan& scan);

// The standard schema when schemaFile is empty, else that file's text.
std::string SchemaText(const std::optional<std::string>& schemaFile);

// Why path cannot be written, as far as the system tells (a missing or
// unwritable folder, a folder in its place, a file without write
// permission); empty when it finds nothing wrong.
std::string WriteProblem(const std::string& path);

// The message for a failed Write of settings to path, with the
// component's message and the cause the program finds: WriteProblem, or
// else the answer to the same write repeated (write_cause.h). The message
// names `named`, the file the user asked for (path may be a private file
// that is moved to its name afterwards).
std::string WriteFailure(Session& session, KOBContainer settings,
                         const std::string& path, const std::string& named,
                         const std::string& componentMessage);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_INPUT_SETTINGS_SOURCE_H
