/*
 * Turns a validation failure, a key path with a message, into words that name the failing value
 * and what its type allows. Show walks the key path through two trees at once, the settings and
 * the schema's type descriptions, and so ends with the value beside its type; Explainer does the
 * schema lookups and words the mismatch. For an index into OtherNamespaces the walk maps the
 * position among the kept entries to the one in the settings as read, from a cache held between
 * calls. Without both a value and a type the message stays as given, save for the near-name hint
 * on a key that is not allowed.
 */
#include "settings/failure_words.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "component/key_path.h"
#include "component/pos_values.h"
#include "joboptions/joboptions_syntax.h"
#include "joboptions/value_text.h"
#include "text/nearest_word.h"
#include "text/number_text.h"

namespace pdfcli {
namespace {

// Bytes kept of a longer text, not counting the dots Cut adds: a cut text is 67 bytes long.
constexpr std::size_t kShownValueBytes = 64;
// Both type names are compared with the type a binary value carries and with the words of a
// schema's oneof list, so they must match either spelling exactly.
constexpr std::string_view kStringType = "JoboptionsString";
constexpr std::string_view kHexType = "JoboptionsUnicodeString";

// The OtherNamespaces entries the component keeps for validation: those
// that do not name an application of Norvane's it does not know.
struct KnownApplication {
  const char* name;
  std::vector<const char*> versions;  // none: every version
};

// Built at the first call and kept from then on. IsKeptNamespace stops at the first entry whose
// name matches, so a name must stand here once, with all its versions.
const std::vector<KnownApplication>& KnownApplications() {
  static const std::vector<KnownApplication> known = {
      {"Pagemoor", {"4.0", "5.0"}}, {"VNandPMPrivate", {}}, {"Vectorn", {}},
      {"Webbrel", {"8.0"}},         {"Tessaline", {"2.0"}},
  };
  return known;
}

// The kind is tested before type and bytes are read: the string (Norvane) can match "Norvane", the
// name /Norvane cannot.
bool IsStringOf(const HostApi& host, POSObject value, std::string_view text) {
  return KindOf(host, value) == PosKind::kBinData &&
         BinTypeOf(host, value) == kStringType &&
         BinBytesOf(host, value) == text;
}

// An entry whose shape tells nothing (not a dictionary, no Namespace array, or one too short)
// counts as kept, so it still takes up a position in the component's count.
bool IsKeptNamespace(const HostApi& host, POSObject element) {
  if (KindOf(host, element) != PosKind::kDict) return true;
  const POSObject owner = ValueOf(host, element, "Namespace");
  // Elements 0, 1 and 2 are read below, so a shorter array ends here; elements after the third are
  // not looked at.
  if (KindOf(host, owner) != PosKind::kArray || CountOf(host, owner) < 3) {
    return true;
  }
  if (!IsStringOf(host, ElementOf(host, owner, 0), "Norvane")) return false;
  const POSObject application = ElementOf(host, owner, 1);
  const POSObject version = ElementOf(host, owner, 2);
  for (const KnownApplication& known : KnownApplications()) {
    if (!IsStringOf(host, application, known.name)) continue;
    if (known.versions.empty()) return true;
    for (const char* kept : known.versions) {
      if (IsStringOf(host, version, kept)) return true;
    }
    // The name matched but none of its versions did, so no later entry can help: Pagemoor 5.0 is
    // kept, Pagemoor 6.0 is not.
    return false;
  }
  return false;
}

// The file's index of each kept entry of array, in order.
std::vector<int32_t> FileIndexesOfKept(const HostApi& host, POSObject array) {
  // The position in this list is the component's index, the number stored there the file's. If the
  // second of three entries is dropped the list is 0, 2, so the component's index 1 is the file's
  // 2.
  std::vector<int32_t> indexes;
  const int32_t count = CountOf(host, array);
  for (int32_t i = 0; i < count; ++i) {
    if (IsKeptNamespace(host, ElementOf(host, array, i))) indexes.push_back(i);
  }
  return indexes;
}

// A text of exactly 64 bytes passes unchanged; one of 65 keeps its first 64 and gains the dots.
std::string Cut(std::string text) {
  if (text.size() > kShownValueBytes) {
    text.resize(kShownValueBytes);
    text += "...";
  }
  return text;
}

// What a value is, in joboptions words.
std::string Described(const HostApi& host, POSObject value) {
  switch (KindOf(host, value)) {
    case PosKind::kNumber:
      return ExactNumberText(NumberOf(host, value));
    case PosKind::kString: {
      const std::string text = StringOf(host, value);
      // Booleans arrive as strings too; they are shown bare, other strings with the slash of a
      // name.
      if (text == "true" || text == "false") return text;
      return Cut("/" + text);
    }
    case PosKind::kBinData: {
      const std::string type = BinTypeOf(host, value);
      if (type == kStringType) {
        // The brackets go on before the cut and count towards its limit, so a long string ends in
        // the dots, not in a closing bracket.
        return "the string " + Cut("(" + BinBytesOf(host, value) + ")");
      }
      if (type == kHexType) {
        return "the hex string " + Cut(ValueText(host, value));
      }
      return "data of type " + type;
    }
    case PosKind::kArray:
      return "an array of " + std::to_string(CountOf(host, value)) +
             " elements";
    case PosKind::kDict:
      return "a dictionary";
    default:
      return "a value of no joboptions kind";
  }
}

// A type of the schema: its name and description (null for the built-in
// int and real, and for a name the schema does not define).
struct TypeView {
  std::string name;
  POSObject description = nullptr;
  // Picks the check in Expectation. For the built-in int and real it is the name itself; when the
  // description gives no string here it stays empty, and then no member type, element type or
  // expectation is found.
  std::string category;
};

// Keeps nothing but the borrowed host and schema, so it must not outlive them. An absent result
// means the schema gives no usable type there, and the walk in Show then goes on without one.
class Explainer {
 public:
  Explainer(const HostApi& host, POSObject schema)
      : host_(host), schema_(schema) {}

