// JoboptionsReader: turns a loaded joboptions text into the entries of a
// settings dictionary.
//
// The text is a dictionary between "<<" and ">>", closed by the operator
// "setkalderparams"; whatever follows the operator (the page-device part)
// is kept unread as the bindata entry "KalderData". The reader knows no
// settings keys: every key is taken as written and every value becomes a
// POS object by its syntax alone. Values are tried in this order: name,
// literal string, boolean, number, array, dictionary, hex string.
//
// All operations work on one cursor into the text, passed by reference and
// only ever moved forward. A value reader (GetName ... GetUnicodeString)
// answers false, with the cursor untouched, when the value at the cursor is
// not of its kind; true when it is, with the value in its out object, or
// with the entry marked dropped and the out object untouched.
//
// Failure: error 6 ("Joboptions_To_CPOSDict joboptions file is invalid")
// for text that is not a settings dictionary, that ends inside one, whose
// key search finds no name, or that nests arrays and dictionaries deeper
// than kMaxNesting; error 7 ("GetValue for joboptions is unknow type") for a
// value that starts no kind. A name value of 256 bytes or more and a string
// without its end drop the entry of the innermost dictionary that holds it
// (with an enclosing array, the whole array): the value reader accepts the
// value but reads nothing and marks the entry dropped, and every reader on
// the way out to that dictionary's loop passes the mark on without an
// exception, which would cost more than the rest of the entry when a hostile
// text drops thousands of them. Host failures pass through. No
// input makes the reader loop: every step consumes text or ends the read,
// and searches that failed once are not repeated, so a read stays linear in
// the length of the text.
//
// Ownership: the reader borrows the text; the objects it makes are held in
// wrappers. Threads: none of its own.
#ifndef PDFSETTINGS_JOBOPTIONS_JOBOPTIONS_READER_H
#define PDFSETTINGS_JOBOPTIONS_JOBOPTIONS_READER_H

#include <cstddef>
#include <string_view>

#include "joboptions/joboptions_text.h"
#include "pos/pos_dict.h"
#include "pos/pos_object.h"
#include "pos/pos_string.h"

namespace joboptions {

class JoboptionsReader {
 public:
  explicit JoboptionsReader(const JoboptionsText& text);

  // Puts every entry of the text's settings dictionary into settings, and
  // the tail after the operator, when there is one, as "KalderData". An
  // empty text, or one of only whitespace and comments, puts nothing.
  void Read(KOB_T_NMT::CPOSDict& settings);

  // Moves over whitespace and comments.
  void SkipWhiteSpace(const char*& cursor) const;
  // Passes over anything up to the next "/" and reads the name after it.
  KOB_T_NMT::CPOSString GetKey(const char*& cursor);
  // Reads one value of any kind.
  KOB_T_NMT::CPOSObject GetValue(const char*& cursor);

  bool GetName(const char*& cursor, KOB_T_NMT::CPOSObject& out);
  bool GetString(const char*& cursor, KOB_T_NMT::CPOSObject& out);
  bool GetBoolean(const char*& cursor, KOB_T_NMT::CPOSObject& out);
  bool GetNumber(const char*& cursor, KOB_T_NMT::CPOSObject& out);
  bool GetArray(const char*& cursor, KOB_T_NMT::CPOSObject& out);
  bool GetDict(const char*& cursor, KOB_T_NMT::CPOSObject& out);
  bool GetUnicodeString(const char*& cursor, KOB_T_NMT::CPOSObject& out);

 private:
  class NestingLevel;

  // Names are collected in a buffer of this size: at most 255 bytes.
  static constexpr std::size_t kNameCapacity = 256;

  // The entry loop of a dictionary, from just after its "<<" to its ">>".
  void ReadEntries(const char*& cursor, KOB_T_NMT::CPOSDict& dict);
  bool StartsWith(const char* cursor, std::string_view word) const;
  // The length of the name beginning at name, counted up to kNameCapacity;
  // 0 when the text ends there.
  std::size_t NameLength(const char* name) const;
  static KOB_T_NMT::CPOSString MakeName(const char* name, std::size_t length);
  // The ")" that ends a literal string whose bytes begin at from, or null.
  const char* FindStringEnd(const char* from);
  // The ">" that ends a hex string whose bytes begin at from, or null.
  const char* FindHexStringEnd(const char* from);
  // The end of the number token that begins at from.
  const char* NumberTokenEnd(const char* from);
  bool HasPoint(const char* from, const char* tokenEnd);

  const JoboptionsText& text_;
  const char* const end_;
  int nesting_ = 1;
  // Set by a value whose token failed, until the innermost dictionary's
  // loop drops the entry holding it.
  bool dropped_ = false;
  // Searches that failed from a start fail from every later one: the
  // earliest such start, or null.
  const char* noStringEndFrom_ = nullptr;
  const char* noHexStringEndFrom_ = nullptr;
  // The next token end and the next "." found by the last number, each
  // valid for every later token that starts at or before it.
  const char* tokenEnd_ = nullptr;
  const char* point_ = nullptr;
};

}  // namespace joboptions

#endif  // PDFSETTINGS_JOBOPTIONS_JOBOPTIONS_READER_H
