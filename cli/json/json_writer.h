// A JSON text written as it goes, in one pass and in the order of the calls:
// nothing is looked up or kept but the text and one flag a level, so that
// an object of n members costs O(n) however large it grows. The layout is
// two spaces of indentation a level, ": " after a member name, and "{}" and
// "[]" for empty containers.
//
// The caller calls in JSON's order (a Key before each member's value) and
// names members once; the writer checks neither. Strings are given as
// UTF-8: bad sequences are written as U+FFFD so that the text stays JSON,
// control characters and the quote and backslash escaped.
//
// Ownership: the text is the writer's until Text() moves it out.
// Threads: one writer per thread. Nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_CLI_JSON_JSON_WRITER_H
#define PDFSETTINGS_CLI_JSON_JSON_WRITER_H

#include <string>
#include <string_view>
#include <vector>

namespace pdfcli {

class JsonWriter {
 public:
  void BeginObject() { Open('{'); }
  void BeginArray() { Open('['); }
  // Ends the innermost open object or array.
  void End();
  void Key(std::string_view utf8);
  void String(std::string_view utf8);
  // A number, true, false or null: the text as given.
  void Literal(std::string_view text);

  // The text written so far (with a final line end), moved out.
  std::string Text();

 private:
  void Open(char bracket);
  // The comma and line break before a value, unless it follows its Key.
  void BeforeValue();
  void Indent();
  void Quoted(std::string_view utf8);

  std::string text_;
  // One entry a level: whether it has members yet, and its closing bracket.
  struct Level {
    bool empty;
    char close;
  };
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JSON_JSON_WRITER_H
