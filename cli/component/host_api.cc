/*
 * Folds the completeness of the host's procedure tables into one text, naming an incomplete
 * interface or nothing.
 */
#include "component/host_api.h"

namespace pdfcli {

std::string HostApi::MissingProcedure() const {
  struct Table {
    bool complete;
    const char* name;
  };
  // The order of the rows decides the answer: with error and dict both incomplete, only error's
  // interface is named. A table added to HostApi goes unchecked until it has a row here.
  const Table tables[] = {
      {container.Complete(), container.kInterface},
      {error.Complete(), error.kInterface},
      {atoms.Complete(), atoms.kInterface},
      {buffers.Complete(), buffers.kInterface},
      {streams.Complete(), streams.kInterface},
      {number.Complete(), number.kInterface},
      {string.Complete(), string.kInterface},
      {unicode.Complete(), unicode.kInterface},
      {bindata.Complete(), bindata.kInterface},
      {array.Complete(), array.kInterface},
      {dict.Complete(), dict.kInterface},
      {iterator.Complete(), iterator.kInterface},
      {statics.Complete(), statics.kInterface},
  };
  for (const Table& table : tables) {
    if (!table.complete) return table.name;
  }
  return {};
}

}  // namespace pdfcli
