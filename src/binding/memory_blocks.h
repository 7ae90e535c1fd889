// Memory blocks from the broker's memory interface: a byte block (bytes and
// their count) and a unit block (UTF-16 units and their count).
//
// Ownership: each block owns its memory, taken with Alloc and given back with
// Free when the block is destroyed. An empty block (count 0) holds a null
// pointer and never calls the broker. Blocks are not copyable; moving hands
// the memory over and leaves the source empty. TakeBytes hands the memory to
// a new owner (a shared buffer, for one) and leaves the block empty.
//
// Failure: Alloc giving null raises std::bad_alloc ("bad allocation"); a
// negative unit count, or one whose byte size overflows, raises
// MURException ("Math overflow exception") before anything is allocated.
// Threads: none of their own.
#ifndef PDFSETTINGS_BINDING_MEMORY_BLOCKS_H
#define PDFSETTINGS_BINDING_MEMORY_BLOCKS_H

#include <cstddef>
#include <cstdint>

namespace KOB_T_NMT {

class CKOBByteBlock {
 public:
  CKOBByteBlock() noexcept = default;
  // size bytes, uninitialised.
  explicit CKOBByteBlock(std::size_t size);
  // A copy of size bytes from source.
  CKOBByteBlock(const void* source, std::size_t size);

  CKOBByteBlock(CKOBByteBlock&& other) noexcept;
  CKOBByteBlock& operator=(CKOBByteBlock&& other) noexcept;
  CKOBByteBlock(const CKOBByteBlock&) = delete;
  CKOBByteBlock& operator=(const CKOBByteBlock&) = delete;
  ~CKOBByteBlock();

  std::uint8_t* Bytes() const noexcept { return bytes_; }
  std::size_t Size() const noexcept { return size_; }
  bool IsEmpty() const noexcept { return bytes_ == nullptr; }

  // Gives up the memory: the caller now owns it (to be freed with the
  // broker's Free) and the block is empty.
  std::uint8_t* TakeBytes() noexcept;

 private:
  std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
};

class CKOBUnitBlock {
 public:
  CKOBUnitBlock() noexcept = default;
  // count units, uninitialised, or a copy of count units from source when
  // source is not null.
  explicit CKOBUnitBlock(std::ptrdiff_t count,
                         const char16_t* source = nullptr);

  CKOBUnitBlock(CKOBUnitBlock&& other) noexcept;
  CKOBUnitBlock& operator=(CKOBUnitBlock&& other) noexcept;
  CKOBUnitBlock(const CKOBUnitBlock&) = delete;
  CKOBUnitBlock& operator=(const CKOBUnitBlock&) = delete;
  ~CKOBUnitBlock();

  char16_t* Units() const noexcept { return units_; }
  std::size_t Count() const noexcept { return count_; }
  bool IsEmpty() const noexcept { return units_ == nullptr; }

 private:
  char16_t* units_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_MEMORY_BLOCKS_H
