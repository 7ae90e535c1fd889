/*
 * Reads errno and words a code with strerror; later library calls may change errno, so fetch it
 * first.
 */
#include "text/system_error.h"

#include <cerrno>
#include <cstring>

namespace pdfcli {

unsigned long LastSystemError() { return static_cast<unsigned long>(errno); }

std::string SystemErrorText(unsigned long code) {
  return std::strerror(static_cast<int>(code));
}

}  // namespace pdfcli
