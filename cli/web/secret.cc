#include "web/secret.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "errors/command_error.h"

namespace pdfcli {

std::string NewSecret() {
  unsigned char bytes[16];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t read = getrandom(bytes + got, sizeof bytes - got, 0);
    if (read < 0) {
      if (errno == EINTR) continue;
      throw Failure(std::string("the system gives no random bytes for the "
                                "web editor's secret: ") +
                    std::strerror(errno));
    }
    got += static_cast<std::size_t>(read);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string secret;
  for (const unsigned char byte : bytes) {
    secret.push_back(kDigits[byte >> 4]);
    secret.push_back(kDigits[byte & 0xF]);
  }
  return secret;
}

bool SameSecret(std::string_view given, std::string_view secret) {
  if (given.size() != secret.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < secret.size(); ++i) {
    difference |= static_cast<unsigned char>(given[i] ^ secret[i]);
  }
  return difference == 0;
}

}  // namespace pdfcli
