/*
 * Builds the text of a POS value in one recursive walk, which the three debug procedures then
 * write to standard error. Value picks the form by kind; arrays and dictionaries pass through
 * Container, which guards the recursion before Value is called again for what they hold.
 * Everything is appended to one string, while the stack of open containers serves as cycle check,
 * nesting limit and indentation depth. A Dumper serves one dump and gives its text away at the
 * end.
 */
#include "pos_dump.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

#include "pos_array.h"
#include "pos_bin_data.h"
#include "pos_dict.h"
#include "pos_number.h"
#include "pos_object.h"
#include "pos_string.h"
#include "pos_unicode_string.h"

namespace pdfhost::internal {

namespace {

// Bindata bytes shown before "...".
constexpr std::size_t kBytesShown = 32;

class Dumper {
 public:
  // Moves the text out, so it is called last, once the walk is done.
  std::string Take() { return std::move(out_); }

  void Value(POSObject object) {
    switch (KindOf(object)) {
      case PosKind::kNumber:
        Number(AsPosNumber(object)->value);
        return;
      case PosKind::kString:
        out_ += '(';
        out_ += AsPosString(object)->text;
        out_ += ')';
        return;
      case PosKind::kUnicodeString:
        Unicode(*AsPosUnicodeString(object));
        return;
      case PosKind::kBinData:
        BinData(*AsPosBinData(object));
        return;
      case PosKind::kArray:
      case PosKind::kDict:
        Container(object);
        return;
      case PosKind::kNone:
        // KindOf answers kNone both for null and for handles of no POS kind, so the two are told
        // apart here.
        out_ += object == nullptr ? "<null>" : "<not a POS value>";
        return;
    }
  }

 private:
  void Number(double value) {
    // The shortest text that reads back as the same double fits easily: 0.1 gives "0.1". to_chars
    // writes no terminating zero, so the end comes from result.ptr.
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    out_.append(text, result.ptr);
  }

  // `byte` must be below 256, since its upper half indexes the sixteen digits: 0xA7 gives 'A'
  // (10), then '7'.
  void Hex(unsigned byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out_ += kDigits[byte >> 4];
    out_ += kDigits[byte & 15];
  }

  void Unicode(const PosUnicodeString& string) {
    out_ += "unicode(";
    for (std::size_t i = 0; i < string.Length(); ++i) {
      if (i != 0) out_ += ' ';
      // Unit i takes the bytes 2i and 2i + 1, written in stored order: 00 and 41 give "0041".
      Hex(string.bytes[2 * i]);
      Hex(string.bytes[2 * i + 1]);
    }
    out_ += ')';
  }

  void BinData(const PosBinData& bindata) {
    out_ += "bindata(";
    out_ += bindata.typeName;
    out_ += ", ";
    out_ += std::to_string(bindata.bytes.size());
    out_ += " bytes";
    std::size_t shown = std::min(bindata.bytes.size(), kBytesShown);
    if (shown != 0) out_ += ':';
    for (std::size_t i = 0; i < shown; ++i) {
      out_ += ' ';
      // Without the cast a negative char would turn into a huge unsigned and index far past the
      // digits.
      Hex(static_cast<unsigned char>(bindata.bytes[i]));
    }
    if (shown < bindata.bytes.size()) out_ += " ...";
    out_ += ')';
  }

  void Container(POSObject object) {
    // Just the containers still open are searched, so one object held twice side by side is dumped
    // in full both times.
    if (std::find(path_.begin(), path_.end(), object) != path_.end()) {
      out_ += "<cycle>";
      return;
    }
    if (path_.size() >= static_cast<std::size_t>(kMaxPosNesting)) {
      out_ += "...";
      return;
    }
    path_.push_back(object);
    if (const PosArray* array = AsPosArray(object)) {
      Array(*array);
    } else {
      Dict(*AsPosDict(object));
    }
    path_.pop_back();
  }

  void Array(const PosArray& array) {
    out_ += '[';
    for (std::size_t i = 0; i < array.Count(); ++i) {
      if (i != 0) out_ += ' ';
      Value(array.At(i));
    }
    out_ += ']';
  }

  void Dict(const PosDict& dict) {
    out_ += '<';
    for (const PosDict::Entry& entry : dict.Slots()) {
      if (entry.key == nullptr) continue;
      out_ += '\n';
      // path_ already includes this dictionary: entries of the outermost one are indented by 2
      // blanks, its closing '>' by 0.
      out_.append(2 * path_.size(), ' ');
      Key(AtomText(entry.key));
      out_ += ' ';
      Value(entry.value);
    }
    // An empty dictionary stays "<>" on one line. Count is asked because slots may be present
    // without holding an entry.
    if (dict.Count() != 0) {
      out_ += '\n';
      out_.append(2 * (path_.size() - 1), ' ');
    }
    out_ += '>';
  }

  // A key that is a plain word is written bare, any other in parentheses.
  void Key(std::string_view key) {
    bool word = !key.empty() &&
                key.find_first_of(" \t\r\n<>[]()") == std::string_view::npos;
    if (!word) out_ += '(';
    out_ += key;
    if (!word) out_ += ')';
  }

  std::string out_;
  std::vector<POSObject> path_;  // containers being dumped, outermost first
};

void Write(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace

std::string DumpPosValue(POSObject object) {
  Dumper dumper;
  dumper.Value(object);
  return dumper.Take() + '\n';
}

namespace pos_object_statics {

void DebugDump(POSObject object) {
  CountCall();
  Write(DumpPosValue(object));
}

void DebugDumpWithHeader(POSObject object, const char* header) {
  CountCall();
  if (header != nullptr) Write(std::string(header) + '\n');
  Write(DumpPosValue(object));
}

void DebugDumpRewind(POSObject object) {
  CountCall();
  Write(DumpPosValue(object));
}

}  // namespace pos_object_statics
}  // namespace pdfhost::internal
