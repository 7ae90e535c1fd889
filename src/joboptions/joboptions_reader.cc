/*
 * Turns joboptions text into a settings dictionary by recursive descent over a cursor that moves
 * only forward. Read finds the outer "<<", ReadEntries takes keys and values up to ">>", and
 * GetValue tries one reader after another, with arrays and dictionaries leading back into GetValue
 * and ReadEntries. Malformed structure throws, while an unclosed string or an overlong name value
 * only sets dropped_, which the innermost ReadEntries clears as it skips that entry. The searches
 * remember earlier results and rely on the cursor not moving back.
 */
#include "joboptions/joboptions_reader.h"

#include <algorithm>
#include <cstring>

#include "binding/errors.h"
#include "joboptions/lexical_classes.h"
#include "joboptions/nesting_limit.h"
#include "joboptions/number_scan.h"
#include "joboptions/pdfsettings_parser.h"
#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_number.h"

using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSBinData;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::CPOSNumber;
using KOB_T_NMT::CPOSObject;
using KOB_T_NMT::CPOSString;

namespace joboptions {
namespace {

constexpr std::string_view kOperator = "setkalderparams";

}  // namespace

// One level of array or dictionary nesting for as long as it lives; a level
// beyond kMaxNesting makes the text invalid.
class JoboptionsReader::NestingLevel {
 public:
  explicit NestingLevel(int& nesting) : nesting_(nesting) {
    // Throws before counting: a constructor that throws gets no destructor call, so nesting_ stays
    // balanced.
    if (nesting_ >= kMaxNesting) ThrowInvalidText();
    ++nesting_;
  }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
  ~NestingLevel() { --nesting_; }

