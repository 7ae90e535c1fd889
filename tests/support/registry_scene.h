// The registry of a test on Windows: lines in the registry editor's export
// format (as the Linux stand-in reads them from its .reg files) written as
// real keys and values of the process's registry through the Win32 calls,
// and the test's keys deleted again. Tests run in a Wine prefix of their
// own, never in a user's registry.
//
// The lines understood: "[ROOT\path]" (HKEY_LOCAL_MACHINE or
// HKEY_CURRENT_USER) makes the key and makes it current; "@=VALUE" and
// "\"name\"=VALUE" set a value of the current key, where VALUE is a
// "string" (with \\ and \" escapes), dword:XXXXXXXX, hex:bytes or
// hex(N):bytes (raw data of type N). Anything else fails the test.
//
// Threads: none; the registry is the process's, so test programs that
// write it must not run at the same time (tests/CMakeLists.txt locks them).
#ifndef PDFSETTINGS_TESTS_SUPPORT_REGISTRY_SCENE_H
#define PDFSETTINGS_TESTS_SUPPORT_REGISTRY_SCENE_H

#include <string>
#include <vector>

namespace registry_scene {

// Deletes the keys below the root that the lines name (HKEY_LOCAL_MACHINE
// or HKEY_CURRENT_USER) under "Software\Norvane", then writes the lines, so
// that the hive holds exactly what the lines say, as a rewritten .reg file
// would.
void WriteHive(const std::string& root, const std::vector<std::string>& lines);

// Deletes "Software\Norvane" from both hives.
void DeleteAll();

}  // namespace registry_scene

#endif  // PDFSETTINGS_TESTS_SUPPORT_REGISTRY_SCENE_H
