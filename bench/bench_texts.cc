/*
 * Builds the benchmark's input texts in memory, in the layout of the settings writer. A small
 * builder keeps the text and its nesting depth; its callers must give every key or array element
 * one value and close every bracket they open, as the builder checks neither. One text is a fixed
 * list of settings, one is drawn from a seeded generator until it passes a target size, and the
 * hostile ones repeat a broken entry without using the builder. All of them end in the same
 * operator and page-device part, and the operator is also what marks the end of the dictionary
 * when it is cut out again.
 */
#include "bench_texts.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace bench {
namespace {

// The leading space belongs to the constant, as it is added straight after ">>". DictionaryPart
// searches for the same bytes, so writing and cutting stay in step.
constexpr std::string_view kOperator = " setkalderparams\r\n";
constexpr std::string_view kPageDevicePart = "<<\r\n>> setpagedevice\r\n";

// Appends text in the writer's layout: one value per line, two spaces of
// indentation per level.
class TextBuilder {
 public:
  void OpenSettings() { text_ += "<<\r\n"; }
  void CloseSettings() {
    text_ += ">>";
    text_ += kOperator;
    text_ += kPageDevicePart;
  }

  // Starts an entry; its value follows.
  void Key(std::string_view key) {
    Indent();
    text_ += '/';
    text_ += key;
    text_ += ' ';
  }
  // Starts an array element; its value follows.
  void Element() { Indent(); }

  // Names and strings go out unescaped, so callers must pass bytes that need no escape: no
  // delimiters or "#" in names, no parentheses or backslashes in literals.
  void Name(std::string_view name) { Line("/", name, ""); }
  void Boolean(bool value) { Line("", value ? "true" : "false", ""); }
  void Integer(long value) { Line("", std::to_string(value), ""); }
  void Real(double value) {
    char text[64];
    // Fixed notation keeps exponents out of the text: 0.15 gives 0.15000 and 13.0 gives 13.00000.
    // The values used here fit the 64 bytes easily.
    std::snprintf(text, sizeof text, "%.5f", value);
    Line("", text, "");
  }
  void Literal(std::string_view bytes) { Line("(", bytes, ")"); }
  void Hex(std::string_view digits) { Line("<", digits, ">"); }

  void OpenDict() { Open("<<"); }
  void CloseDict() { Close(">>"); }
  void OpenArray() { Open("["); }
  void CloseArray() { Close("]"); }

  std::size_t Size() const { return text_.size(); }
  std::string Take() { return std::move(text_); }

 private:
  void Indent() { text_.append(2 * depth_, ' '); }
  void Line(std::string_view open, std::string_view body,
            std::string_view close) {
    text_ += open;
    text_ += body;
    text_ += close;
    text_ += "\r\n";
  }
  // The bracket ends the line that its key began, and only what follows moves in: an entry at
  // depth_ 1 stands after two spaces, the entries of the dictionary it opens after four.
  void Open(std::string_view bracket) {
    Line("", bracket, "");
    ++depth_;
  }
  // Steps back out before indenting, so that the closing bracket lines up with the entry that
  // opened it and not with the contents.
  void Close(std::string_view bracket) {
    --depth_;
    Indent();
    Line("", bracket, "");
  }

  std::string text_;
  int depth_ = 1;
};

// A small fixed-seed generator, the same on every platform.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    // The top 31 bits are taken, since the low bits of a linear congruential generator with a
    // power-of-two modulus repeat after short periods.
    return static_cast<uint32_t>(state_ >> 33);
  }
  // A number in [0, bound).
  uint32_t Below(uint32_t bound) { return Next() % bound; }

 private:
  uint64_t state_;
};

// Draws one random number per letter, a capital first and small letters after it, so the result
// needs no escaping as a name or string. Length 0 gives an empty word.
std::string Word(Random& random, std::size_t length) {
  std::string word;
  for (std::size_t i = 0; i < length; ++i) {
    word += static_cast<char>((i == 0 ? 'A' : 'a') + random.Below(26));
  }
  return word;
}

// The UTF-16 big-endian hex text of ASCII, with its byte order mark.
std::string Utf16Hex(std::string_view ascii) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits = "FEFF";
  for (unsigned char c : ascii) {
    // Each byte becomes one code unit with a zero high byte, which is right for ASCII alone: "A"
    // is 0x41, so the whole result is FEFF0041.
    digits += "00";
    digits += kDigits[c >> 4];
    digits += kDigits[c & 15];
  }
  return digits;
}

