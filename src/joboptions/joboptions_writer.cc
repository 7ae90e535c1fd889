/*
 * Turns a settings dictionary into joboptions text by recursion: CPOSDict_To_Joboptions starts
 * WriteDict at depth 0, WriteDict hands entry values to GetValue, and GetValue comes back to
 * WriteDict or WriteArray for nested containers. Every level writes to one stream held by the
 * caller, which WriteDict swaps for an empty one after a failure. The page-device tail follows the
 * dictionary, taken from the stored "KalderData" entry or, without one, from a fixed default.
 */
#include "joboptions/joboptions_writer.h"

#include "binding/errors.h"
#include "joboptions/nesting_limit.h"
#include "joboptions/number_format.h"
#include "joboptions/pdfsettings_parser.h"
#include "joboptions/set_aside_entry.h"
#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_dict.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"

using KOB_T_NMT::CKOBPositionableStream;
using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSBinData;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::CPOSDictIterator;
using KOB_T_NMT::CPOSNumber;
using KOB_T_NMT::CPOSObject;
using KOB_T_NMT::CPOSString;

namespace joboptions {
namespace {

constexpr std::string_view kIndentationUnit = "  ";
// The empty page-device dictionary that ends a text without a stored tail.
constexpr std::string_view kDefaultTail = "<<\r\n>> setpagedevice\r\n";

constexpr std::string_view kCompatibilityLevel = "CompatibilityLevel";
constexpr std::string_view kSyntheticBoldness = "SyntheticBoldness";

bool IsBinDataOfType(const CPOSBinData& data, std::string_view typeName) {
  return data.GetTypeName() == typeName;
}

// The decimals of a number under key, or -1 when key is no special key.
int SpecialDecimals(std::string_view key) {
  if (key == kCompatibilityLevel) return 1;
  if (key == kSyntheticBoldness) return 2;
  return -1;
}

}  // namespace

JoboptionsWriter::JoboptionsWriter(CKOBPositionableStream& stream)
    : stream_(stream) {}

void JoboptionsWriter::GetValue(const CPOSObject& value, int depth) {
  // The chain stops at the first writer that answers true. A nested WriteDict that failed answers
  // false like one of the wrong kind, so control falls through to RefuseValue, and that exception
  // carries the failure to the enclosing WriteDict.
  if (WriteName(value) || WriteString(value) || WriteNumber(value) ||
      WriteArray(value, depth) || WriteDict(value, depth) ||
      WriteUnicodeString(value)) {
    return;
  }
  RefuseValue();
}

bool JoboptionsWriter::WriteSpecialNumber(std::string_view key,
                                          const CPOSObject& value) {
  int decimals = SpecialDecimals(key);
  if (decimals < 0) return false;
  // Anything but a writable number answers false before a byte is sent, so WriteDict can still
  // pass it to GetValue. Fixed decimals keep their zeros: 1.0 becomes "1.0" under
  // CompatibilityLevel and "1.00" under SyntheticBoldness, where WriteNumber would give "1".
  CPOSNumber number(value, true);
  if (number.IsEmpty() || !IsWritableNumber(number.Get())) return false;
  NumberText text = NumberText::Fixed(number.Get(), decimals);
  Write(text.Bytes(), text.Size());
  return true;
}

bool JoboptionsWriter::WriteBoolean(std::string_view text) {
  if (text == "true") {
    Write("true\r\n");
  } else if (text == "false") {
    Write("false\r\n");
  } else {
    return false;
  }
  return true;
}

// One kind test and one read of the text serve both the boolean and the
// name form.
bool JoboptionsWriter::WriteName(const CPOSObject& value) {
  if (!CPOSString::IsPOSString(value)) return false;
  std::string_view text = CPOSString::TextOf(value);
  if (WriteBoolean(text)) return true;
  Write("/");
  Write(text);
  Write("\r\n");
  return true;
}

bool JoboptionsWriter::WriteString(const CPOSObject& value) {
  CPOSBinData data(value, true);
  if (data.IsEmpty() || !IsBinDataOfType(data, "JoboptionsString")) {
    return false;
  }
  Write("(");
  Write(data.GetBinData(), data.GetSize());
  Write(")\r\n");
  return true;
}

bool JoboptionsWriter::WriteNumber(const CPOSObject& value) {
  CPOSNumber number(value, true);
  if (number.IsEmpty() || !IsWritableNumber(number.Get())) return false;
  NumberText text = NumberText::IntegerOrReal(number.Get());
  Write(text.Bytes(), text.Size());
  return true;
}

bool JoboptionsWriter::WriteArray(const CPOSObject& value, int depth) {
  CPOSArray array(value, true);
  if (array.IsEmpty()) return false;
  // Depth counts from 0, so 255 is the last depth that passes and stands for nesting level 256.
  // Elements one step deeper are still written if they are not containers.
  if (depth >= kMaxNesting) RefuseValue();
  Write("[\r\n");
  int32_t count = array.Count();
  for (int32_t index = 0; index < count; ++index) {
    Indent(depth + 1);
    GetValue(array.GetAt(index, false), depth + 1);
  }
  Indent(depth);
  Write("]\r\n");
  return true;
}

bool JoboptionsWriter::WriteDict(const CPOSObject& value, int depth) {
  CPOSDict dict(value, true);
  if (dict.IsEmpty()) return false;
  try {
    if (depth >= kMaxNesting) RefuseValue();
    Write("<<\r\n");
    CPOSDictIterator entry(dict);
    for (entry.Begin(); !entry.IsDone(); entry.Next()) {
      // The key text stays valid while the iterator stands on its entry.
      const char* keyText = entry.CurKey();
      std::string_view key = keyText;
      Indent(depth + 1);
      Write("/");
      Write(key);
      Write(" ");
      CPOSObject entryValue = dict.Get(keyText, false);
      if (!WriteSpecialNumber(key, entryValue)) {
        GetValue(entryValue, depth + 1);
      }
    }
    Indent(depth);
    Write(depth == 0 ? ">> setkalderparams\r\n" : ">>\r\n");
    return true;
  } catch (...) {
    // Recorded before the replacement is made, because NewMemoryStream may throw too, and inside
    // the handler, where std::current_exception still sees the cause. After a RefuseValue further
    // in, the reason is already set and this call changes nothing.
    Record(DiscardReason::kFailure);
    // The assignment goes through the reference into the caller's own holder, so the caller sees
    // the empty stream as well. Enclosing dictionaries repeat it as the failure climbs, so their
    // partial text goes too.
    stream_ = CKOBPositionableStream::NewMemoryStream();
    return false;
  }
}

bool JoboptionsWriter::WriteUnicodeString(const CPOSObject& value) {
  CPOSBinData data(value, true);
  if (data.IsEmpty() || !IsBinDataOfType(data, "JoboptionsUnicodeString")) {
    return false;
  }
  Write("<");
  Write(data.GetBinData(), data.GetSize());
  Write(">\r\n");
  return true;
}

void JoboptionsWriter::RefuseValue() {
  Record(DiscardReason::kUnwritableValue);
  KOB_T_NMT::ThrowPDFSettingsError("GetValue for POSObject is unknow type", 7);
}

void JoboptionsWriter::Record(DiscardReason reason) noexcept {
  if (discarded_ != DiscardReason::kNotDiscarded) return;
  discarded_ = reason;
  if (reason == DiscardReason::kFailure) failure_ = std::current_exception();
}

void JoboptionsWriter::Write(const void* bytes, std::size_t count) {
  if (count != 0) stream_.Write(bytes, count);
}

void JoboptionsWriter::Write(std::string_view piece) {
  Write(piece.data(), piece.size());
}

void JoboptionsWriter::Indent(int units) {
  for (int unit = 0; unit < units; ++unit) Write(kIndentationUnit);
}

}  // namespace joboptions

