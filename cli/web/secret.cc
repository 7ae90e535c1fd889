/*
 * Makes secrets as hex text and compares them without stopping at the first difference.
 */
#include "web/secret.h"

#include "web/random_bytes.h"

namespace pdfcli {

std::string NewSecret() {
  unsigned char bytes[16];
  FillRandom(bytes, sizeof bytes);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string secret;
  for (const unsigned char byte : bytes) {
    // The high half comes first: 0xA7 gives "a7".
    secret.push_back(kDigits[byte >> 4]);
    secret.push_back(kDigits[byte & 0xF]);
  }
  return secret;
}

bool SameSecret(std::string_view given, std::string_view secret) {
  if (given.size() != secret.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < secret.size(); ++i) {
    // OR keeps the bits of earlier mismatches, so later equal bytes cannot clear them.
    difference |= static_cast<unsigned char>(given[i] ^ secret[i]);
  }
  return difference == 0;
}

}  // namespace pdfcli
