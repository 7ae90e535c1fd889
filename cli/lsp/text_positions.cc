/*
 * Indexes the line bounds once, then maps between byte offsets and client positions by finding the
 * line and counting units within it. It keeps a view of the text and reads it on later calls, so
 * the text must stay alive and unchanged.
 */
#include "lsp/text_positions.h"

#include <algorithm>

namespace pdfcli {
namespace {

// The bytes of the UTF-8 sequence that starts with lead, and the UTF-16
// units it stands for.
std::size_t SequenceBytes(unsigned char lead) {
  // Bytes that cannot lead a sequence, such as 0x80 to 0xC1 and 0xF5 upwards, count as one byte,
  // so a scan moves on.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

// Both lists get one item a line: "a\r\nb" gives starts 0, 3 and ends 1, 4. Even an empty text has
// one line.
TextPositions::TextPositions(std::string_view text, PositionUnits units)
    : text_(text), units_(units) {
  starts_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    ends_.push_back(i);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    starts_.push_back(i + 1);
  }
  ends_.push_back(text.size());
}

LspPosition TextPositions::PositionOf(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  // The first line starting after the offset, less one; the first start is 0, so this cannot go
  // below zero.
  const std::size_t line =
      std::upper_bound(starts_.begin(), starts_.end(), offset) -
      starts_.begin() - 1;
  // An offset between CR and LF becomes the line's end.
  const std::size_t stop = std::min(offset, ends_[line]);
  if (units_ == PositionUnits::kUtf8) {
    return {line, stop - starts_[line]};
  }
  std::size_t units = 0;
  std::size_t at = starts_[line];
  while (at < stop) {
    const std::size_t bytes =
        SequenceBytes(static_cast<unsigned char>(text_[at]));
    if (at + bytes > stop) break;
    // A four-byte sequence is a surrogate pair in UTF-16, hence two units.
    units += bytes == 4 ? 2 : 1;
    at += bytes;
  }
  return {line, units};
}

std::size_t TextPositions::OffsetOf(LspPosition position) const {
  if (position.line >= starts_.size()) return text_.size();
  const std::size_t start = starts_[position.line];
  const std::size_t end = ends_[position.line];
  if (units_ == PositionUnits::kUtf8) {
    std::size_t at = start + std::min(position.character, end - start);
    // Never inside a sequence.
    while (at > start && at < end &&
           (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) {
      --at;
    }
    return at;
  }
  std::size_t units = 0;
  std::size_t at = start;
  while (at < end && units < position.character) {
    const std::size_t bytes =
        SequenceBytes(static_cast<unsigned char>(text_[at]));
    const std::size_t width = bytes == 4 ? 2 : 1;
    // A position in the middle of a surrogate pair stays before the character.
    if (units + width > position.character) break;
    units += width;
    at = std::min(at + bytes, end);
  }
  return at;
}

}  // namespace pdfcli