  // The schema is asked first, so its own definition of int or real wins over the built-in. An
  // entry that is not a dictionary counts as no definition.
  std::optional<TypeView> Named(const std::string& name) const {
    TypeView type{name, ValueOf(host_, schema_, name), {}};
    if (KindOf(host_, type.description) == PosKind::kDict) {
      const POSObject category = ValueOf(host_, type.description, "category");
      if (KindOf(host_, category) == PosKind::kString) {
        type.category = StringOf(host_, category);
      }
      return type;
    }
    if (name == "int" || name == "real") return TypeView{name, nullptr, name};
    return std::nullopt;
  }

  std::optional<TypeView> NamedBy(POSObject name) const {
    if (KindOf(host_, name) != PosKind::kString) return std::nullopt;
    return Named(StringOf(host_, name));
  }

  // The first list that holds the member decides, required before optional, even when its entry
  // then names no known type.
  std::optional<TypeView> MemberType(const TypeView& type,
                                     const std::string& member) const {
    if (type.category != "dict") return std::nullopt;
    for (const char* list : {"required", "optional"}) {
      const POSObject members = Entry(type, list);
      if (KindOf(host_, members) != PosKind::kDict) continue;
      const POSObject name = ValueOf(host_, members, member);
      if (name != nullptr) return NamedBy(name);
    }
    return std::nullopt;
  }

  // The candidates for the hint on a key that is not allowed, required names first; a type with
  // neither dictionary gives none.
  std::vector<std::string> Members(const TypeView& type) const {
    std::vector<std::string> names;
    for (const char* list : {"required", "optional"}) {
      const POSObject members = Entry(type, list);
      if (KindOf(host_, members) != PosKind::kDict) continue;
      for (std::string& name : KeysOf(host_, members)) {
        names.push_back(std::move(name));
      }
    }
    return names;
  }

