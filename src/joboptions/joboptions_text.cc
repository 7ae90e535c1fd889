#include "joboptions/joboptions_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "binding/errors.h"

namespace joboptions {

using KOB_T_NMT::CKOBByteBlock;
using KOB_T_NMT::CKOBPositionableStream;

void ThrowInvalidText() {
  KOB_T_NMT::ThrowPDFSettingsError(
      "Joboptions_To_CPOSDict joboptions file is invalid", 6);
}

JoboptionsText::JoboptionsText(CKOBPositionableStream& stream) {
  stream.Seek(0, KOB_SEEK_FROM_END);
  int64_t length = stream.Mark();
  stream.Seek(0, KOB_SEEK_FROM_START);
  if (length < 0) ThrowInvalidText();
  if (static_cast<uint64_t>(length) >
      std::numeric_limits<std::size_t>::max() - kTerminator) {
    KOB_T_NMT::ThrowBadAlloc();
  }
  length_ = static_cast<std::size_t>(length);
  block_ = CKOBByteBlock(length_ + kTerminator);
  begin_ = reinterpret_cast<const char*>(block_.Bytes());
  std::size_t stored = Load(stream);
  // What the stream did not deliver reads as zero bytes, like the
  // terminator.
  std::memset(block_.Bytes() + stored, 0, block_.Size() - stored);
  end_ = static_cast<const char*>(std::memchr(begin_, 0, block_.Size()));
}

// Block k goes to the slot at kBlockSize * k. A slot with room for a whole
// block is read into directly; the last, partial one goes through a scratch
// block, so that a stream that delivers more than its length can never
// write past L. Answers the bytes stored, from the start of the block.
std::size_t JoboptionsText::Load(CKOBPositionableStream& stream) {
  std::uint8_t* bytes = block_.Bytes();
  CKOBByteBlock scratch;
  for (std::size_t offset = 0;; offset += kBlockSize) {
    std::size_t room = length_ - offset;
    std::size_t count;
    std::size_t stored;
    if (room >= kBlockSize) {
      count = std::min(stream.Read(bytes + offset, kBlockSize), kBlockSize);
      stored = count;
    } else {
      if (scratch.IsEmpty()) scratch = CKOBByteBlock(kBlockSize);
      count = std::min(stream.Read(scratch.Bytes(), kBlockSize), kBlockSize);
      stored = std::min(count, room);
      std::memcpy(bytes + offset, scratch.Bytes(), stored);
    }
    // A short read ends the stream; a length that is a multiple of the
    // block size takes one more, empty, read; nothing beyond L is read.
    if (count < kBlockSize || offset + kBlockSize > length_) {
      return offset + stored;
    }
  }
}

}  // namespace joboptions
