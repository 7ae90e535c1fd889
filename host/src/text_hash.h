// TextHash: the hash the atom table files texts under.
//
// Atom texts are short (dictionary keys, type and method names), and every
// NewStringAtom hashes its text, so the hash reads the text a word at a time
// (two overlapping words for the last bytes) and mixes each word with one
// multiplication. It is not a cryptographic hash and needs not be stable
// across builds; its low bits are well mixed, since the table masks them.
//
// Threads: a pure function.
#ifndef PDFSETTINGS_HOST_TEXT_HASH_H
#define PDFSETTINGS_HOST_TEXT_HASH_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pdfhost::internal {
namespace text_hash {

inline constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;

inline std::uint64_t Word8(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

inline std::uint64_t Word4(const char* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Folds a word into the state: the high bits of a product carry every bit
// of the word, and the shift brings them down.
inline std::uint64_t Mix(std::uint64_t state, std::uint64_t word) {
  std::uint64_t product = (state ^ word) * kOdd;
  return product ^ (product >> 29);
}

}  // namespace text_hash

inline std::size_t TextHash(std::string_view text) {
  using namespace text_hash;
  const char* bytes = text.data();
  std::size_t left = text.size();
  std::uint64_t state = Mix(text.size(), kOdd);
  for (; left > 16; left -= 16, bytes += 16) {
    state = Mix(Mix(state, Word8(bytes)), Word8(bytes + 8));
  }
  // The last 1 to 16 bytes, as two words that may overlap.
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  if (left >= 8) {
    first = Word8(bytes);
    last = Word8(bytes + left - 8);
  } else if (left >= 4) {
    first = Word4(bytes);
    last = Word4(bytes + left - 4);
  } else if (left != 0) {
    auto byte = [bytes](std::size_t i) {
      return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i]));
    };
    first = byte(0) | byte(left / 2) << 8 | byte(left - 1) << 16;
  }
  state = Mix(Mix(state, first), last);
  return static_cast<std::size_t>(state ^ (state >> 32));
}

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_TEXT_HASH_H
