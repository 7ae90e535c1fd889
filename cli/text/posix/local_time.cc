/*
 * Converts a moment with localtime_r into the caller's std::tm; a null result becomes false.
 */
#include "text/local_time.h"

#include <time.h>

namespace pdfcli {

bool LocalTime(std::time_t moment, std::tm* local) {
  return localtime_r(&moment, local) != nullptr;
}

}  // namespace pdfcli
