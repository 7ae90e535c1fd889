/*
 * Reads the text once into a tree of byte ranges and answers path and cursor queries by walking
 * that tree. The constructor skips to the first dictionary, then ParseDictionary and ParseArray
 * call each other through ParseValue; they share one Lexer, so each goes on where the last one
 * stopped. Entries and items stand in text order, which the cursor search relies on. The pointers
 * handed out point into the tree and are good only as long as the outline lives.
 */
#include "lsp/settings_outline.h"

#include <algorithm>

#include "joboptions/joboptions_syntax.h"
#include "joboptions/joboptions_tokens.h"
#include "joboptions/value_lexer.h"

namespace pdfcli {
namespace {

// kOther covers strings, numbers, words and stray delimiters; as a value, each of these and a name
// becomes a scalar.
enum class Token {
  kEnd,
  kName,
  kDictOpen,
  kDictClose,
  kArrayOpen,
  kArrayClose,
  kOther
};

struct Lexed {
  Token token;
  std::size_t start;
  std::size_t end;
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // Reads a token and puts the position back, so a caller can leave a closing token to the loop
  // that must see it.
  Lexed Peek() {
    const std::size_t at = at_;
    const Lexed lexed = Next();
    at_ = at;
    return lexed;
  }

  // The token rules are the reader's (joboptions/joboptions_tokens.h).
  Lexed Next() {
    at_ = std::min(SkipSpace(text_, at_), text_.size());
    const std::size_t start = at_;
    if (at_ >= text_.size()) return {Token::kEnd, start, start};
    const char c = text_[at_];
    const auto to = [&](std::size_t end, Token token) {
      // Each token takes at least one byte, so the parse loops reach the end of the text, and none
      // reaches past it.
      at_ = std::max(std::min(end, text_.size()), start + 1);
      return Lexed{token, start, at_};
    };
    // Turns the offset of a closing delimiter into the end past it; a string left open runs to the
    // end of the text.
    const auto closed = [&](std::size_t close) {
      return close == std::string_view::npos ? text_.size() : close + 1;
    };
    if (c == '/') return to(NameEnd(text_, at_ + 1), Token::kName);
    if (c == '<' && Next2('<')) return to(at_ + 2, Token::kDictOpen);
    if (c == '>' && Next2('>')) return to(at_ + 2, Token::kDictClose);
    if (c == '[') return to(at_ + 1, Token::kArrayOpen);
    if (c == ']') return to(at_ + 1, Token::kArrayClose);
    // A string is taken whole, so a slash or ">>" inside it is not read as a key or a closing.
    if (c == '(') return to(closed(StringClose(text_, at_)), Token::kOther);
    if (c == '<') return to(closed(HexStringClose(text_, at_)), Token::kOther);
    if (ValueKindAt(text_, at_) == ValueKind::kNumber) {
      return to(at_ + ReadNumberToken(text_, at_).token.size(), Token::kOther);
    }
    // A lone delimiter, or a word (true, false, the operator, junk).
    if (IsNameDelimiter(c)) return to(at_ + 1, Token::kOther);
    return to(NameEnd(text_, at_), Token::kOther);
  }

