// Holders of host references for the pdfsettings program: each owns exactly
// one reference and gives it back when it goes, so that a command leaves the
// host holding nothing, whichever way it ends.
//
// The host's rule decides how a handle is taken: a container that came with
// a reference for the caller (made by NewFullContainer, a constructing
// settings procedure) is adopted; a POS object or stream that came without
// one (every POS maker, GetJobOptionsData, SetSettings, IsPDFSettingsValid)
// is retained at once, which takes a reference with AddRef. Error objects,
// string atoms and shared buffers always come with one and are adopted.
//
// HostFailure is what the program's host-side code throws when the host
// refuses to make something (it answers null).
//
// Ownership: move-only; the HostApi must outlive every holder made with it.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_COMPONENT_HOST_REFS_H
#define PDFSETTINGS_CLI_COMPONENT_HOST_REFS_H

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "component/host_api.h"

namespace pdfcli {

class HostFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One reference to a container: a POS object, a stream or a settings
// object's container.
class ContainerRef {
 public:
  ContainerRef() = default;
  static ContainerRef Adopt(const HostApi& host, KOBContainer handle);
  static ContainerRef Retain(const HostApi& host, KOBContainer handle);
  ContainerRef(ContainerRef&& other) noexcept
      : host_(other.host_), handle_(std::exchange(other.handle_, nullptr)) {}
  ContainerRef& operator=(ContainerRef&& other) noexcept;
  ~ContainerRef() { Reset(); }

  KOBContainer get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Gives the reference back now.
  void Reset();

 private:
  ContainerRef(const HostApi* host, KOBContainer handle)
      : host_(host), handle_(handle) {}

  const HostApi* host_ = nullptr;
  KOBContainer handle_ = nullptr;
};

// A string atom made from text; throws HostFailure when the host refuses.
class AtomRef {
 public:
  AtomRef(const HostApi& host, std::string_view text);
  AtomRef(const AtomRef&) = delete;
  AtomRef& operator=(const AtomRef&) = delete;
  ~AtomRef() { host_.atoms.DeleteStringAtom(atom_); }

  KOBStringAtom get() const { return atom_; }

 private:
  const HostApi& host_;
  KOBStringAtom atom_;
};

// One reference to a broker error object; null means no error.
class ErrorRef {
 public:
  ErrorRef() = default;
  static ErrorRef Adopt(const HostApi& host, KOBError error) {
    return ErrorRef(&host, error);
  }
  ErrorRef(ErrorRef&& other) noexcept
      : host_(other.host_), error_(std::exchange(other.error_, nullptr)) {}
  ErrorRef& operator=(ErrorRef&& other) noexcept;
  ~ErrorRef();

  KOBError get() const { return error_; }
  explicit operator bool() const { return error_ != nullptr; }
  std::string Message() const;
  std::string ComponentName() const;
  int32_t Number() const;

 private:
  ErrorRef(const HostApi* host, KOBError error) : host_(host), error_(error) {}

  const HostApi* host_ = nullptr;
  KOBError error_ = nullptr;
};

// One reference to a shared buffer.
class BufferRef {
 public:
  BufferRef() = default;
  static BufferRef Adopt(const HostApi& host, KOBSharedBuffer buffer) {
    return BufferRef(&host, buffer);
  }
  // A new buffer holding a copy of bytes; throws HostFailure when refused.
  static BufferRef Copy(const HostApi& host, std::string_view bytes);
  BufferRef(BufferRef&& other) noexcept
      : host_(other.host_), buffer_(std::exchange(other.buffer_, nullptr)) {}
  BufferRef& operator=(BufferRef&& other) noexcept;
  ~BufferRef();

  KOBSharedBuffer get() const { return buffer_; }
  explicit operator bool() const { return buffer_ != nullptr; }
  // The buffer's bytes ("" for no buffer).
  std::string Bytes() const;

 private:
  BufferRef(const HostApi* host, KOBSharedBuffer buffer)
      : host_(host), buffer_(buffer) {}

  const HostApi* host_ = nullptr;
  KOBSharedBuffer buffer_ = nullptr;
};

// The method `name` of procedure type `typeName` that the host gives for the
// container's type, or null when the type has none.
template <typename Proc>
Proc FindMethod(const HostApi& host, KOBContainer container, const char* name,
                const char* typeName) {
  AtomRef method(host, name);
  AtomRef type(host, typeName);
  KOBProc proc = nullptr;
  ErrorRef error = ErrorRef::Adopt(
      host,
      host.container.GetMethod(&proc, container, method.get(), type.get(), 0));
  return error ? nullptr : reinterpret_cast<Proc>(proc);
}

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMPONENT_HOST_REFS_H