void ImageDict(TextBuilder& text, std::string_view key, double quality,
               int blend) {
  text.Key(key);
  text.OpenDict();
  text.Key("QFactor");
  text.Real(quality);
  text.Key("Blend");
  text.Integer(blend);
  for (std::string_view samples : {"HSamples", "VSamples"}) {
    text.Key(samples);
    text.OpenArray();
    for (int sample : {2, 1, 1, 2}) {
      text.Element();
      text.Integer(sample);
    }
    text.CloseArray();
  }
  text.CloseDict();
}

// Writes one array element, starting with its own Element call, so it belongs between OpenArray
// and CloseArray. The Namespace array inside tells the dictionaries apart by application and
// version; spreads sets the only other value that differs.
void NamespaceDict(TextBuilder& text, std::string_view application,
                   double version, bool spreads) {
  text.Element();
  text.OpenDict();
  text.Key("AsReaderSpreads");
  text.Boolean(spreads);
  text.Key("CropImagesToFrames");
  text.Boolean(true);
  text.Key("ErrorControl");
  text.Name("WarnAndContinue");
  text.Key("FlattenerIgnoreSpreadOverrides");
  text.Boolean(false);
  text.Key("IncludeGuidesGrids");
  text.Boolean(false);
  text.Key("IncludeNonPrinting");
  text.Boolean(false);
  text.Key("IncludeSlug");
  text.Boolean(false);
  text.Key("Namespace");
  text.OpenArray();
  text.Element();
  text.Literal("Norvane");
  text.Element();
  text.Literal(application);
  text.Element();
  text.Real(version);
  text.CloseArray();
  text.Key("OmitPlacedBitmaps");
  text.Boolean(false);
  text.Key("OmitPlacedEPS");
  text.Boolean(false);
  text.Key("OmitPlacedPDF");
  text.Boolean(false);
  text.Key("SimulateOverprint");
  text.Name("Legacy");
  text.CloseDict();
}

// One value of a random kind; arrays and dictionaries only while depth
// allows.
void RandomValue(TextBuilder& text, Random& random, int depth) {
  // Kinds 8 and 9 are the containers and come last, so a bound of 8 rules them out. SyntheticText
  // starts at depth 1, so values at depths 1 and 2 may be containers, and at depth 3 the recursion
  // ends.
  uint32_t kind = random.Below(depth < 3 ? 10 : 8);
  switch (kind) {
    case 0:
    case 1:
      text.Name(Word(random, 3 + random.Below(12)));
      break;
    case 2:
      // The cast comes before the subtraction, as an unsigned difference would wrap below zero;
      // the range is -100000 to 99999.
      text.Integer(static_cast<long>(random.Below(200000)) - 100000);
      break;
    case 3:
      // Gives -1000.000 to 999.999 in steps of 0.001, so the five decimals of Real are enough.
      text.Real((static_cast<double>(random.Below(2000000)) - 1000000) /
                1000.0);
      break;
    case 4:
      text.Literal(Word(random, 4 + random.Below(10)) + " " +
                   Word(random, 2 + random.Below(10)));
      break;
    case 5:
      text.Hex(Utf16Hex(Word(random, 2 + random.Below(12))));
      break;
    case 6:
      text.Boolean(random.Below(2) == 0);
      break;
    case 7:
      text.Integer(random.Below(2400));
      break;
    case 8: {
      text.OpenArray();
      for (uint32_t n = 1 + random.Below(6); n > 0; --n) {
        text.Element();
        RandomValue(text, random, depth + 1);
      }
      text.CloseArray();
      break;
    }
    default: {
      text.OpenDict();
      for (uint32_t n = 1 + random.Below(6); n > 0; --n) {
        // The counter n differs for each entry of one dictionary and the words around it hold only
        // letters, so no key occurs twice: "Q3Abcdef" and "Q2Abcdef" stay apart even when the
        // letters are equal.
        text.Key(Word(random, 1) + std::to_string(n) + Word(random, 6));
        RandomValue(text, random, depth + 1);
      }
      text.CloseDict();
      break;
    }
  }
}

}  // namespace