  // membertype comes in two forms. An array gives a type for each position, so with the types int
  // and real index 1 is a real and index 2 has no type; a single name holds for every index.
  std::optional<TypeView> ElementType(const TypeView& type,
                                      int32_t index) const {
    if (type.category != "array") return std::nullopt;
    const POSObject members = Entry(type, "membertype");
    if (KindOf(host_, members) == PosKind::kArray) {
      if (index >= CountOf(host_, members)) return std::nullopt;
      return NamedBy(ElementOf(host_, members, index));
    }
    return NamedBy(members);
  }

  // What is wrong with value as a value of type, and what is allowed; empty
  // when the program sees nothing to add.
  std::string Expectation(const TypeView& type, POSObject value) const {
    // The walk in Show reached no value, so there is nothing to describe.
    if (value == nullptr) return {};
    const std::string& category = type.category;
    if (category == "int" || category == "real") return Number(type, value);
    if (category == "string") return Name(type, value);
    if (category == "bindata") return Bindata(type, value);
    if (category == "array") {
      if (KindOf(host_, value) != PosKind::kArray) {
        return "is " + Described(host_, value) + ", not an array [...]";
      }
      const POSObject members = Entry(type, "membertype");
      // Only the form of membertype with a type for each position fixes the length: three elements
      // against two types give "has 3 elements, not 2".
      if (KindOf(host_, members) == PosKind::kArray &&
          CountOf(host_, members) != CountOf(host_, value)) {
        return "has " + std::to_string(CountOf(host_, value)) +
               " elements, not " + std::to_string(CountOf(host_, members));
      }
      return {};
    }
    if (category == "dict" && KindOf(host_, value) != PosKind::kDict) {
      return "is " + Described(host_, value) + ", not a dictionary << ... >>";
    }
    return {};
  }

 private:
  // The built-in types have no description, so a plain int or real has no limits and no list of
  // allowed values.
  POSObject Entry(const TypeView& type, const char* name) const {
    if (type.description == nullptr) return nullptr;
    return ValueOf(host_, type.description, name);
  }

  // A limit that is absent and one that is not a number are treated alike: it does not apply.
  std::optional<double> NumberEntry(const TypeView& type,
                                    const char* name) const {
    const POSObject entry = Entry(type, name);
    if (KindOf(host_, entry) != PosKind::kNumber) return std::nullopt;
    return NumberOf(host_, entry);
  }

  // Entries that are not strings are skipped. For a bindata type these words are names of binary
  // types, which Bindata matches against the value's own.
  std::vector<std::string> Words(const TypeView& type) const {
    std::vector<std::string> words;
    const POSObject oneof = Entry(type, "oneof");
    if (KindOf(host_, oneof) != PosKind::kArray) return words;
    for (int32_t i = 0; i < CountOf(host_, oneof); ++i) {
      const POSObject word = ElementOf(host_, oneof, i);
      if (KindOf(host_, word) == PosKind::kString) {
        words.push_back(StringOf(host_, word));
      }
    }
    return words;
  }