 private:
  int& nesting_;
};

JoboptionsReader::JoboptionsReader(const JoboptionsText& text)
    : text_(text), end_(text.End()) {}

void JoboptionsReader::Read(CPOSDict& settings) {
  const char* begin = text_.Begin();
  if (begin == end_) return;
  const char* open = begin;
  while (open < end_ && !StartsWith(open, "<<")) ++open;
  const char* cursor = begin;
  // Without any "<<" the text must be white space and comments up to Limit(), which leaves
  // settings as they were.
  if (open == end_) {
    SkipWhiteSpace(cursor);
    if (cursor >= text_.Limit()) return;
    ThrowInvalidText();
  }
  if (open != begin) {
    SkipWhiteSpace(cursor);
    if (cursor != open) ThrowInvalidText();
  }
  cursor = open + 2;
  ReadEntries(cursor, settings);
  // ReadEntries stops on the ">>" without taking it, so both of its callers step over the two
  // bytes.
  cursor += 2;
  SkipWhiteSpace(cursor);
  if (!StartsWith(cursor, kOperator)) ThrowInvalidText();
  cursor += kOperator.size();
  SkipWhiteSpace(cursor);
  // What follows the operator is kept as raw bytes up to Limit(), not end_; when nothing follows,
  // no entry is made.
  if (cursor < text_.Limit()) {
    settings.Put("KalderData",
                 CPOSBinData("KalderData", cursor, text_.Limit() - cursor));
  }
}

void JoboptionsReader::ReadEntries(const char*& cursor, CPOSDict& dict) {
  for (;;) {
    SkipWhiteSpace(cursor);
    if (cursor == end_) ThrowInvalidText();
    if (StartsWith(cursor, ">>")) return;
    CPOSString key = GetKey(cursor);
    CPOSObject value = GetValue(cursor);
    if (dropped_) {
      // The entry is dropped; reading goes on from where the cursor stands.
      dropped_ = false;
      continue;
    }
    dict.Put(key.Get(), value);
  }
}

void JoboptionsReader::SkipWhiteSpace(const char*& cursor) const {
  for (;;) {
    if (IsWhiteSpace(*cursor)) {
      ++cursor;
    } else if (*cursor == '%') {
      while (cursor < end_ && !IsLineEnd(*cursor)) ++cursor;
    } else {
      return;
    }
  }
}

CPOSString JoboptionsReader::GetKey(const char*& cursor) {
  SkipWhiteSpace(cursor);
  // Whatever stands before the next slash is passed over. This is how reading recovers after a
  // dropped value: in "/A (abc /B 1" the cursor is left at "abc", and the next key found is B.
  const void* slash = std::memchr(cursor, '/', end_ - cursor);
  if (slash == nullptr) ThrowInvalidText();
  const char* name = static_cast<const char*>(slash) + 1;
  std::size_t length = NameLength(name);
  if (length == 0 || length >= kNameCapacity) ThrowInvalidText();
  CPOSString key = MakeName(name, length);
  cursor = name + length;
  return key;
}

CPOSObject JoboptionsReader::GetValue(const char*& cursor) {
  SkipWhiteSpace(cursor);
  CPOSObject value;
  // A reader that does not recognise the first bytes returns false and leaves the cursor alone.
  // True can also mean that the value was dropped, so callers test dropped_ before they use the
  // result.
  if (GetName(cursor, value) || GetString(cursor, value) ||
      GetBoolean(cursor, value) || GetNumber(cursor, value) ||
      GetArray(cursor, value) || GetDict(cursor, value) ||
      GetUnicodeString(cursor, value)) {
    return value;
  }
  KOB_T_NMT::ThrowPDFSettingsError("GetValue for joboptions is unknow type", 7);
}

bool JoboptionsReader::GetName(const char*& cursor, CPOSObject& out) {
  if (*cursor != '/') return false;
  const char* name = cursor + 1;
  std::size_t length = NameLength(name);
  if (length == 0) ThrowInvalidText();
  if (length >= kNameCapacity) {
    // The cursor passes the slash, otherwise GetKey would find this same name again and take it
    // for a key.
    cursor = name;
    dropped_ = true;
    return true;
  }
  out = MakeName(name, length);
  cursor = name + length;
  return true;
}

bool JoboptionsReader::GetString(const char*& cursor, CPOSObject& out) {
  if (*cursor != '(') return false;
  const char* bytes = cursor + 1;
  const char* close = FindStringEnd(bytes);
  if (close == nullptr) {
    cursor = bytes;
    dropped_ = true;
    return true;
  }
  // The bytes are stored as written, with their backslashes; the brackets are left out.
  out = CPOSBinData("JoboptionsString", bytes, close - bytes);
  cursor = close + 1;
  return true;
}

bool JoboptionsReader::GetBoolean(const char*& cursor, CPOSObject& out) {
  for (std::string_view word : {"true", "false"}) {
    if (StartsWith(cursor, word)) {
      // Booleans are kept as strings. The views cover whole literals, so data() ends in a zero
      // byte.
      out = CPOSString(word.data());
      cursor += word.size();
      return true;
    }
  }
  return false;
}

bool JoboptionsReader::GetNumber(const char*& cursor, CPOSObject& out) {
  if (!IsNumberStart(*cursor)) return false;
  const char* tokenEnd = NumberTokenEnd(cursor);
  ScannedNumber number = HasPoint(cursor, tokenEnd)
                             ? ScanReal(cursor, tokenEnd)
                             : ScanInteger(cursor, tokenEnd);
  // The cursor follows the end reported by the scan, not the end of the token.
  out = CPOSNumber(number.value);
  cursor = number.end;
  return true;
}

bool JoboptionsReader::GetArray(const char*& cursor, CPOSObject& out) {
  if (*cursor != '[') return false;
  NestingLevel level(nesting_);
  CPOSArray array = CPOSArray::New();
  ++cursor;
  SkipWhiteSpace(cursor);
  while (*cursor != ']') {
    // A dictionary among the elements clears drops of its own entries in ReadEntries, so those do
    // not cost the array.
    CPOSObject element = GetValue(cursor);
    // A dropped element drops the whole array, and the entry holding it.
    if (dropped_) return true;
    array.Append(element);
    SkipWhiteSpace(cursor);
  }
  ++cursor;
  out = array;
  return true;
}

bool JoboptionsReader::GetDict(const char*& cursor, CPOSObject& out) {
  if (!StartsWith(cursor, "<<")) return false;
  NestingLevel level(nesting_);
  CPOSDict dict = CPOSDict::New();
  cursor += 2;
  ReadEntries(cursor, dict);
  cursor += 2;
  out = dict;
  return true;
}

bool JoboptionsReader::GetUnicodeString(const char*& cursor, CPOSObject& out) {
  // Reading cursor[1] stays inside the text: "<" is not the zero byte at the end, so at least one
  // more byte follows.
  if (*cursor != '<' || cursor[1] == '<') return false;
  const char* bytes = cursor + 1;
  const char* close = FindHexStringEnd(bytes);
  if (close == nullptr) {
    cursor = bytes;
    dropped_ = true;
    return true;
  }
  // The hex digits are stored undecoded.
  out = CPOSBinData("JoboptionsUnicodeString", bytes, close - bytes);
  cursor = close + 1;
  return true;
}

// Compares only up to the first difference, so that a zero byte (the end
// of the text) stops the compare before anything beyond it is read.
bool JoboptionsReader::StartsWith(const char* cursor,
                                  std::string_view word) const {
  for (char byte : word) {
    if (*cursor != byte) return false;
    ++cursor;
  }
  return true;
}

// The zero byte at End() is a delimiter, so the scan needs no bound of its
// own; a name longer than the buffer is scanned to its end once.
std::size_t JoboptionsReader::NameLength(const char* name) const {
  // The first byte counts even if it is a delimiter, so the length is zero only at the end of the
  // text. The cap makes kNameCapacity mean "too long".
  if (name == end_) return 0;
  const char* after = name + 1;
  while (!IsNameDelimiter(*after)) ++after;
  return std::min(static_cast<std::size_t>(after - name), kNameCapacity);
}

CPOSString JoboptionsReader::MakeName(const char* name, std::size_t length) {
  // Callers must pass a length below kNameCapacity, which leaves room for the zero byte.
  char buffer[kNameCapacity];
  std::memcpy(buffer, name, length);
  buffer[length] = '\0';
  return CPOSString(buffer);
}

// A ")" right after a backslash is escaped, unless that backslash follows
// another one. Whether a ")" is escaped depends only on the bytes before
// it, so a search that failed from one start fails from every later start.
const char* JoboptionsReader::FindStringEnd(const char* from) {
  if (noStringEndFrom_ != nullptr && from >= noStringEndFrom_) return nullptr;
  for (const char* at = from; at < end_; ++at) {
    // Looking back is within bounds: from follows the opening "(", and at[-2] is read only when
    // at[-1] is a backslash, hence at or after from.
    if (*at == ')' && !(at[-1] == '\\' && at[-2] != '\\')) return at;
  }
  noStringEndFrom_ = from;
  return nullptr;
}

const char* JoboptionsReader::FindHexStringEnd(const char* from) {
  if (noHexStringEndFrom_ != nullptr && from >= noHexStringEndFrom_) {
    return nullptr;
  }
  const void* close = std::memchr(from, '>', end_ - from);
  // Remembers the failure, so many unclosed "<" do not each search the rest of the text.
  if (close == nullptr) noHexStringEndFrom_ = from;
  return static_cast<const char*>(close);
}

const char* JoboptionsReader::NumberTokenEnd(const char* from) {
  // The stored end serves every start up to it, so a token is not scanned again when a number ends
  // inside it.
  if (tokenEnd_ == nullptr || from > tokenEnd_) {
    tokenEnd_ = from;
    while (tokenEnd_ < end_ && !IsNumberTokenEnd(*tokenEnd_)) ++tokenEnd_;
  }
  return tokenEnd_;
}

bool JoboptionsReader::HasPoint(const char* from, const char* tokenEnd) {
  // point_ is the next point at or after from, or end_ if there is none. In "1 2 3.5" the first
  // call finds offset 5; the token "1" ends at 1 and is an integer, while "3.5" ends at 7 and is
  // real. The integers before the point share one search.
  if (point_ == nullptr || from > point_) {
    const void* point = std::memchr(from, '.', end_ - from);
    point_ = point != nullptr ? static_cast<const char*>(point) : end_;
  }
  return point_ < tokenEnd;
}

}  // namespace joboptions

CPOSDict Joboptions_To_CPOSDict(KOB_T_NMT::CKOBPositionableStream& stream) {
  CPOSDict settings = CPOSDict::New();
  // The text is declared before the reader, so it outlives the pointers the reader holds into it.
  joboptions::JoboptionsText text(stream);
  joboptions::JoboptionsReader reader(text);
  reader.Read(settings);
  return settings;
}
