// The fixture of the tests of the settings commands (show, get, validate,
// set, new, diff): a scratch folder that is also the program's HOME and XDG
// folders and the place of its registry files, copies of the files of
// examples/ in it, and a run of the program there, optionally with
// standard input from a text.
#ifndef PDFSETTINGS_TESTS_CLI_SETTINGS_COMMAND_TEST_H
#define PDFSETTINGS_TESTS_CLI_SETTINGS_COMMAND_TEST_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/cli_test.h"

namespace pdfcli_test {

namespace fs = std::filesystem;

inline const fs::path kExamples = fs::path(PDFSETTINGS_SOURCE_DIR) / "examples";

inline std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class SettingsCommandTest : public CliTest {
 protected:
  ProgramSetting Setting() const {
    ProgramSetting setting = Confined();
    setting.workingFolder = folder.string();
    return setting;
  }
  ProgramResult Run(const std::vector<std::string>& args) const {
    return Pdfsettings(args, Setting());
  }
  ProgramResult RunWithInput(const std::vector<std::string>& args,
                             const std::string& input) const {
    const fs::path inputFile = folder / "standard-input";
    WriteText(inputFile, input);
    ProgramSetting setting = Setting();
    setting.inputFile = inputFile.string();
    return Pdfsettings(args, setting);
  }
  // A copy of examples/name in the scratch folder; its path.
  std::string Copy(const std::string& name) const {
    fs::copy_file(kExamples / name, folder / name,
                  fs::copy_options::overwrite_existing);
    return (folder / name).string();
  }
  std::string Write(const std::string& name, const std::string& text) const {
    WriteText(folder / name, text);
    return (folder / name).string();
  }
};

}  // namespace pdfcli_test

#endif  // PDFSETTINGS_TESTS_CLI_SETTINGS_COMMAND_TEST_H