  // The first check that fails gives the words: kind, finiteness, wholeness, limits, then the
  // list. When all pass the result is empty and Show leaves the message as it came.
  std::string Number(const TypeView& type, POSObject value) const {
    const std::string is = "is " + Described(host_, value);
    const POSObject oneof = Entry(type, "oneof");
    std::vector<double> allowed;
    if (KindOf(host_, oneof) == PosKind::kArray) {
      for (int32_t i = 0; i < CountOf(host_, oneof); ++i) {
        const POSObject number = ElementOf(host_, oneof, i);
        if (KindOf(host_, number) == PosKind::kNumber) {
          allowed.push_back(NumberOf(host_, number));
        }
      }
    }
    std::string list;
    for (double number : allowed) {
      list += (list.empty() ? "" : ", ") + ExactNumberText(number);
    }
    const std::string whole =
        type.category == "int" ? "a whole number" : "a number";
    // For a value that is no number the allowed list, where there is one, is named instead of the
    // bare kind, as it tells the user more.
    if (KindOf(host_, value) != PosKind::kNumber) {
      return is + ", not " + (allowed.empty() ? whole : "one of " + list);
    }
    const double number = NumberOf(host_, value);
    // A real beyond the double's range reads as an infinity: no bound
    // applies to it, the validator refuses it as no finite number.
    if (!std::isfinite(number)) return is + ", not a finite number";
    if (type.category == "int" && number != std::trunc(number)) {
      return is + ", not a whole number";
    }
    const std::optional<double> min = NumberEntry(type, "min");
    const std::optional<double> max = NumberEntry(type, "max");
    // minexcl shuts out the bound itself, min and max do not: 0 fails a minexcl of 0 but passes a
    // min of 0.
    const std::optional<double> above = NumberEntry(type, "minexcl");
    if (min && number < *min) {
      return is + ", below the minimum " + ExactNumberText(*min);
    }
    if (max && number > *max) {
      return is + ", above the maximum " + ExactNumberText(*max);
    }
    if (above && number <= *above) {
      return is + ", not above " + ExactNumberText(*above);
    }
    if (!allowed.empty()) {
      // The comparison has no tolerance, so a value that differs from a listed one in its last
      // digit is not in the list.
      for (double candidate : allowed) {
        if (candidate == number) return {};
      }
      return is + ", not one of " + list;
    }
    return {};
  }

  std::string Name(const TypeView& type, POSObject value) const {
    const std::vector<std::string> words = Words(type);
    // Only these two words in this order count as a boolean; a third word or the reverse order
    // gets the general "one of" wording.
    const bool boolean =
        words.size() == 2 && words[0] == "true" && words[1] == "false";
    std::string list;
    for (const std::string& word : words) {
      list += (list.empty() ? "" : ", ") +
              (word == "true" || word == "false" ? word : "/" + word);
    }
    const std::string wanted =
        boolean ? "true or false"
                : (words.empty() ? "a name (/Name)" : "one of " + list);
    const std::string is = "is " + Described(host_, value);
    if (KindOf(host_, value) == PosKind::kString) {
      const std::string text = StringOf(host_, value);
      // A type that lists no words takes any name, so there is nothing to say against this one.
      if (words.empty()) return {};
      for (const std::string& word : words) {
        if (word == text) return {};
      }
      std::string said = is + ", not " + wanted;
      if (const std::optional<std::string> near = NearestWord(text, words)) {
        said += "; did you mean " +
                (*near == "true" || *near == "false" ? *near : "/" + *near) +
                "?";
      }
      return said;
    }
    if (KindOf(host_, value) == PosKind::kBinData &&
        BinTypeOf(host_, value) == kStringType) {
      const std::string text = BinBytesOf(host_, value);
      // A string that would do as a name probably lacks only its slash, so the correction is
      // spelled out. Booleans are left out, since true and false are written without one.
      if (!boolean && NameProblem(text).empty()) {
        return is + ", not a name; write /" + Cut(text);
      }
    }
    return is + ", not " + wanted;
  }

  std::string Bindata(const TypeView& type, POSObject value) const {
    const std::vector<std::string> types = Words(type);
    std::string wanted;
    for (const std::string& name : types) {
      const std::string form = name == kStringType ? "a (string)"
                               : name == kHexType  ? "a <hex string>"
                                                   : "data of type " + name;
      wanted += (wanted.empty() ? "" : " or ") + form;
    }
    if (wanted.empty()) wanted = "binary data";
    if (KindOf(host_, value) == PosKind::kBinData) {
      const std::string name = BinTypeOf(host_, value);
      for (const std::string& allowed : types) {
        if (allowed == name) return {};
      }
    }
    std::string said = "is " + Described(host_, value) + ", not " + wanted;
    // The reverse of the hint in Name: the name /Left where a string is allowed gets "write
    // (Left)".
    if (KindOf(host_, value) == PosKind::kString &&
        std::find(types.begin(), types.end(), kStringType) != types.end()) {
      said += "; write (" + Cut(StringOf(host_, value)) + ")";
    }
    return said;
  }

