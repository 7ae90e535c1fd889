/*
 * Cuts a stream of bytes into message bodies and puts outgoing bodies into the same framing. Bytes
 * gather in the reader's buffer and Next takes whole frames from its front; a caller repeats it
 * until it gives nothing, since one read can bring several messages. An unfinished frame stays
 * buffered and the rest of an oversized body is kept as a count, so both carry on over later
 * calls.
 */
#include "lsp/message_frames.h"

#include <cctype>

namespace pdfcli {
namespace {

constexpr std::string_view kLengthHeader = "content-length:";

// Lowers text only, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
      return false;
    }
  }
  return true;
}

// The length a header line gives, or nothing.
std::optional<std::size_t> LengthOf(std::string_view line) {
  if (!StartsWithNoCase(line, kLengthHeader)) return std::nullopt;
  line.remove_prefix(kLengthHeader.size());
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    line.remove_prefix(1);
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  // Twelve digits keep the value below 10^12, which a 64-bit size_t holds without overflow.
  if (line.empty() || line.size() > 12) return std::nullopt;
  std::size_t length = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return std::nullopt;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  return length;
}

}  // namespace

std::optional<std::string> FrameReader::Next() {
  while (true) {
    if (skipping_ > 0) {
      const std::size_t drop = std::min(skipping_, buffer_.size());
      buffer_.erase(0, drop);
      skipping_ -= drop;
      if (skipping_ > 0) return std::nullopt;
    }
    const std::size_t end = buffer_.find("\r\n\r\n");
    // The 64 bytes kept can hold a length header cut off between two reads: name, space and 12
    // digits take 28.
    if (end == std::string::npos) {
      // A header never ends when a client sends junk: keep its tail only.
      if (buffer_.size() > 4096) buffer_.erase(0, buffer_.size() - 64);
      return std::nullopt;
    }
    std::optional<std::size_t> length;
    std::size_t start = 0;
    while (start < end) {
      std::size_t stop = buffer_.find("\r\n", start);
      if (stop == std::string::npos || stop > end) stop = end;
      if (const auto found =
              LengthOf(std::string_view(buffer_).substr(start, stop - start))) {
        // The last readable length wins when the header repeats it.
        length = found;
      }
      start = stop + 2;
    }
    if (!length) {
      // No length: resynchronise at the next length header.
      ++dropped_;
      // The search starts at 1: a length header with a bad value at the front would match itself
      // at 0 and loop forever.
      std::size_t next = std::string::npos;
      for (std::size_t at = 1; at + kLengthHeader.size() <= buffer_.size();
           ++at) {
        if (StartsWithNoCase(std::string_view(buffer_).substr(at),
                             kLengthHeader)) {
          next = at;
          break;
        }
      }
      buffer_.erase(0, next == std::string::npos ? end + 4 : next);
      continue;
    }
    const std::size_t bodyStart = end + 4;
    if (*length > kMaxFrameBytes) {
      ++dropped_;
      buffer_.erase(0, bodyStart);
      skipping_ = *length;
      continue;
    }
    // The header stays buffered too and is parsed again on the next call.
    if (buffer_.size() - bodyStart < *length) return std::nullopt;
    std::string body = buffer_.substr(bodyStart, *length);
    buffer_.erase(0, bodyStart + *length);
    return body;
  }
}

// The length counts bytes, so a single two-byte letter gives 2.
std::string Frame(std::string_view body) {
  std::string frame =
      "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  frame.append(body);
  return frame;
}

}  // namespace pdfcli
