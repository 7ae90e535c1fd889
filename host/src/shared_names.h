// Short texts that many POS values repeat (the type name of every bindata),
// kept once for the life of the process, so that a value holds one pointer
// to its name and not a copy.
//
// SharedName names the process-wide copy of its text while the table holds
// fewer than kSharedNames distinct texts, and a copy of its own beyond (so
// that no caller makes the table grow without bound). Movable, not
// copyable; moving never throws. c_str() is the text followed by a zero.
//
// Threads: single-threaded, like the whole host. Failure: making one may
// throw std::bad_alloc; the table survives Reset and is no leak.
#ifndef PDFSETTINGS_HOST_SHARED_NAMES_H
#define PDFSETTINGS_HOST_SHARED_NAMES_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace pdfhost::internal {

class SharedName {
 public:
  static constexpr std::size_t kSharedNames = 64;

  explicit SharedName(std::string_view text);
  SharedName(SharedName&& other) noexcept
      : text_(std::exchange(other.text_, Empty())) {}
  SharedName(const SharedName&) = delete;
  SharedName& operator=(const SharedName&) = delete;
  SharedName& operator=(SharedName&&) = delete;
  ~SharedName();

  // The size is kept before the text, in a std::uint32_t.
  const char* c_str() const { return text_; }
  std::size_t size() const { return SizeBefore(text_); }
  operator std::string_view() const { return {text_, size()}; }

  friend bool operator==(const SharedName& a, const SharedName& b) {
    return a.text_ == b.text_ || std::string_view(a) == std::string_view(b);
  }

 private:
  static const char* Empty();
  static std::size_t SizeBefore(const char* text);
  // A text of the table's, or a copy of this one's own.
  const char* text_;
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_SHARED_NAMES_H
