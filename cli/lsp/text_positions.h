// Positions in a document as the client counts them: a line from 0 and a
// character offset in that line, counted in UTF-8 bytes or in UTF-16 code
// units (the protocol's default), as agreed at initialisation. Lines end at
// LF, CR LF or CR. The server works on byte offsets into the UTF-8 text;
// this maps them both ways.
//
// A position past a line's end means the line's end; a line past the last
// means the text's end; an offset inside a UTF-8 sequence counts up to the
// sequence's start. Bytes that are not UTF-8 (the text comes from JSON, so
// there are none) count one unit each.
//
// Threads: immutable once made. Nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_CLI_LSP_TEXT_POSITIONS_H
#define PDFSETTINGS_CLI_LSP_TEXT_POSITIONS_H

#include <cstddef>
#include <string_view>
#include <vector>

namespace pdfcli {

enum class PositionUnits { kUtf16, kUtf8 };

struct LspPosition {
  std::size_t line = 0;
  std::size_t character = 0;
};

class TextPositions {
 public:
  TextPositions(std::string_view text, PositionUnits units);

  LspPosition PositionOf(std::size_t offset) const;
  std::size_t OffsetOf(LspPosition position) const;
  // The end of the text as a position.
  LspPosition End() const { return PositionOf(text_.size()); }

 private:
  std::string_view text_;
  PositionUnits units_;
  std::vector<std::size_t> starts_;
  std::vector<std::size_t> ends_;  // each line's end, before its line end
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_LSP_TEXT_POSITIONS_H
