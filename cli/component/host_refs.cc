/*
 * Moves, copies and gives back the references that the holders own. Each holder pairs a handle
 * with the host whose procedures release it, and a null handle means there is nothing to release.
 * Moving empties the source, so a reference has one owner at a time. The accessors of errors and
 * buffers ask the host afresh on each call and answer copies, which stay valid after the holder
 * goes.
 */
#include "component/host_refs.h"

#include <cstring>

namespace pdfcli {

ContainerRef ContainerRef::Adopt(const HostApi& host, KOBContainer handle) {
  return ContainerRef(&host, handle);
}

// The added reference is the one that Reset later releases, so the count the handle came with is
// left as it was. Null takes no reference and gives an empty holder.
ContainerRef ContainerRef::Retain(const HostApi& host, KOBContainer handle) {
  if (handle != nullptr) host.container.AddRef(handle);
  return ContainerRef(&host, handle);
}

ContainerRef& ContainerRef::operator=(ContainerRef&& other) noexcept {
  // Moving a holder onto itself must do nothing: Reset would release the handle before it could be
  // taken over.
  if (this != &other) {
    Reset();
    host_ = other.host_;
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void ContainerRef::Reset() {
  if (handle_ != nullptr) host_->container.Release(handle_);
  handle_ = nullptr;
}

// The text is copied because a string_view need not end in a NUL, which the host's call relies on.
// When the constructor throws, the destructor does not run, so a null atom is never deleted.
AtomRef::AtomRef(const HostApi& host, std::string_view text)
    : host_(host), atom_(host.atoms.NewStringAtom(std::string(text).c_str())) {
  if (atom_ == nullptr) throw HostFailure("the host could not make an atom");
}

ErrorRef& ErrorRef::operator=(ErrorRef&& other) noexcept {
  if (this != &other) {
    if (error_ != nullptr) host_->error.Release(error_);
    host_ = other.host_;
    error_ = std::exchange(other.error_, nullptr);
  }
  return *this;
}

ErrorRef::~ErrorRef() {
  if (error_ != nullptr) host_->error.Release(error_);
}

namespace {

std::string AtomText(const HostApi& host, KOBStringAtom atom) {
  if (atom == nullptr) return {};
  const char* text = host.atoms.GetCString(atom);
  return text != nullptr ? text : "";
}

}  // namespace

std::string ErrorRef::Message() const {
  if (error_ == nullptr) return {};
  KOBStringAtom message = nullptr;
  // GetErrorInfo fills only the parts whose pointers are given; the nulls skip the rest, here and
  // in the two methods below.
  host_->error.GetErrorInfo(error_, &message, nullptr, nullptr);
  return AtomText(*host_, message);
}

std::string ErrorRef::ComponentName() const {
  if (error_ == nullptr) return {};
  KOBStringAtom component = nullptr;
  host_->error.GetErrorInfo(error_, nullptr, &component, nullptr);
  return AtomText(*host_, component);
}

int32_t ErrorRef::Number() const {
  if (error_ == nullptr) return 0;
  int32_t number = 0;
  host_->error.GetErrorInfo(error_, nullptr, nullptr, &number);
  return number;
}

BufferRef BufferRef::Copy(const HostApi& host, std::string_view bytes) {
  KOBSharedBuffer buffer =
      host.buffers.NewBuffer(bytes.size(), nullptr, nullptr, nullptr, 0);
  if (buffer == nullptr) throw HostFailure("the host could not make a buffer");
  BufferRef held(&host, buffer);
  // An empty view may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!bytes.empty()) {
    std::memcpy(host.buffers.GetBuffer(buffer), bytes.data(), bytes.size());
  }
  return held;
}

BufferRef& BufferRef::operator=(BufferRef&& other) noexcept {
  if (this != &other) {
    if (buffer_ != nullptr) host_->buffers.Release(buffer_);
    host_ = other.host_;
    buffer_ = std::exchange(other.buffer_, nullptr);
  }
  return *this;
}

BufferRef::~BufferRef() {
  if (buffer_ != nullptr) host_->buffers.Release(buffer_);
}

std::string BufferRef::Bytes() const {
  if (buffer_ == nullptr) return {};
  const auto* bytes =
      static_cast<const char*>(host_->buffers.GetBuffer(buffer_));
  const std::size_t size = host_->buffers.GetSize(buffer_);
  return bytes != nullptr ? std::string(bytes, size) : std::string();
}

}  // namespace pdfcli
