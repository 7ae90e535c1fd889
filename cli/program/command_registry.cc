/*
 * Keeps the one table of registered commands, sorted by order as each registration adds to it.
 */
#include <algorithm>

#include "program/command.h"

namespace pdfcli {
namespace {

std::vector<CommandSpec>& Table() {
  // Made on first use, so a registration during static initialisation finds it ready.
  static std::vector<CommandSpec> table;
  return table;
}

}  // namespace

const std::vector<CommandSpec>& Commands() { return Table(); }

CommandRegistration::CommandRegistration(const CommandSpec& spec) {
  std::vector<CommandSpec>& table = Table();
  // upper_bound puts equal orders in registration sequence.
  table.insert(std::upper_bound(table.begin(), table.end(), spec,
                                [](const CommandSpec& a, const CommandSpec& b) {
                                  return a.order < b.order;
                                }),
               spec);
}

}  // namespace pdfcli
