// The binary face of the built library: the dynamic symbols it defines are
// exactly its three exported functions.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "support/host_test.h"

namespace {

// "<type> <name>" for every symbol that `nm -D --defined-only` lists.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  const std::string command = "nm -D --defined-only '" + path + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char chunk[4096];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) {
    output.append(chunk, n);
  }
  EXPECT_EQ(pclose(pipe), 0) << command;

  std::set<std::string> symbols;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string address, type, name;
    fields >> address >> type >> name;
    if (name.empty()) {  // a symbol without address: type and name only
      name = type;
      type = address;
    }
    symbols.insert(type + " " + name);
  }
  return symbols;
}

class ExportsTest : public HostTest {};

TEST_F(ExportsTest, ExactlyTheThreeFunctions) {
  EXPECT_EQ(DefinedDynamicSymbols(PDFSETTINGS_COMPONENT_PATH),
            (std::set<std::string>{"T PDFSettingsGetVersion",
                                   "T PDFSettingsInitialize",
                                   "T PDFSettingsTerminate"}));
}

}  // namespace
