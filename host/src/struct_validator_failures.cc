/*
 * Words failures and hands them on. KeyPath::Text turns the steps of the walk into a key, the
 * functions after it render names, numbers, kinds and lists for messages, and the sinks take key
 * and message together. ErrorProcSink joins the two and calls the error procedure at once;
 * TrialSink counts and keeps only its first failure, for a union to quote. Keys contain no blank,
 * which lets the first blank in a joined text mark the key's end.
 */
#include "struct_validator_failures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "pos_object.h"

namespace pdfhost::internal {

namespace {

bool KeepsInKey(unsigned char c) {
  // "#" is escaped as well, so that a name holding "#20" becomes "#2320" and cannot be mistaken
  // for a blank.
  return c > 0x20 && c < 0x7F && c != '#' && c != '/' && c != '[' && c != ']';
}

}  // namespace

// The whole key is written and then cut, so that a key from a mark reads
// exactly as the end of the whole key does.
std::string KeyPath::Text(std::size_t from) const {
  std::string text;
  std::size_t cut = 0;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    // For steps Dict, HSamples and position 2 the whole text is "Dict/HSamples[2]". From 1 the cut
    // is at 4, and "/HSamples[2]" loses its slash below.
    if (i == from) cut = text.size();
    const Step& step = steps_[i];
    // A null name marks an array position, and sizeOrIndex is then the index, not the name's
    // length.
    if (step.name == nullptr) {
      text += '[';
      text += std::to_string(step.sizeOrIndex);
      text += ']';
      continue;
    }
    if (!text.empty()) text += '/';
    std::string_view name(step.name, step.sizeOrIndex);
    if (std::all_of(name.begin(), name.end(), [](char c) {
          return KeepsInKey(static_cast<unsigned char>(c));
        })) {
      text += name;
    } else {
      text += EscapedMember(name);
    }
  }
  // A mark at the end stands for the value itself, whose own key is empty.
  if (from >= steps_.size()) cut = text.size();
  if (cut == 0) return text;
  std::string_view own = std::string_view(text).substr(cut);
  if (own.starts_with('/')) own.remove_prefix(1);
  return std::string(own);
}

std::string EscapedMember(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(name.size());
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (KeepsInKey(byte)) {
      escaped += c;
    } else {
      escaped += '#';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    }
  }
  return escaped;
}

std::string NumberText(double value) {
  // NaN and the infinities are taken first, which gives a NaN one spelling whatever its sign bit.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char text[32];
  // Writes the shortest text that reads back as the same double, so 5.0 shows as "5".
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

std::string ShownText(std::string_view text) {
  if (text.size() <= kMaxShownBytes) return std::string(text);
  return std::string(text.substr(0, kMaxShownBytes - 3)) + "...";
}

const char* KindPhrase(POSObject object) {
  switch (KindOf(object)) {
    case PosKind::kNumber:
      return "a number";
    case PosKind::kString:
      return "a string";
    case PosKind::kUnicodeString:
      return "a Unicode string";
    case PosKind::kBinData:
      return "a bindata";
    case PosKind::kArray:
      return "an array";
    case PosKind::kDict:
      return "a dictionary";
    case PosKind::kNone:
      break;
  }
  return "no POS value";
}

std::string JoinedList(std::span<const std::string_view> items) {
  std::string joined;
  for (std::string_view item : items) {
    if (!joined.empty()) joined += ", ";
    joined += item;
    if (joined.size() > kMaxMessageBytes) break;
  }
  return joined;
}

void CapMessage(std::string& message) {
  if (message.size() <= kMaxMessageBytes) return;
  // The dots count towards the cap, so a cut message has exactly kMaxMessageBytes bytes.
  message.resize(kMaxMessageBytes - 3);
  message += "...";
}

void ErrorProcSink::Add(std::string_view key, std::string_view message) {
  std::string text(key);
  text += ' ';
  std::size_t keyBytes = text.size();
  text += message;
  // Only the message is capped; a long key stays whole.
  if (text.size() - keyBytes > kMaxMessageBytes) {
    text.resize(keyBytes + kMaxMessageBytes - 3);
    text += "...";
  }
  // Counted before the call, so the failure stands even when the procedure is null or throws.
  ++count_;
  if (onError_ == nullptr) return;
  // Stays set when the procedure throws: Validate tells the exception apart
  // from its own.
  calling_ = true;
  onError_(text.c_str());
  calling_ = false;
}

void ErrorProcSink::AddWhole(const char* text) {
  ++count_;
  if (onError_ == nullptr) return;
  calling_ = true;
  // Passes the caller's text on without building a string, so it needs no memory of its own.
  onError_(text);
  calling_ = false;
}

void TrialSink::Add(std::string_view key, std::string_view message) {
  if (count_++ != 0) return;
  // With an empty key the blank is left out too, since this text is quoted after "(as T: ".
  if (!key.empty()) {
    first_ = key;
    first_ += ' ';
  }
  first_ += message;
  CapMessage(first_);
}

}  // namespace pdfhost::internal
