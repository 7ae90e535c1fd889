// How the program's heap treats large blocks, for the commands that read a
// settings file once and hold its settings (show, validate: see
// input/settings_source.h's OpenSettingsOnce): the one part of the host's
// memory that differs by system. Implemented in posix/ and win32/.
//
// The host holds a settings file's values in many blocks that grow and are
// given back while the file is read and validated (the file's text, the
// reader's copy of it, growing tables). With the C library's default on
// Linux, each large block given back raises the size from which blocks are
// mapped apart from the heap, so that later large blocks come from the
// heap, where the holes they leave stay resident; a fixed threshold keeps
// every large block mapped apart and given back to the system when it
// goes, which lowers those commands' peak on a large file by about a tenth.
// It is not set for every command: mapping each large block afresh costs
// time where large blocks come and go without end (import's JSON costs a
// twentieth more). Windows' heap needs no setting.
//
// Threads: call before other threads start (the program has none).
// Failure: none; a system that refuses the setting keeps its default.
#ifndef PDFSETTINGS_CLI_COMPONENT_HEAP_SETTINGS_H
#define PDFSETTINGS_CLI_COMPONENT_HEAP_SETTINGS_H

namespace pdfcli {

void SetHeapForLargeFiles();

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMPONENT_HEAP_SETTINGS_H
