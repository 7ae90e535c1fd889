// The frames of the base protocol of the language server protocol: each
// message is "Content-Length: N\r\n", other header lines, an empty line,
// and N bytes of JSON.
//
// FrameReader takes the bytes as they come and gives the bodies whole.
// Damaged input never stops it: header lines it does not know are passed
// over, a header without a length drops the bytes up to the next
// "Content-Length:", and a body above kMaxFrameBytes is read and thrown
// away (Next then counts it in dropped()).
//
// Threads: one owner. Nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_CLI_LSP_MESSAGE_FRAMES_H
#define PDFSETTINGS_CLI_LSP_MESSAGE_FRAMES_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pdfcli {

inline constexpr std::size_t kMaxFrameBytes = 64u << 20;

class FrameReader {
 public:
  void Add(std::string_view bytes) { buffer_.append(bytes); }
  // The next whole body, or nothing until more bytes come.
  std::optional<std::string> Next();
  std::size_t dropped() const { return dropped_; }

 private:
  std::string buffer_;
  std::size_t skipping_ = 0;  // bytes of an oversized body still to drop
  std::size_t dropped_ = 0;
};

// The frame of one message body.
std::string Frame(std::string_view body);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_LSP_MESSAGE_FRAMES_H
