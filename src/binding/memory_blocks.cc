/*
 * Allocates broker memory for two move-only owners, one counted in bytes and one in UTF-16 units,
 * and frees it with them. Allocation goes through one helper that turns a null result into an
 * exception, so a non-null pointer is what marks memory to free. Moves exchange pointer and count
 * together for null and zero, which keeps two blocks from freeing the same memory.
 */
#include "binding/memory_blocks.h"

#include <cstring>
#include <limits>
#include <utility>

#include "binding/errors.h"
#include "binding/host_calls.h"

namespace KOB_T_NMT {
namespace {

void* AllocateBlock(std::size_t size) {
  void* block = HostAlloc(size);
  if (block == nullptr) ThrowBadAlloc();
  return block;
}

}  // namespace

CKOBByteBlock::CKOBByteBlock(std::size_t size) {
  if (size == 0) return;
  bytes_ = static_cast<std::uint8_t*>(AllocateBlock(size));
  size_ = size;
}

// The delegated constructor allocates and stores the size. The size test keeps memcpy from getting
// the null pointer of an empty block.
CKOBByteBlock::CKOBByteBlock(const void* source, std::size_t size)
    : CKOBByteBlock(size) {
  if (size != 0) std::memcpy(bytes_, source, size);
}

CKOBByteBlock::CKOBByteBlock(CKOBByteBlock&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

CKOBByteBlock& CKOBByteBlock::operator=(CKOBByteBlock&& other) noexcept {
  // Without this test a self-move would free the memory and then keep the freed pointer.
  if (this != &other) {
    if (bytes_ != nullptr) HostFree(bytes_);
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

CKOBByteBlock::~CKOBByteBlock() {
  if (bytes_ != nullptr) HostFree(bytes_);
}

std::uint8_t* CKOBByteBlock::TakeBytes() noexcept {
  size_ = 0;
  return std::exchange(bytes_, nullptr);
}

CKOBUnitBlock::CKOBUnitBlock(std::ptrdiff_t count, const char16_t* source) {
  // The limit counts units, not bytes: with a 64-bit size_t it is 2^63 - 1 units, which take 2^64
  // - 2 bytes and still fit.
  if (count < 0 ||
      static_cast<std::size_t>(count) >
          std::numeric_limits<std::size_t>::max() / sizeof(char16_t)) {
    ThrowMURException(kMathOverflow);
  }
  if (count == 0) return;
  const std::size_t size = static_cast<std::size_t>(count) * sizeof(char16_t);
  units_ = static_cast<char16_t*>(AllocateBlock(size));
  count_ = static_cast<std::size_t>(count);
  if (source != nullptr) std::memcpy(units_, source, size);
}

CKOBUnitBlock::CKOBUnitBlock(CKOBUnitBlock&& other) noexcept
    : units_(std::exchange(other.units_, nullptr)),
      count_(std::exchange(other.count_, 0)) {}

CKOBUnitBlock& CKOBUnitBlock::operator=(CKOBUnitBlock&& other) noexcept {
  if (this != &other) {
    if (units_ != nullptr) HostFree(units_);
    units_ = std::exchange(other.units_, nullptr);
    count_ = std::exchange(other.count_, 0);
  }
  return *this;
}

CKOBUnitBlock::~CKOBUnitBlock() {
  if (units_ != nullptr) HostFree(units_);
}

}  // namespace KOB_T_NMT
