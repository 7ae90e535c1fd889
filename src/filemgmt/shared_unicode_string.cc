/*
 * Converts text between native wide units, host strings, byte buffers and UTF-8, holding it as
 * big-endian UTF-16 bytes. The constructors pass what they read through WithoutMark, which settles
 * the byte order from the first unit, so the other methods can rely on one stored form. GetBytes
 * produces UTF-16 in either order; ToPOSUnicodeString uses it directly, and ToUTF8 reaches it
 * through NativeWideText. Empty text is held as an empty buffer.
 */
#include "filemgmt/shared_unicode_string.h"

#include <cstring>
#include <limits>
#include <utility>

#include "binding/errors.h"
#include "binding/memory_blocks.h"
#include "filemgmt/native_wide_text.h"
#include "platform/unicode_conversion.h"

using KOB_T_NMT::CKOBByteBlock;
using KOB_T_NMT::CKOBSharedBuffer;
using KOB_T_NMT::CPOSUnicodeString;

namespace {

constexpr const char* kTextTooLong =
    "SharedUnicodeString: text longer than 2047 units";
constexpr std::uint16_t kMark = 0xFEFF;
constexpr std::uint8_t kUTF8Mark[] = {0xEF, 0xBB, 0xBF};

// The byte size of units UTF-16 units; beyond 32 bits is an overflow.
std::size_t UnitBytes(std::size_t units) {
  // The largest count let through, 2147483647, gives 4294967294 bytes; one more unit would need
  // 4294967296, which 32 bits cannot hold.
  if (units > std::numeric_limits<std::uint32_t>::max() / 2) {
    KOB_T_NMT::ThrowMURException(KOB_T_NMT::kMathOverflow);
  }
  return units * 2;
}

std::uint16_t BigEndianUnit(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] << 8 | at[1]);
}

void PutUnit(std::uint8_t* at, std::uint16_t unit, bool bigEndian) {
  const auto high = static_cast<std::uint8_t>(unit >> 8);
  const auto low = static_cast<std::uint8_t>(unit & 0xFF);
  // The unit 0x20AC is written as 20 AC in big-endian order and as AC 20 otherwise.
  at[0] = bigEndian ? high : low;
  at[1] = bigEndian ? low : high;
}

std::uint8_t* BytesOf(const CKOBSharedBuffer& buffer) {
  return static_cast<std::uint8_t*>(buffer.Bytes());
}

// A new host buffer holding units big-endian units read from source, each
// swapped when swap is set.
CKOBSharedBuffer CopyUnits(const std::uint8_t* source, std::size_t units,
                           bool swap) {
  if (units == 0) return CKOBSharedBuffer();
  CKOBSharedBuffer copy = CKOBSharedBuffer::Allocate(UnitBytes(units));
  std::uint8_t* target = BytesOf(copy);
  for (std::size_t i = 0; i < units; ++i) {
    // Reading is big-endian in both cases and the swap happens on writing: source bytes 41 00 are
    // read as 0x4100 and, with swap set, written as 00 41.
    PutUnit(target + 2 * i, BigEndianUnit(source + 2 * i), !swap);
  }
  return copy;
}

// The text of buffer (an even number of bytes) after its first unit has
// decided the byte order: a mark is dropped, and a little-endian mark
// swaps the rest. Shares buffer when it holds no mark.
CKOBSharedBuffer WithoutMark(CKOBSharedBuffer buffer) {
  // Less than one unit is no text, and the mark tests below read two bytes.
  if (buffer.Size() < 2) return CKOBSharedBuffer();
  const std::uint8_t* bytes = BytesOf(buffer);
  // The units left after a mark: a buffer of 6 bytes has 2.
  const std::size_t rest = buffer.Size() / 2 - 1;
  if (bytes[0] == 0xFE && bytes[1] == 0xFF) {
    return CopyUnits(bytes + 2, rest, false);
  }
  if (bytes[0] == 0xFF && bytes[1] == 0xFE) {
    return CopyUnits(bytes + 2, rest, true);
  }
  return buffer;
}

}  // namespace

SharedUnicodeString::SharedUnicodeString(const WCHAR* nativeText) {
  if (nativeText == nullptr) return;
  std::size_t length = 0;
  while (length < kMaxNativeUnits && nativeText[length] != 0) ++length;
  // Reaching the limit means that no zero unit was found before it, so the text is refused rather
  // than cut.
  if (length == kMaxNativeUnits) {
    KOB_T_NMT::ThrowPDFSettingsError(kTextTooLong, 7);
  }
  if (length == 0) return;
  CKOBSharedBuffer bigEndian = CKOBSharedBuffer::Allocate(UnitBytes(length));
  std::uint8_t* target = BytesOf(bigEndian);
  for (std::size_t i = 0; i < length; ++i) {
    PutUnit(target + 2 * i, static_cast<std::uint16_t>(nativeText[i]), true);
  }
  // The units were written big-endian, so a leading native 0xFEFF now stands as FE FF and is
  // dropped.
  buffer_ = WithoutMark(std::move(bigEndian));
}