// Spells out the entries in a fixed order with no random values, so the text is the same on every
// call. A key added here has to be new in its dictionary to keep the text free of duplicates.
std::string SettingsFileText() {
  TextBuilder text;
  text.OpenSettings();
  text.Key("ASCII85EncodePages");
  text.Boolean(false);
  text.Key("AllowPSXObjects");
  text.Boolean(false);
  text.Key("AllowTransparency");
  text.Boolean(false);
  text.Key("AlwaysEmbed");
  text.OpenArray();
  text.Element();
  text.Boolean(true);
  for (std::string_view font : {"Kalder-Sans", "Kalder-Serif", "Kalder-Mono"}) {
    text.Element();
    text.Name(font);
  }
  text.CloseArray();
  // Each pass makes its keys from the kind, as in "AntiAliasColorImages" and "ColorImageDepth".
  // Color and Gray get 13 entries each, Mono 11, without the two for automatic filters.
  for (std::string_view kind : {"Color", "Gray", "Mono"}) {
    std::string prefix(kind);
    text.Key("AntiAlias" + prefix + "Images");
    text.Boolean(false);
    if (kind != "Mono") {
      text.Key("AutoFilter" + prefix + "Images");
      text.Boolean(true);
      text.Key(prefix + "ImageAutoFilterStrategy");
      text.Name("JPEG");
    }
    text.Key(prefix + "ImageDepth");
    text.Integer(-1);
    text.Key(prefix + "ImageDownsampleThreshold");
    text.Real(1.5);
    text.Key(prefix + "ImageDownsampleType");
    text.Name("Bicubic");
    text.Key(prefix + "ImageFilter");
    text.Name(kind == "Mono" ? "CCITTFaxEncode" : "DCTEncode");
    text.Key(prefix + "ImageMinResolution");
    text.Integer(kind == "Mono" ? 800 : 150);
    text.Key(prefix + "ImageMinResolutionPolicy");
    text.Name("OK");
    text.Key(prefix + "ImageResolution");
    text.Integer(kind == "Mono" ? 1200 : 300);
    text.Key("Crop" + prefix + "Images");
    text.Boolean(true);
    text.Key("Downsample" + prefix + "Images");
    text.Boolean(true);
    text.Key("Encode" + prefix + "Images");
    text.Boolean(true);
  }
  ImageDict(text, "ColorACSImageDict", 0.15, 1);
  ImageDict(text, "ColorImageDict", 0.15, 1);
  ImageDict(text, "GrayACSImageDict", 0.15, 1);
  ImageDict(text, "GrayImageDict", 0.15, 1);
  text.Key("AutoPositionEPSFiles");
  text.Boolean(true);
  text.Key("AutoRotatePages");
  text.Name("None");
  text.Key("Binding");
  text.Name("Left");
  text.Key("CalCMYKProfile");
  text.Literal("Kalder Coated 2");
  text.Key("CalGrayProfile");
  text.Literal("Dot Gain 20");
  text.Key("CalRGBProfile");
  text.Literal("Kalder RGB 1998");
  text.Key("CannotEmbedFontPolicy");
  text.Name("Error");
  text.Key("CheckCompliance");
  text.OpenArray();
  text.Element();
  text.Name("None");
  text.CloseArray();
  text.Key("ColorConversionStrategy");
  text.Name("LeaveColorUnchanged");
  text.Key("CompatibilityLevel");
  text.Real(1.4);
  text.Key("CompressObjects");
  text.Name("Tags");
  text.Key("CompressPages");
  text.Boolean(true);
  text.Key("ConvertImagesToIndexed");
  text.Boolean(true);
  text.Key("CreateJobTicket");
  text.Boolean(false);
  text.Key("DefaultRenderingIntent");
  text.Name("Default");
  text.Key("Description");
  text.OpenDict();
  // Only the first pair names its type; the braces after it convert to that type, which is what
  // the loop's list is made of. The words have no accents, because Utf16Hex widens single bytes.
  for (auto [language, words] :
       {std::pair<std::string_view, std::string_view>{
            "ENU",
            "Use these settings to create documents for quality printing "
            "on desktop printers and proofers."},
        {"DEU",
         "Mit diesen Einstellungen erstellen Sie Dokumente fuer den "
         "hochwertigen Druck auf Desktop-Druckern."},
        {"FRA",
         "Ces parametres permettent de creer des documents pour une "
         "impression de qualite sur des imprimantes de bureau."},
        {"ITA",
         "Utilizzate queste impostazioni per creare documenti da stampare "
         "con qualita su stampanti desktop e dispositivi di prova."},
        {"ESP",
         "Utilice esta configuracion para crear documentos de calidad para "
         "impresoras de escritorio y dispositivos de pruebas."},
        {"NLD",
         "Gebruik deze instellingen om documenten te maken voor afdrukken "
         "van hoge kwaliteit op desktopprinters en proofers."},
        {"SVE",
         "Anvand de har installningarna for att skapa dokument for utskrift "
         "av hog kvalitet pa skrivbordsskrivare och provtryck."},
        {"DAN",
         "Brug disse indstillinger til at oprette dokumenter til udskrivning "
         "i hoj kvalitet pa desktopprintere og proofere."}}) {
    text.Key(language);
    text.Hex(Utf16Hex(words));
  }
  text.CloseDict();
  text.Key("DetectBlends");
  text.Boolean(true);
  text.Key("DetectCurves");
  text.Real(0.1);
  text.Key("DoThumbnails");
  text.Boolean(false);
  text.Key("EmbedAllFonts");
  text.Boolean(true);
  text.Key("EmbedOpenType");
  text.Boolean(false);
  text.Key("EmitDSCWarnings");
  text.Boolean(false);
  text.Key("EndPage");
  text.Integer(-1);
  text.Key("ImageMemory");
  text.Integer(1048576);
  text.Key("LockKalderParams");
  text.Boolean(false);
  text.Key("MaxSubsetPct");
  text.Integer(100);
  text.Key("MonoImageDict");
  text.OpenDict();
  text.Key("K");
  text.Integer(-1);
  text.CloseDict();
  text.Key("Namespace");
  text.OpenArray();
  // Here the version is a string, while the dictionaries of OtherNamespaces give theirs as a real.
  for (std::string_view part : {"Norvane", "Common", "1.0"}) {
    text.Element();
    text.Literal(part);
  }
  text.CloseArray();
  text.Key("NeverEmbed");
  text.OpenArray();
  text.Element();
  text.Boolean(true);
  for (std::string_view font :
       {"ExampleMono", "ExampleMono-Bold", "ExampleMono-Oblique", "ExampleSans",
        "ExampleSymbol", "ExampleSerif"}) {
    text.Element();
    text.Name(font);
  }
  text.CloseArray();
  text.Key("OPM");
  text.Integer(1);
  text.Key("Optimize");
  text.Boolean(true);
  text.Key("OtherNamespaces");
  text.OpenArray();
  NamespaceDict(text, "Pagemoor", 4.0, false);
  NamespaceDict(text, "Vectorn", 13.0, true);
  NamespaceDict(text, "Webbrel", 8.0, false);
  text.CloseArray();
  text.Key("PDFXOutputIntentProfile");
  text.Literal("None");
  text.Key("ParseDSCComments");
  text.Boolean(true);
  text.Key("ParseDSCCommentsForDocInfo");
  text.Boolean(true);
  text.Key("PreserveCopyPage");
  text.Boolean(true);
  text.Key("PreserveEPSInfo");
  text.Boolean(true);
  text.Key("PreserveFlatness");
  text.Boolean(true);
  text.Key("PreserveHalftoneInfo");
  text.Boolean(false);
  text.Key("PreserveOPIComments");
  text.Boolean(true);
  text.Key("PreserveOverprintSettings");
  text.Boolean(true);
  text.Key("StartPage");
  text.Integer(1);
  text.Key("SubsetFonts");
  text.Boolean(true);
  text.Key("SyntheticBoldness");
  text.Real(1.0);
  text.Key("TransferFunctionInfo");
  text.Name("Apply");
  text.Key("UCRandBGInfo");
  text.Name("Preserve");
  text.Key("UsePrologue");
  text.Boolean(false);
  for (std::string_view kind : {"Color", "Gray"}) {
    std::string prefix(kind);
    text.Key("JPEG2000" + prefix + "ImageDict");
    text.OpenDict();
    text.Key("TileWidth");
    text.Integer(256);
    text.Key("TileHeight");
    text.Integer(256);
    text.Key("Quality");
    text.Integer(30);
    text.CloseDict();
  }
  text.Key("PDFXBleedBoxToTrimBoxOffset");
  text.OpenArray();
  for (int side = 0; side < 4; ++side) {
    text.Element();
    text.Real(0.0);
  }
  text.CloseArray();
  text.Key("PDFXTrimBoxToMediaBoxOffset");
  text.OpenArray();
  for (int side = 0; side < 4; ++side) {
    text.Element();
    text.Real(0.0);
  }
  text.CloseArray();
  for (std::string_view key :
       {"PDFXCompliantPDFOnly", "PDFXNoTrimBoxError",
        "PDFXSetBleedBoxToMediaBox", "AddBleedMarks", "AddColorBars",
        "AddCropMarks", "AddPageInfo", "AddRegMarks", "IncludeBookmarks",
        "IncludeHyperlinks", "IncludeInteractive", "IncludeLayers",
        "GenerateStructure", "PreserveEditing", "UseDocumentBleed"}) {
    text.Key(key);
    // The parity of the key's length gives a fixed mix of both values: "AddColorBars" with 12
    // letters is true, "AddBleedMarks" with 13 is false.
    text.Boolean(key.size() % 2 == 0);
  }
  text.Key("PDFXOutputConditionIdentifier");
  text.Literal("CGATS TR 001");
  text.Key("PDFXRegistryName");
  text.Literal("http://www.color.org");
  text.Key("PDFXTrapped");
  text.Name("False");
  text.Key("PageMarksFile");
  text.Name("RomanDefault");
  text.Key("MarksOffset");
  text.Real(6.0);
  text.Key("MarksWeight");
  text.Real(0.25);
  text.Key("BleedOffset");
  text.OpenArray();
  for (int side = 0; side < 4; ++side) {
    text.Element();
    text.Integer(0);
  }
  text.CloseArray();
  text.Key("DSCReportingLevel");
  text.Integer(0);
  text.Key("ImageBufferSize");
  text.Integer(524288);
  text.Key("UntaggedCMYKHandling");
  text.Name("LeaveUntagged");
  text.Key("UntaggedRGBHandling");
  text.Name("UseDocumentProfile");
  text.Key("DestinationProfileName");
  text.Literal("Kalder Coated 2");
  text.CloseSettings();
  return text.Take();
}

