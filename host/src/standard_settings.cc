#include "pdfsettings/standard_settings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdfsettings/host_procedures.h"
#include "pdfsettings/standard_texts.h"

namespace pdfhost {

namespace {

// Values and types nest at most this deep below "PDFSettings".
constexpr int kMaxDepth = 256;

constexpr const char* kLiteralType = "JoboptionsString";

// The host procedures the shaping calls, looked up afresh for every call of
// SettingsFromDefaults, as any host program finds them.
struct Procs {
  ContainerProcs containers;
  StringProcs strings;
  POSObjectStaticsProcs statics;
  POSNumberProcs numbers;
  POSStringProcs posStrings;
  POSBinDataProcs binData;
  POSArrayProcs arrays;
  POSDictProcs dicts;
  POSDictIteratorProcs iterators;

  bool Complete() const {
    return containers.Complete() && strings.Complete() && statics.Complete() &&
           numbers.Complete() && posStrings.Complete() && binData.Complete() &&
           arrays.Complete() && dicts.Complete() && iterators.Complete();
  }
};

enum class Ref {
  kTake,   // the object came without a reference: take one
  kAdopt,  // the object comes with a reference for the holder
};

// One reference to a host object (a POS value or an iterator), given back
// when the holder goes, unless handed over with Give.
class Held {
 public:
  Held(const Procs& procs, KOBContainer object, Ref ref = Ref::kTake)
      : procs_(procs),
        object_(object != nullptr && ref == Ref::kTake
                    ? procs.containers.AddRef(object)
                    : object) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (object_ != nullptr) procs_.containers.Release(object_);
  }

  KOBContainer Get() const { return object_; }
  // The object with this holder's reference, for the caller to give back.
  KOBContainer Give() { return std::exchange(object_, nullptr); }

 private:
  const Procs& procs_;
  KOBContainer object_;
};

// A string atom for one call.
class Atom {
 public:
  Atom(const Procs& procs, const char* text)
      : procs_(procs), atom_(procs.strings.NewStringAtom(text)) {}
  Atom(const Atom&) = delete;
  Atom& operator=(const Atom&) = delete;
  ~Atom() {
    if (atom_ != nullptr) procs_.strings.DeleteStringAtom(atom_);
  }

  KOBStringAtom Get() const { return atom_; }

 private:
  const Procs& procs_;
  KOBStringAtom atom_;
};

enum class Kind { kString, kNumber, kArray, kDict, kBinData, kOther };

// The bytes of a literal string in source form: "\", "(" and ")" escaped.
std::string SourceForm(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char c : text) {
    if (c == '\\' || c == '(' || c == ')') bytes += '\\';
    bytes += c;
  }
  return bytes;
}

// Shapes values after the types of one schema, in place.
class Shaper {
 public:
  Shaper(const Procs& procs, POSObject schema)
      : procs_(procs), schema_(schema) {}

  // The description of the named type, or null when the schema defines
  // none (the category words "int" and "real" among them).
  POSObject Description(const char* typeName) {
    POSObject description = Member(schema_, typeName);
    return IsDict(description) ? description : nullptr;
  }

  // Shapes value after description. When value itself must be replaced
  // (a string that becomes bindata), *replacement receives the new object,
  // which holds no reference yet. False, with Error() set, on failure.
  bool Shape(POSObject value, POSObject description, int depth,
             POSObject* replacement) {
    *replacement = nullptr;
    if (depth > kMaxDepth) {
      return Fail("values or types nest deeper than " +
                  std::to_string(kMaxDepth) + " levels");
    }
    const Kind kind = KindOf(value);
    description = Choose(value, kind, description);
    if (failed_) return false;
    if (description == nullptr) return true;
    const std::string category = Category(description);
    if (kind == Kind::kString && category == "bindata") {
      if (!AdmitsLiteral(description)) return true;
      const std::string bytes = SourceForm(procs_.posStrings.Get(value));
      *replacement = procs_.binData.NewPOSBinData(kLiteralType, bytes.data(),
                                                  bytes.size());
      return *replacement != nullptr ||
             Fail("the host did not make a JoboptionsString bindata");
    }
    if (kind == Kind::kArray && category == "array") {
      return ShapeElements(value, description, depth);
    }
    if (kind == Kind::kDict && category == "dict") {
      return ShapeMembers(value, description, depth);
    }
    return true;
  }

  bool Fail(std::string message) {
    if (!failed_) error_ = std::move(message);
    failed_ = true;
    return false;
  }
  bool Failed() const { return failed_; }
  const std::string& Error() const { return error_; }

