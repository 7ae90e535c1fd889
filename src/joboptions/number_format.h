// The text of a number in joboptions output, with its CR LF, formatted into
// a scratch block of the host's memory.
//
// A POS number holds only a double; the integer-or-real rule decides its
// form from the value at single precision. Fixed-point texts are formatted
// as printf formats the exact binary value ("%.5f" of 0.25 rounds to even
// like printf does), always with "." as the point, whatever the user's
// locale, and never in exponent form. A text too long for the usual
// 256-byte block is formatted into a larger one and still given in full.
//
// Ownership: a NumberText owns its block. Not copyable; movable.
// Failure: a block that cannot be had raises std::bad_alloc ("bad
// allocation"). Values must be finite (IsWritableNumber).
// Threads: none of its own.
#ifndef PDFSETTINGS_JOBOPTIONS_NUMBER_FORMAT_H
#define PDFSETTINGS_JOBOPTIONS_NUMBER_FORMAT_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "binding/memory_blocks.h"

namespace joboptions {

// Infinities and NaN cannot be read back, so they are never written.
inline bool IsWritableNumber(double value) { return std::isfinite(value); }

// The integer that the integer form writes, or nothing when the real form
// applies: the value rounded to single precision, truncated to a signed
// 32-bit integer, must give back the same single-precision value.
std::optional<int32_t> IntegerForm(double value);

class NumberText {
 public:
  // "%i\r\n" of IntegerForm(value) when there is one, else "%.5f\r\n".
  static NumberText IntegerOrReal(double value);
  // "%.Nf\r\n" with N = decimals, from 0 to 5.
  static NumberText Fixed(double value, int decimals);

  const void* Bytes() const { return block_.Bytes(); }
  std::size_t Size() const { return size_; }

 private:
  explicit NumberText(std::size_t capacity) : block_(capacity) {}
  // Formats into the block; false when it does not fit.
  bool TryFixed(double value, int decimals);

  KOB_T_NMT::CKOBByteBlock block_;
  std::size_t size_ = 0;
};

}  // namespace joboptions

#endif  // PDFSETTINGS_JOBOPTIONS_NUMBER_FORMAT_H