SharedUnicodeString::SharedUnicodeString(const CKOBSharedBuffer& buffer) {
  if (buffer.IsEmpty()) return;
  const std::size_t units = buffer.Size() / 2;
  // A buffer of 7 bytes has 3 whole units, which make 6 bytes, so the sizes differ.
  if (UnitBytes(units) != buffer.Size()) {
    // An odd last byte is no unit: the text is copied without it.
    buffer_ = WithoutMark(CopyUnits(BytesOf(buffer), units, false));
  } else {
    buffer_ = WithoutMark(buffer);
  }
}

SharedUnicodeString::SharedUnicodeString(const CPOSUnicodeString& string) {
  if (string.IsEmpty()) return;
  const std::uint8_t* bytes = string.Get();
  if (bytes == nullptr) {
    KOB_T_NMT::ThrowFrameError(KOB_T_NMT::kInvalidContainer);
  }
  // A unit ends the text only when both its bytes are zero, since a letter such as A, 00 41, has
  // one zero byte itself.
  std::size_t units = 0;
  while (bytes[2 * units] != 0 || bytes[2 * units + 1] != 0) ++units;
  buffer_ = WithoutMark(CopyUnits(bytes, units, false));
}

CKOBSharedBuffer SharedUnicodeString::GetBytes(ByteOrder byteOrder,
                                               bool terminator,
                                               bool mark) const {
  const bool bigEndian = byteOrder == kBigEndian;
  // This is the stored form already, so the held buffer is returned without a conversion.
  if (bigEndian && !terminator && !mark) return buffer_;
  const std::size_t units = Size() / 2;
  // Two units of text with both a mark and a terminator make 4 units, or 8 bytes.
  const std::size_t total = units + (terminator ? 1 : 0) + (mark ? 1 : 0);
  if (total == 0) return CKOBSharedBuffer();
  CKOBSharedBuffer result = CKOBSharedBuffer::Allocate(UnitBytes(total));
  std::uint8_t* target = BytesOf(result);
  if (mark) {
    PutUnit(target, kMark, bigEndian);
    // Moves target to the first text unit, so the offsets below need not count the mark.
    target += 2;
  }
  for (std::size_t i = 0; i < units; ++i) {
    PutUnit(target + 2 * i, BigEndianUnit(Data() + 2 * i), bigEndian);
  }
  if (terminator) PutUnit(target + 2 * units, 0, bigEndian);
  return result;
}

CPOSUnicodeString SharedUnicodeString::ToPOSUnicodeString() const {
  // The terminator is needed because only a pointer is handed on, with no length.
  CKOBSharedBuffer bytes = GetBytes(kBigEndian, true, true);
  return CPOSUnicodeString(BytesOf(bytes));
}

CKOBSharedBuffer SharedUnicodeString::ToUTF8(bool terminator, bool mark) const {
  // The converted text with its zero byte; empty for the empty string.
  CKOBByteBlock converted;
  if (!IsEmpty()) {
    NativeWideText wide(*this);
    // With no output buffer the call returns the size needed. The length -1 makes it read up to
    // the zero unit and count the closing zero byte, so even the shortest result is 1 and 0 means
    // failure.
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.Get(), -1, nullptr,
                                           0, nullptr, nullptr);
    if (needed <= 0) KOB_T_NMT::ThrowMURException(KOB_T_NMT::kMathOverflow);
    converted = CKOBByteBlock(static_cast<std::size_t>(needed));
    // The second call must write exactly the measured size; any other result is raised as an
    // error.
    if (WideCharToMultiByte(CP_UTF8, 0, wide.Get(), -1,
                            reinterpret_cast<char*>(converted.Bytes()), needed,
                            nullptr, nullptr) != needed) {
      KOB_T_NMT::ThrowMURException(KOB_T_NMT::kMathOverflow);
    }
  }
  const std::uint8_t* text = converted.Bytes();
  // Leaves out the converted zero byte, which is added again below only on request. The letter é
  // converts to C3 A9 00, so textSize is 2.
  std::size_t textSize = converted.IsEmpty() ? 0 : converted.Size() - 1;
  // A mark still leading the text is dropped here, so that the mark argument alone decides whether
  // the result starts with one.
  if (textSize >= sizeof kUTF8Mark &&
      std::memcmp(text, kUTF8Mark, sizeof kUTF8Mark) == 0) {
    text += sizeof kUTF8Mark;
    textSize -= sizeof kUTF8Mark;
  }
  const std::size_t markSize = mark ? sizeof kUTF8Mark : 0;
  // For é with mark and terminator this is 3 + 2 + 1 = 6 bytes.
  const std::size_t size = markSize + textSize + (terminator ? 1 : 0);
  if (size == 0) return CKOBSharedBuffer();
  CKOBSharedBuffer result = CKOBSharedBuffer::Allocate(size);
  std::uint8_t* target = BytesOf(result);
  if (mark) std::memcpy(target, kUTF8Mark, markSize);
  if (textSize != 0) std::memcpy(target + markSize, text, textSize);
  if (terminator) target[size - 1] = 0;
  return result;
}