 private:
  bool ShapeElements(POSObject array, POSObject description, int depth) {
    POSObject memberType = Member(description, "membertype");
    const bool perPosition = IsArray(memberType);
    const int32_t count = procs_.arrays.Count(array);
    for (int32_t i = 0; i < count; ++i) {
      POSObject typeName =
          perPosition ? procs_.arrays.GetAt(memberType, i) : memberType;
      POSObject elementType = DescriptionNamed(typeName);
      if (failed_) return false;
      if (elementType == nullptr) continue;
      POSObject replacement = nullptr;
      if (!Shape(procs_.arrays.GetAt(array, i), elementType, depth + 1,
                 &replacement)) {
        return false;
      }
      if (replacement != nullptr &&
          procs_.arrays.SetAt(array, i, replacement) == 0) {
        procs_.containers.DeleteUnownedContainer(replacement);
        return Fail("the host did not store an array element");
      }
    }
    return true;
  }

  bool ShapeMembers(POSObject dict, POSObject description, int depth) {
    POSObject required = Member(description, "required");
    POSObject optional = Member(description, "optional");
    std::vector<std::string> keys;
    if (!Keys(dict, &keys)) return false;
    for (const std::string& key : keys) {
      POSObject typeName =
          IsDict(required) ? Member(required, key.c_str()) : nullptr;
      if (typeName == nullptr && IsDict(optional)) {
        typeName = Member(optional, key.c_str());
      }
      POSObject memberType = DescriptionNamed(typeName);
      if (failed_) return false;
      if (memberType == nullptr) continue;
      POSObject replacement = nullptr;
      if (!Shape(Member(dict, key.c_str()), memberType, depth + 1,
                 &replacement)) {
        return false;
      }
      if (replacement == nullptr) continue;
      Atom atom(procs_, key.c_str());
      if (atom.Get() == nullptr ||
          procs_.dicts.Put(dict, atom.Get(), replacement) == 0) {
        procs_.containers.DeleteUnownedContainer(replacement);
        return Fail("the host did not store the member " + key);
      }
    }
    return true;
  }

  // For a union, the first of its alternatives, in the order of "set" and
  // with the alternatives of nested unions in their places, that takes a
  // value of this kind; for a dictionary value, the first that also lists
  // all of its keys, if any does. Another description is its own choice.
  // Null when none fits.
  POSObject Choose(POSObject value, Kind kind, POSObject description) {
    if (Category(description) != "union") return description;
    std::vector<POSObject> alternatives;
    std::vector<POSObject> seen;
    Alternatives(description, &alternatives, &seen);
    POSObject first = nullptr;
    for (POSObject alternative : alternatives) {
      if (failed_) return nullptr;
      if (!Takes(alternative, kind)) continue;
      if (kind != Kind::kDict || ListsEveryKey(alternative, value)) {
        return alternative;
      }
      if (first == nullptr) first = alternative;
    }
    return first;
  }

  // The alternatives of a union, in order; a union already met adds nothing
  // more, so that unions containing each other end.
  void Alternatives(POSObject unionType, std::vector<POSObject>* out,
                    std::vector<POSObject>* seen) {
    for (POSObject met : *seen) {
      if (met == unionType) return;
    }
    seen->push_back(unionType);
    POSObject set = Member(unionType, "set");
    const int32_t count = IsArray(set) ? procs_.arrays.Count(set) : 0;
    for (int32_t i = 0; i < count && !failed_; ++i) {
      POSObject alternative = DescriptionNamed(procs_.arrays.GetAt(set, i));
      if (alternative == nullptr) continue;
      if (Category(alternative) == "union") {
        Alternatives(alternative, out, seen);
      } else {
        out->push_back(alternative);
      }
    }
  }

  bool Takes(POSObject description, Kind kind) {
    const std::string category = Category(description);
    switch (kind) {
      case Kind::kString:
        return category == "string" ||
               (category == "bindata" && AdmitsLiteral(description));
      case Kind::kNumber:
        return category == "int" || category == "real";
      case Kind::kArray:
        return category == "array";
      case Kind::kDict:
        return category == "dict";
      case Kind::kBinData:
        return category == "bindata";
      case Kind::kOther:
        return false;
    }
    return false;
  }

  bool ListsEveryKey(POSObject description, POSObject dict) {
    POSObject required = Member(description, "required");
    POSObject optional = Member(description, "optional");
    std::vector<std::string> keys;
    if (!Keys(dict, &keys)) return false;
    for (const std::string& key : keys) {
      const bool listed =
          (IsDict(required) && Member(required, key.c_str()) != nullptr) ||
          (IsDict(optional) && Member(optional, key.c_str()) != nullptr);
      if (!listed) return false;
    }
    return true;
  }