  const HostApi& host_;
  POSObject schema_;
};

// Goes by the first word alone; the space after it keeps a text that merely begins with those
// letters from matching. Show replaces a text that passes and appends to any other.
bool IsValidatorText(const std::string& message) {
  return message.starts_with("is ") || message.starts_with("has ");
}

}  // namespace

int32_t FailureWords::FileIndexOfKept(POSObject array, int32_t index) const {
  // One array is remembered, by its handle, so asking for another rebuilds the list. A change to
  // the same array would go unnoticed, which is why the settings must stay as they are.
  if (keptOf_ != array) {
    // Filled before keptOf_ is set, so that if a host call throws, the next call builds the list
    // again instead of trusting a stale one.
    kept_ = FileIndexesOfKept(host_, array);
    keptOf_ = array;
  }
  return index >= 0 && static_cast<std::size_t>(index) < kept_.size()
             ? kept_[index]
             : -1;
}

ShownFailure FailureWords::Show(const SettingsFailure& failure) const {
  // Starts as a copy of the failure, so every early return below hands back something that can be
  // shown.
  ShownFailure shown{failure.key, failure.message};
  std::vector<KeyStep> steps;
  try {
    steps = ParseKeyPath(failure.key);
  } catch (const KeyPathError&) {
    return shown;
  }
  const Explainer explainer(host_, schema_);
  POSObject value = settings_;
  // The root of the walk. If the schema lacks this type, type stays empty throughout, but the
  // file's key is still worked out.
  std::optional<TypeView> type = explainer.Named("PDFSettings");
  std::optional<TypeView> parent;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    KeyStep& step = steps[i];
    // Stays one step behind type, so after the loop it is the type that holds the last key. A key
    // that is not allowed has no type of its own, and its hint needs this one.
    parent = type;
    if (!step.IsIndex()) {
      value = KindOf(host_, value) == PosKind::kDict
                  ? ValueOf(host_, value, step.member)
                  : nullptr;
      type = type ? explainer.MemberType(*type, step.member) : std::nullopt;
      continue;
    }
    // Set aside because step.index may be changed to the file's index: the type lookup goes by the
    // component's index, and it is put back when no entry is found.
    const int32_t index = step.index;
    if (KindOf(host_, value) != PosKind::kArray) {
      value = nullptr;
    } else {
      // Only the entries directly in the top-level OtherNamespaces are filtered, so deeper indexes
      // stay as they are. If the file's entry 0 was dropped, the component's index 0 becomes 1
      // here.
      if (i == 1 && steps[0].member == "OtherNamespaces") {
        step.index = FileIndexOfKept(value, index);
      }
      value = step.index >= 0 && step.index < CountOf(host_, value)
                  ? ElementOf(host_, value, step.index)
                  : nullptr;
      // Restored only after the value lookup: done earlier, the lookup would take an unrelated
      // entry of the file for the failing one.
      if (step.index < 0) step.index = index;
    }
    type = type ? explainer.ElementType(*type, index) : std::nullopt;
  }
  shown.fileKey = KeyPathText(steps);

  if (failure.message == "is not allowed here") {
    // An array index has no spelling to mend, so only a member name is compared with its
    // neighbours.
    if (parent && !steps.back().IsIndex()) {
      if (const std::optional<std::string> near =
              NearestWord(steps.back().member, explainer.Members(*parent))) {
        shown.message += "; did you mean " + *near + "?";
      }
    }
    return shown;
  }
  if (failure.message == "is missing" || !type) return shown;
  const std::string words = explainer.Expectation(*type, value);
  if (words.empty()) return shown;
  shown.message =
      IsValidatorText(failure.message) ? words : failure.message + ": " + words;
  return shown;
}

}  // namespace pdfcli
