/*
 * Turns plain bytes into host streams and POS values and back, so that a test can state its input
 * and the settings it expects in ordinary C++. ReadText and WriteText run the two conversions by
 * way of StreamOf and ContentsOf. The small builders nest to form an expected dictionary, and
 * Describe walks a value recursively to print it.
 */
#include "joboptions_test.h"

#include <cstdio>

#include "joboptions/pdfsettings_parser.h"
#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"

using namespace KOB_T_NMT;

namespace {

// The procedure is looked up on the first call and kept in the static for later ones.
void RawRelease(KOBContainer container) {
  static const auto release = pdfhost::Find<KOBReleaseContainerProc>(
      "KOBContainerInterface", "Release", "KOBReleaseContainerProc");
  release(container);
}

std::string Escaped(const char* bytes, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    // Without the cast a byte such as 0xFF could be a negative char and print as more than two hex
    // digits. The backslash is escaped as well, so a printed \x always comes from an escape.
    unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 32 && byte < 127 && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      text += escape;
    }
  }
  return text;
}

}  // namespace

CKOBPositionableStream StreamOf(const std::string& bytes) {
  // Gives back the reference from NewMemoryStream once the returned holder has been built, which
  // leaves that holder as the only owner.
  struct Made {
    KOBStream handle;
    ~Made() { RawRelease(handle); }
  } made{pdfhost::NewMemoryStream(bytes)};
  return CKOBPositionableStream(made.handle);
}

std::string ContentsOf(const CKOBPositionableStream& stream) {
  return pdfhost::StreamContents(stream.Handle());
}

CPOSDict ReadText(const std::string& text) {
  CKOBPositionableStream stream = StreamOf(text);
  return Joboptions_To_CPOSDict(stream);
}

std::string WriteText(const CPOSDict& settings) {
  return ContentsOf(CPOSDict_To_Joboptions(settings));
}

CPOSObject Num(double value) { return CPOSNumber(value); }

CPOSObject Str(const char* text) { return CPOSString(text); }

CPOSObject Bin(const char* typeName, const std::string& bytes) {
  return CPOSBinData(typeName, bytes.data(), bytes.size());
}

CPOSObject Literal(const std::string& bytes) {
  return Bin("JoboptionsString", bytes);
}

CPOSObject Hex(const std::string& bytes) {
  return Bin("JoboptionsUnicodeString", bytes);
}

CPOSObject Arr(std::initializer_list<CPOSObject> items) {
  CPOSArray array = CPOSArray::New();
  for (const CPOSObject& item : items) array.Append(item);
  return array;
}

CPOSDict Dict(
    std::initializer_list<std::pair<const char*, CPOSObject>> entries) {
  CPOSDict dict = CPOSDict::New();
  for (const auto& [key, value] : entries) dict.Put(key, value);
  return dict;
}

std::string Describe(const CPOSObject& value) {
  if (value.IsEmpty()) return "(none)";
  // The conversions with true give an empty holder for a value of another kind, so each kind is
  // tried in turn.
  if (CPOSNumber number(value, true); !number.IsEmpty()) {
    char text[40];
    // Seventeen digits tell any two different doubles apart: 0.1 prints as 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", number.Get());
    return text;
  }
  if (CPOSString::IsPOSString(value)) {
    const char* text = CPOSString(value).Get();
    return "/" + Escaped(text, std::char_traits<char>::length(text));
  }
  if (CPOSBinData data(value, true); !data.IsEmpty()) {
    return std::string(data.GetTypeName()) + "(" +
           Escaped(static_cast<const char*>(data.GetBinData()),
                   data.GetSize()) +
           ")";
  }
  if (CPOSArray array(value, true); !array.IsEmpty()) {
    std::string text = "[";
    for (int32_t i = 0; i < array.Count(); ++i) {
      text += " " + Describe(array.GetAt(i, false));
    }
    return text + " ]";
  }
  if (CPOSDict dict(value, true); !dict.IsEmpty()) {
    std::string text = "<<";
    CPOSDictIterator entry(dict);
    for (entry.Begin(); !entry.IsDone(); entry.Next()) {
      text += std::string(" /") + entry.CurKey() + " " +
              Describe(dict.Get(entry.CurKey(), false));
    }
    return text + " >>";
  }
  return "(other)";
}

double NumberAt(const CPOSDict& dict, const char* key) {
  return CPOSNumber(dict.Get(key, false), false).Get();
}