// After a failed dictionary the result depends on the tail: without a "KalderData" entry the
// default tail is still written and is all the stream holds; with one, the stream comes back
// empty. The two out pointers, either of which may be null, tell the caller why.
CKOBPositionableStream CPOSDict_To_Joboptions(
    const CPOSDict& settings, joboptions::DiscardReason* discarded,
    std::exception_ptr* failure) {
  CKOBPositionableStream stream = CKOBPositionableStream::NewMemoryStream();
  joboptions::JoboptionsWriter writer(stream);
  CPOSObject stored = settings.Get("KalderData", true);
  if (stored.IsEmpty()) {
    writer.WriteDict(settings, 0);
    if (discarded != nullptr) *discarded = writer.Discarded();
    if (failure != nullptr) *failure = writer.Failure();
    stream.Write(joboptions::kDefaultTail.data(),
                 joboptions::kDefaultTail.size());
    stream.Seek(0, KOB_SEEK_FROM_START);
    return stream;
  }
  CPOSBinData tail(stored, false);
  bool written;
  {
    // The entry is set aside while WriteDict runs, since its loop would otherwise meet the tail as
    // an ordinary entry. The tail object is taken beforehand because its bytes are needed after
    // the dictionary is written.
    joboptions::SetAsideEntry setAside(settings, "KalderData", tail);
    written = writer.WriteDict(settings, 0);
  }
  if (discarded != nullptr) *discarded = writer.Discarded();
  if (failure != nullptr) *failure = writer.Failure();
  if (!written) return stream;
  if (tail.GetSize() != 0) stream.Write(tail.GetBinData(), tail.GetSize());
  stream.Seek(0, KOB_SEEK_FROM_START);
  return stream;
}
