/*
 * Fills a buffer with random bytes from the kernel, throwing Failure if it gives none.
 */
#include "web/random_bytes.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "errors/command_error.h"

namespace pdfcli {

void FillRandom(unsigned char* bytes, std::size_t count) {
  std::size_t got = 0;
  while (got < count) {
    // getrandom may return fewer bytes than asked, or be interrupted by a signal, hence the loop.
    const ssize_t read = getrandom(bytes + got, count - got, 0);
    if (read < 0) {
      if (errno == EINTR) continue;
      throw Failure(std::string("the system gives no random bytes for the "
                                "web editor's secret: ") +
                    std::strerror(errno));
    }
    got += static_cast<std::size_t>(read);
  }
}

}  // namespace pdfcli