  // A bindata type without "oneof" admits every type name.
  bool AdmitsLiteral(POSObject description) {
    POSObject oneOf = Member(description, "oneof");
    if (oneOf == nullptr) return true;
    if (!IsArray(oneOf)) return TextOf(oneOf) == kLiteralType;
    const int32_t count = procs_.arrays.Count(oneOf);
    for (int32_t i = 0; i < count; ++i) {
      if (TextOf(procs_.arrays.GetAt(oneOf, i)) == kLiteralType) return true;
    }
    return false;
  }

  std::string Category(POSObject description) {
    return TextOf(Member(description, "category"));
  }

  // The description named by a POS string, or null.
  POSObject DescriptionNamed(POSObject typeName) {
    if (typeName == nullptr || procs_.posStrings.IsPOSString(typeName) == 0) {
      return nullptr;
    }
    return Description(procs_.posStrings.Get(typeName));
  }

  // The keys of dict, in order.
  bool Keys(POSObject dict, std::vector<std::string>* keys) {
    Held iterator(procs_, procs_.iterators.NewPOSDictIterator(dict));
    if (iterator.Get() == nullptr) {
      return Fail("the host did not make a dictionary iterator");
    }
    for (procs_.iterators.Begin(iterator.Get());
         procs_.iterators.IsDone(iterator.Get()) == 0;
         procs_.iterators.Next(iterator.Get())) {
      keys->emplace_back(procs_.iterators.CurKey(iterator.Get()));
    }
    return true;
  }

  // The value under key, or null.
  POSObject Member(POSObject dict, const char* key) {
    if (dict == nullptr) return nullptr;
    Atom atom(procs_, key);
    if (atom.Get() == nullptr) {
      Fail("the host did not make a string atom");
      return nullptr;
    }
    return procs_.dicts.Get(dict, atom.Get());
  }

  Kind KindOf(POSObject value) const {
    if (procs_.posStrings.IsPOSString(value) != 0) return Kind::kString;
    if (procs_.arrays.IsPOSArray(value) != 0) return Kind::kArray;
    if (procs_.dicts.IsPOSDict(value) != 0) return Kind::kDict;
    if (procs_.binData.IsPOSBinData(value) != 0) return Kind::kBinData;
    if (procs_.numbers.IsPOSNumber(value) != 0) return Kind::kNumber;
    return Kind::kOther;
  }

  bool IsDict(POSObject object) const {
    return object != nullptr && procs_.dicts.IsPOSDict(object) != 0;
  }
  bool IsArray(POSObject object) const {
    return object != nullptr && procs_.arrays.IsPOSArray(object) != 0;
  }
  std::string TextOf(POSObject object) const {
    if (object == nullptr || procs_.posStrings.IsPOSString(object) == 0) {
      return {};
    }
    return procs_.posStrings.Get(object);
  }

  const Procs& procs_;
  POSObject schema_;
  bool failed_ = false;
  std::string error_;
};

// The dictionary that text describes, held; null with *error set.
KOBContainer ReadDictionary(const Procs& procs, const char* text,
                            const char* what, std::string* error) {
  const char* message = nullptr;
  POSObject object = procs.statics.CreateFromText(text, &message);
  if (object == nullptr) {
    *error = std::string("the ") + what + " text cannot be read: " +
             (message != nullptr ? message : "no reason given");
    return nullptr;
  }
  Held held(procs, object);
  if (held.Get() == nullptr) {
    procs.containers.DeleteUnownedContainer(object);
    *error = std::string("the host did not keep the ") + what;
    return nullptr;
  }
  if (procs.dicts.IsPOSDict(object) == 0) {
    *error = std::string("the ") + what + " text is not a dictionary";
    return nullptr;
  }
  return held.Give();
}

}  // namespace

POSObject SettingsFromDefaults(const char* schemaText, const char* defaultsText,
                               std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  const Procs procs;
  if (!procs.Complete()) {
    *error = "the host lacks a POS procedure";
    return nullptr;
  }
  Held schema(procs, ReadDictionary(procs, schemaText, "schema", error),
              Ref::kAdopt);
  if (schema.Get() == nullptr) return nullptr;
  Held settings(procs, ReadDictionary(procs, defaultsText, "defaults", error),
                Ref::kAdopt);
  if (settings.Get() == nullptr) return nullptr;
  Shaper shaper(procs, schema.Get());
  POSObject description = shaper.Description("PDFSettings");
  if (description == nullptr) {
    *error =
        shaper.Failed() ? shaper.Error() : "the schema has no type PDFSettings";
    return nullptr;
  }
  POSObject replacement = nullptr;
  if (!shaper.Shape(settings.Get(), description, 0, &replacement) ||
      shaper.Failed()) {
    *error = shaper.Error();
    return nullptr;
  }
  return settings.Give();
}

POSObject StandardSettings(std::string* error) {
  return SettingsFromDefaults(PDFSettingsImpl::StandardSchemaText,
                              PDFSettingsImpl::StandardDefaultsText, error);
}

}  // namespace pdfhost
