// The reader of the POS text syntax: the procedure CreateFromText of
// POSObjectStatics, which schemas and settings texts are made with.
//
// The syntax:
//   value       := dictionary | array | (string) | word
//   dictionary  := "<" { key value } ">"
//   array       := "[" { value } "]"
//   key         := word | (string)
//   (string)    := "(" any characters but ")" ")"     -- "()" is empty
//   word        := a run of characters other than separators and <>[]()
// Separators are blanks, TABs, CRs and LFs; none is needed next to <>[]().
// A word made of an optional "-", digits and an optional "." followed by
// digits is a number, read without regard to the locale; every other word
// is a string ("true", "1.", ".5", "+1" and "1e3" among them). A key that
// stands twice keeps its last value, in the place of its first. The text is
// one value, and only separators may follow it. Arrays and dictionaries nest
// at most kMaxPosNesting levels deep.
//
// Ownership: the result comes without a reference, like every new POS
// object. Failure: null, with a message saying what was wrong and at which
// byte offset ("unexpected ')' at offset 17"); nothing of the failed text is
// left. CreateFromText's message stays valid until its next call.
#ifndef PDFSETTINGS_HOST_POS_TEXT_READER_H
#define PDFSETTINGS_HOST_POS_TEXT_READER_H

#include <cstddef>
#include <string>
#include <string_view>

#include "object_model.h"

namespace pdfhost::internal {

class PosTextReader {
 public:
  explicit PosTextReader(std::string_view text) : text_(text) {}

  // The value the text describes, or null with Message() set.
  POSObject Read();
  const std::string& Message() const { return message_; }

 private:
  // `depth`: arrays and dictionaries around the value.
  POSObject Value(int depth);
  POSObject Dict(int depth);
  POSObject Array(int depth);
  POSObject Word();
  // The text of a key or a "(string)" at the cursor, moving past it.
  bool Key(std::string* key);
  bool Parenthesised(std::string_view* text);
  std::string_view WordText();

  void SkipSeparators();
  bool AtEnd() const { return position_ >= text_.size(); }
  char Peek() const { return text_[position_]; }
  // Sets the message, with the offset, and answers null.
  POSObject Fail(const std::string& what, std::size_t offset);
  // Fail with the nesting-limit message for the value at offset.
  POSObject TooDeep(std::size_t offset);
  POSObject Unexpected();

  std::string_view text_;
  std::size_t position_ = 0;
  std::string message_;
};

namespace pos_object_statics {
POSObject CreateFromText(const char* text, const char** message);
}  // namespace pos_object_statics

// pdfhost::KeptTextObject (pdfsettings/host.h); message is never null.
POSObject LentObjectOfText(const char* text, const char** message);

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_TEXT_READER_H
