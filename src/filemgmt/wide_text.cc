/*
 * Moves text between native WCHAR units and the big-endian bytes of the host's strings. Towards a
 * host Unicode string the units are framed by a mark and a zero unit; towards a
 * SharedUnicodeString they go bare, because its size carries the length. AppendUnits goes the
 * other way and adds to what the text already holds.
 */
#include "filemgmt/wide_text.h"

#include <cstring>

#include "binding/errors.h"
#include "binding/memory_blocks.h"
#include "binding/shared_buffer.h"

namespace {

// Texts of this many units or fewer (file names, short paths) are handed to
// the host from the stack.
constexpr std::size_t kStackUnits = 512;

void PutBigEndian(std::uint8_t* bytes, WCHAR unit) {
  bytes[0] = static_cast<std::uint8_t>(unit >> 8);
  bytes[1] = static_cast<std::uint8_t>(unit & 0xFF);
}

WCHAR UnitAt(const std::uint8_t* bigEndian) {
  return static_cast<WCHAR>((bigEndian[0] << 8) | bigEndian[1]);
}

void FillMarkedText(std::uint8_t* bytes, const WCHAR* units,
                    std::size_t count) {
  bytes[0] = 0xFE;
  bytes[1] = 0xFF;
  for (std::size_t i = 0; i < count; ++i) {
    PutBigEndian(bytes + 2 * (i + 1), units[i]);
  }
  bytes[2 * (count + 1)] = 0;
  bytes[2 * (count + 1) + 1] = 0;
}

}  // namespace

// The limit is tested before the unit is read, so a text without a zero unit gives limit itself.
std::size_t WideLength(const WCHAR* text, std::size_t limit) {
  std::size_t length = 0;
  while (length < limit && text[length] != 0) ++length;
  return length;
}

KOB_T_NMT::CPOSUnicodeString MakePOSUnicodeString(const WCHAR* units,
                                                  std::size_t count) {
  if (count <= kStackUnits) {
    // The two extra units are the mark and the terminator: 512 units need 1028 bytes.
    std::uint8_t bytes[2 * (kStackUnits + 2)];
    FillMarkedText(bytes, units, count);
    return KOB_T_NMT::CPOSUnicodeString(bytes);
  }
  // Keeps 2 * (count + 2) from wrapping round to a block too small for the text.
  if (count > (SIZE_MAX / 2) - 2) KOB_T_NMT::ThrowBadAlloc();
  KOB_T_NMT::CKOBByteBlock block(2 * (count + 2));
  FillMarkedText(block.Bytes(), units, count);
  return KOB_T_NMT::CPOSUnicodeString(block.Bytes());
}

SharedUnicodeString MakeSharedUnicodeString(const WCHAR* units,
                                            std::size_t count) {
  if (count == 0) return SharedUnicodeString();
  if (count > SIZE_MAX / 2) KOB_T_NMT::ThrowBadAlloc();
  KOB_T_NMT::CKOBByteBlock block(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    PutBigEndian(block.Bytes() + 2 * i, units[i]);
  }
  return SharedUnicodeString(KOB_T_NMT::CKOBSharedBuffer(std::move(block)));
}

void AppendUnits(const KOB_T_NMT::CPOSUnicodeString& string, WideText& text) {
  // Only a pair of zero bytes ends the text; 00 41 is the letter "A" and goes on.
  for (const std::uint8_t* unit = string.Get(); unit[0] != 0 || unit[1] != 0;
       unit += 2) {
    text.push_back(UnitAt(unit));
  }
}

void AppendUnits(const SharedUnicodeString& string, WideText& text) {
  const std::uint8_t* bytes = string.Data();
  const std::size_t count = string.Size() / 2;
  text.reserve(text.size() + count);
  for (std::size_t i = 0; i < count; ++i) text.push_back(UnitAt(bytes + 2 * i));
}
