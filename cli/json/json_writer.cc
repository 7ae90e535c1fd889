/*
 * Appends to one string, in the order of the calls. Every value and member name first passes
 * through BeforeValue, which settles the comma, line break and indentation from the innermost
 * level and the pending-key flag. Open pushes its level after writing the bracket and End pops it
 * before indenting, so both brackets stand at the depth of the container itself and its content
 * one step deeper.
 */
#include "json/json_writer.h"

#include "text/utf8.h"

namespace pdfcli {

void JsonWriter::Open(char bracket) {
  BeforeValue();
  text_.push_back(bracket);
  levels_.push_back({true, bracket == '{' ? '}' : ']'});
}

void JsonWriter::End() {
  // Copied because pop_back destroys the entry. An open level must exist: back() on an empty
  // vector is undefined.
  const Level level = levels_.back();
  levels_.pop_back();
  if (!level.empty) {
    text_.push_back('\n');
    Indent();
  }
  text_.push_back(level.close);
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // A value outside any container has no siblings, so it gets neither comma nor line break.
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) text_.push_back(',');
  level.empty = false;
  text_.push_back('\n');
  Indent();
}

void JsonWriter::Indent() { text_.append(2 * levels_.size(), ' '); }

void JsonWriter::Key(std::string_view utf8) {
  BeforeValue();
  Quoted(utf8);
  text_.append(": ");
  afterKey_ = true;
}

void JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  Quoted(utf8);
}

void JsonWriter::Literal(std::string_view text) {
  BeforeValue();
  text_.append(text);
}

void JsonWriter::Quoted(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const std::string replaced =
      IsValidUtf8(utf8) ? std::string() : WithReplacements(utf8);
  // An empty replaced means the input was valid, since replacing a bad sequence leaves at least
  // one character.
  const std::string_view text = replaced.empty() ? utf8 : replaced;
  text_.push_back('"');
  for (const char byte : text) {
    switch (byte) {
      case '"':
        text_.append("\\\"");
        break;
      case '\\':
        text_.append("\\\\");
        break;
      case '\n':
        text_.append("\\n");
        break;
      case '\r':
        text_.append("\\r");
        break;
      case '\t':
        text_.append("\\t");
        break;
      case '\b':
        text_.append("\\b");
        break;
      case '\f':
        text_.append("\\f");
        break;
      default:
        // Without the cast, bytes from 0x80 up would be negative where char is signed and UTF-8
        // text would be escaped as control characters.
        if (static_cast<unsigned char>(byte) < 0x20) {
          text_.append("\\u00");
          text_.push_back(kDigits[static_cast<unsigned char>(byte) >> 4]);
          text_.push_back(kDigits[byte & 0xF]);
        } else {
          text_.push_back(byte);
        }
    }
  }
  text_.push_back('"');
}

std::string JsonWriter::Text() {
  text_.push_back('\n');
  return std::move(text_);
}

}  // namespace pdfcli
