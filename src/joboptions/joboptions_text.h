// JoboptionsText: the whole content of a stream, loaded once into one block
// of host memory for the reader to scan in place.
//
// The block holds the stream's L bytes followed by four zero bytes. Every
// scan treats the text as ending at its first zero byte (End()); only the
// tail after the settings dictionary is measured by L (Limit()), so zero
// bytes inside the tail belong to it.
//
// Loading reads the stream from its start, whatever its position, in blocks
// of 1024 bytes until a read comes back short, and leaves the stream at its
// end. It never stores more than L bytes, even from a stream that delivers
// more than its length.
//
// Ownership: the text owns its block and frees it when destroyed; the
// pointers it gives are valid as long as it lives. Not copyable.
// Failure: Seek, Mark and Read errors are raised as the host's errors; a
// block that cannot be had raises std::bad_alloc ("bad allocation"); a
// negative length is an invalid text (error 6).
// Threads: none of its own.
#ifndef PDFSETTINGS_JOBOPTIONS_JOBOPTIONS_TEXT_H
#define PDFSETTINGS_JOBOPTIONS_JOBOPTIONS_TEXT_H

#include <cstddef>

#include "binding/memory_blocks.h"
#include "binding/positionable_stream.h"

namespace joboptions {

// Error 6 of the component: "Joboptions_To_CPOSDict joboptions file is
// invalid".
[[noreturn]] void ThrowInvalidText();

class JoboptionsText {
 public:
  // The stream is read in blocks of this many bytes.
  static constexpr std::size_t kBlockSize = 1024;
  // Zero bytes behind the text; they end every scan.
  static constexpr std::size_t kTerminator = 4;

  explicit JoboptionsText(KOB_T_NMT::CKOBPositionableStream& stream);
  JoboptionsText(const JoboptionsText&) = delete;
  JoboptionsText& operator=(const JoboptionsText&) = delete;

  const char* Begin() const { return begin_; }
  // The first zero byte: where every scan stops.
  const char* End() const { return end_; }
  // Offset L: where the tail stops.
  const char* Limit() const { return begin_ + length_; }

 private:
  std::size_t Load(KOB_T_NMT::CKOBPositionableStream& stream);

  std::size_t length_ = 0;
  KOB_T_NMT::CKOBByteBlock block_;
  const char* begin_ = nullptr;
  const char* end_ = nullptr;
};

}  // namespace joboptions

#endif  // PDFSETTINGS_JOBOPTIONS_JOBOPTIONS_TEXT_H
