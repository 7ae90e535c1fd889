/*
 * Gives a component test its settings folders and registry through three functions with the same
 * signatures on both systems. On POSIX, Confine sets the environment and WriteHive writes the
 * registry files that it names, so both must be given the same root. On Windows the root is
 * ignored, the lines go to the real registry, and Forget is what removes them.
 */
#include "support/system_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "support/temp_folder.h"

#if defined(_WIN32)
#include <shlobj.h>
#include <windows.h>

#include "support/registry_scene.h"
#else
#include <stdlib.h>
#endif

namespace system_scene {

#if defined(_WIN32)

void Confine(const std::string&) {}

void WriteHive(const std::string&, const std::string& hive,
               const std::vector<std::string>& lines) {
  registry_scene::WriteHive(hive, lines);
}

void Forget() {
  registry_scene::DeleteAll();
  for (int csidl : {CSIDL_APPDATA, CSIDL_COMMON_APPDATA}) {
    wchar_t path[MAX_PATH];
    if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) !=
        S_OK) {
      ADD_FAILURE() << "no shell folder " << csidl;
      continue;
    }
    std::error_code ignored;
    // A folder that does not exist is no error here, and other errors are dropped.
    std::filesystem::remove_all(std::filesystem::path(path) / "Norvane",
                                ignored);
  }
}

#else

void Confine(const std::string& root) {
  for (const char* folder : {"home", "config", "xdg"}) {
    std::filesystem::create_directories(root + "/" + folder);
  }
  // The final 1 replaces a value already set, so the variables of the calling shell do not apply.
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (root + "/xdg").c_str(), 1);
  setenv("NORVANE_MACHINE_REGISTRY", (root + "/machine.reg").c_str(), 1);
  setenv("NORVANE_USER_REGISTRY", (root + "/user.reg").c_str(), 1);
}

void WriteHive(const std::string& root, const std::string& hive,
               const std::vector<std::string>& lines) {
  // Checked first because the path below takes each name other than HKEY_LOCAL_MACHINE for the
  // user hive.
  ASSERT_TRUE(hive == "HKEY_LOCAL_MACHINE" || hive == "HKEY_CURRENT_USER")
      << hive;
  std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  WriteWholeFile(
      root + (hive == "HKEY_LOCAL_MACHINE" ? "/machine.reg" : "/user.reg"),
      text);
}

void Forget() {}

#endif

}  // namespace system_scene