std::string SyntheticText() {
  // This is 1,048,576 bytes. The size is tested before each entry, so the last one is written
  // whole and may run past it, and the closing lines come on top.
  constexpr std::size_t kTargetSize = 1 << 20;
  TextBuilder text;
  // Local and freshly seeded, so each call starts the sequence again instead of going on from the
  // last one.
  Random random(20260101);
  text.OpenSettings();
  for (int entry = 0; text.Size() < kTargetSize; ++entry) {
    // The entry number at the end makes each key unique, since the random word before it holds no
    // digits.
    text.Key(Word(random, 4 + random.Below(16)) + std::to_string(entry));
    RandomValue(text, random, 1);
  }
  text.CloseSettings();
  return text.Take();
}

namespace {

constexpr std::size_t kHostileSize = 500 * 1024;

// "<<", entries made by entry(i) until the text has kHostileSize bytes,
// one entry that reads (after a dropped entry the next key is sought, and
// without one the text would end inside the dictionary), ">>", the operator
// and the page-device part.
template <typename Entry>
std::string HostileText(Entry entry) {
  std::string text = "<<\r\n";
  for (std::size_t i = 0; text.size() < kHostileSize; ++i) entry(text, i);
  text += "  /End 1\r\n>>";
  text += kOperator;
  text += kPageDevicePart;
  return text;
}

}  // namespace

std::string UnclosedStringsText() {
  return HostileText([](std::string& text, std::size_t i) {
    // Neither the entries nor the tail hold a closing parenthesis, so a search for the end of a
    // string can run to the end of the text from every entry. The 512,000 bytes take about 21,000
    // entries.
    text += "  /K" + std::to_string(i) + " (never closed\r\n";
  });
}

std::string LongNamesText() {
  // Built once and captured by reference, which holds because the lambda runs only inside the
  // HostileText call. At 265 to 268 bytes an entry, the text gets about 1,900 of them.
  const std::string name(256, 'n');
  return HostileText([&name](std::string& text, std::size_t i) {
    text += "  /K" + std::to_string(i) + " /" + name + "\r\n";
  });
}

std::string_view DictionaryPart(std::string_view text) {
  // Searches from the back for bracket and operator together, as inner dictionaries and the
  // page-device part have a ">>" of their own. The text must contain the pair, as those made here
  // do.
  std::size_t end = text.rfind(">>" + std::string(kOperator));
  // The 2 keeps the closing ">>" and leaves the operator out. The result points into the caller's
  // text, which has to outlive it.
  return text.substr(0, end + 2);
}

}  // namespace bench
