// The system a component test runs on, kept inside the test's folder: where
// the settings folders and the registry come from. On POSIX these are the
// stand-ins' inputs (HOME, XDG_CONFIG_HOME, XDG_CONFIG_DIRS and the two
// registry files NORVANE_MACHINE_REGISTRY and NORVANE_USER_REGISTRY, all in
// the folder); on Windows the real registry and shell folders of the test's
// Wine prefix, whose keys are written through support/registry_scene.h and
// deleted again by Forget.
//
// Threads: none; the environment and the registry are the process's.
#ifndef PDFSETTINGS_TESTS_SUPPORT_SYSTEM_SCENE_H
#define PDFSETTINGS_TESTS_SUPPORT_SYSTEM_SCENE_H

#include <string>
#include <vector>

namespace system_scene {

// POSIX: points the five variables into root (home, config and xdg are
// made there). Windows: nothing, the component reads none of them.
void Confine(const std::string& root);

// The lines of one hive ("HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER"), in
// the registry editor's export format: root/machine.reg or root/user.reg
// on POSIX, the hive's keys on Windows.
void WriteHive(const std::string& root, const std::string& hive,
               const std::vector<std::string>& lines);

// Windows: deletes the test's keys and the settings folders below the
// shell folders. POSIX: nothing (they lie in root).
void Forget();

}  // namespace system_scene

#endif  // PDFSETTINGS_TESTS_SUPPORT_SYSTEM_SCENE_H