 private:
  bool Next2(char c) const {
    return at_ + 1 < text_.size() && text_[at_ + 1] == c;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

void ParseValue(Lexer& lexer, std::string_view text, const Lexed& first,
                OutlineValue& value, int level);

// The opening "<<" is already taken; this reads up to and including the matching ">>".
void ParseDictionary(Lexer& lexer, std::string_view text, OutlineValue& dict,
                     int level) {
  dict.kind = OutlineValue::kDictionary;
  while (true) {
    const Lexed lexed = lexer.Next();
    if (lexed.token == Token::kEnd) {
      dict.closed = false;
      dict.end = text.size();
      return;
    }
    if (lexed.token == Token::kDictClose) {
      dict.end = lexed.end;
      return;
    }
    if (lexed.token != Token::kName) continue;  // passed over
    OutlineEntry entry;
    entry.key =
        std::string(text.substr(lexed.start + 1, lexed.end - lexed.start - 1));
    entry.keyStart = lexed.start;
    entry.keyEnd = lexed.end;
    // Only peeked at, so that in "/A >>" the ">>" still closes the dictionary and A is kept
    // without a value. Another name does count as the value: in "/A /B 1" A has the value /B, and
    // the 1 is passed over.
    const Lexed next = lexer.Peek();
    if (next.token != Token::kEnd && next.token != Token::kDictClose &&
        next.token != Token::kArrayClose) {
      lexer.Next();
      entry.value.emplace();
      ParseValue(lexer, text, next, *entry.value, level + 1);
    }
    // Repeated keys are kept in text order; the lookups choose among them.
    dict.entries.push_back(std::move(entry));
  }
}

void ParseArray(Lexer& lexer, std::string_view text, OutlineValue& array,
                int level) {
  array.kind = OutlineValue::kArray;
  while (true) {
    const Lexed lexed = lexer.Next();
    if (lexed.token == Token::kEnd) {
      array.closed = false;
      array.end = text.size();
      return;
    }
    if (lexed.token == Token::kArrayClose) {
      array.end = lexed.end;
      return;
    }
    // A stray ">>" does not end the array: "[ 1 >> 2 ]" has the items 1 and 2.
    if (lexed.token == Token::kDictClose) continue;
    OutlineValue item;
    ParseValue(lexer, text, lexed, item, level + 1);
    array.items.push_back(std::move(item));
  }
}

// Takes the range of the first token, which is final for a scalar; for a dictionary or array the
// nested parser moves the end to its closing token.
void ParseValue(Lexer& lexer, std::string_view text, const Lexed& first,
                OutlineValue& value, int level) {
  value.start = first.start;
  value.end = first.end;
  // Bounds the recursion. At the limit an opening token is recorded as a scalar, and what follows
  // it is read by the caller's loop.
  if (level >= kMaxValueLevels) return;
  if (first.token == Token::kDictOpen) {
    ParseDictionary(lexer, text, value, level);
  } else if (first.token == Token::kArrayOpen) {
    ParseArray(lexer, text, value, level);
  }
}

// The cursor must be past the first byte and before the end: in "<<>>" at 0 to 4 the offsets 1 to
// 3 are inside. An open value also holds the end of the text, where someone is still typing.
bool Holds(const OutlineValue& value, std::size_t offset) {
  return offset > value.start && (offset < value.end || !value.closed);
}

}  // namespace

SettingsOutline::SettingsOutline(std::string_view text)
    : text_(text.substr(0, text.find('\0'))) {
  // Cutting only the tail keeps the offsets valid for the caller's full text.
  text = text_;  // the reader stops at a zero byte
  Lexer lexer(text);
  while (true) {
    const Lexed lexed = lexer.Next();
    if (lexed.token == Token::kEnd) return;
    if (lexed.token == Token::kDictOpen) {
      settings_.emplace();
      settings_->start = lexed.start;
      // The settings are level 1, so the values in them are parsed at level 2.
      ParseDictionary(lexer, text, *settings_, 1);
      return;
    }
  }
}

const OutlineValue* SettingsOutline::ValueAt(
    const std::vector<KeyStep>& path) const {
  if (path.empty()) return Settings();
  const OutlineEntry* entry = nullptr;
  const OutlineValue* value = Settings();
  for (const KeyStep& step : path) {
    if (value == nullptr) return nullptr;
    if (step.IsIndex()) {
      if (value->kind != OutlineValue::kArray ||
          static_cast<std::size_t>(step.index) >= value->items.size()) {
        return nullptr;
      }
      value = &value->items[step.index];
      continue;
    }
    if (value->kind != OutlineValue::kDictionary) return nullptr;
    entry = nullptr;
    for (const OutlineEntry& candidate : value->entries) {
      // No break, so the last of repeated keys wins. If that one has no value the answer is null,
      // even when an earlier one has a value.
      if (candidate.key == step.member) entry = &candidate;
    }
    if (entry == nullptr || !entry->value) return nullptr;
    value = &*entry->value;
  }
  return value;
}

// Finds the parent by ValueAt, then the last entry of the key in it. An entry without a value is
// returned too, so a half-typed key still has a range.
const OutlineEntry* SettingsOutline::EntryAt(
    const std::vector<KeyStep>& path) const {
  if (path.empty() || path.back().IsIndex()) return nullptr;
  const OutlineValue* parent =
      ValueAt(std::vector<KeyStep>(path.begin(), path.end() - 1));
  if (parent == nullptr || parent->kind != OutlineValue::kDictionary) {
    return nullptr;
  }
  const OutlineEntry* found = nullptr;
  for (const OutlineEntry& entry : parent->entries) {
    if (entry.key == path.back().member) found = &entry;
  }
  return found;
}

// Goes down one container per round, adding a step to the path each time, until no nested
// container holds the cursor. Until a key or scalar is hit, the replaced range is empty and lies
// at the cursor.
OutlinePlace SettingsOutline::PlaceOf(std::size_t offset) const {
  OutlinePlace place;
  place.replaceStart = place.replaceEnd = offset;
  const OutlineValue* container = Settings();
  if (container == nullptr || !Holds(*container, offset)) return place;
  place.inSettings = true;
  while (true) {
    const OutlineValue* inner = nullptr;
    if (container->kind == OutlineValue::kDictionary) {
      for (const OutlineEntry& entry : container->entries) {
        // The end counts as on the key, so completion works right after its last letter.
        if (offset >= entry.keyStart && offset <= entry.keyEnd) {
          place.entry = &entry;
          place.onKey = true;
          place.replaceStart = entry.keyStart;
          place.replaceEnd = entry.keyEnd;
          return place;
        }
        if (offset < entry.keyEnd) break;
        // A provisional answer: it stands if the next key starts after the cursor, and a later
        // entry before the cursor overrides it.
        if (!entry.value) {
          place.entry = &entry;
          place.onValue = true;
          continue;
        }
        const OutlineValue& value = *entry.value;
        if (value.kind != OutlineValue::kScalar && Holds(value, offset)) {
          // The cursor is inside a nested value, so an entry set at this level no longer applies.
          place.dictionary.push_back({entry.key});
          place.entry = nullptr;
          place.onValue = false;
          inner = &value;
          break;
        }
        if (offset >= value.start && offset <= value.end &&
            value.kind == OutlineValue::kScalar) {
          place.entry = &entry;
          place.onValue = true;
          place.replaceStart = value.start;
          place.replaceEnd = value.end;
          return place;
        }
        // Between key and value. In "/A  5", counted from the slash, offset 3 is the value place
        // with nothing to replace, while 4 and 5 touch the scalar and replace 4 to 5.
        if (offset <= value.start) {
          place.entry = &entry;
          place.onValue = true;
          return place;
        }
        place.entry = nullptr;
        place.onValue = false;
      }
    } else {
      for (std::size_t i = 0; i < container->items.size(); ++i) {
        const OutlineValue& item = container->items[i];
        if (item.kind != OutlineValue::kScalar && Holds(item, offset)) {
          // An array adds an index step: in "/A [ 5 << /B 1 >> ]" a cursor on /B gets the path A,
          // 1.
          place.dictionary.push_back({"", static_cast<int32_t>(i)});
          inner = &item;
          break;
        }
      }
      if (inner == nullptr) {
        place.inArray = true;
        return place;
      }
    }
    if (inner == nullptr) return place;
    place.inArray = false;
    container = inner;
  }
}

}  // namespace pdfcli
