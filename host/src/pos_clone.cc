#include "pos_clone.h"

#include "pos_array.h"
#include "pos_bin_data.h"
#include "pos_dict.h"
#include "pos_number.h"
#include "pos_object.h"
#include "pos_string.h"
#include "pos_unicode_string.h"

namespace pdfhost::internal {

namespace {

// `depth`: arrays and dictionaries around `object`.
POSObject CloneAt(POSObject object, int depth);

// What a copied array or dictionary holds in place of `object`: the object
// itself when it is a value no procedure can change (a number, string,
// Unicode string or bindata), else its copy.
POSObject CloneElement(POSObject object, int depth) {
  switch (KindOf(object)) {
    case PosKind::kArray:
    case PosKind::kDict:
      return CloneAt(object, depth);
    case PosKind::kNone:
      return nullptr;
    default:
      return object;
  }
}

// Discards a copied element that no container took (a shared value stays).
void DiscardElement(POSObject copy, POSObject original) {
  if (copy != original) DiscardUnowned(copy);
}

POSObject CloneArray(const PosArray& array, int depth) {
  POSObject copy = MakePosArray();
  if (copy == nullptr) return nullptr;
  PosArray* target = AsPosArray(copy);
  if (!target->Reserve(array.Count())) {
    DiscardUnowned(copy);
    return nullptr;
  }
  for (std::size_t i = 0; i < array.Count(); ++i) {
    POSObject element = CloneElement(array.At(i), depth + 1);
    if (element == nullptr || !target->Append(element)) {
      DiscardElement(element, array.At(i));
      DiscardUnowned(copy);
      return nullptr;
    }
  }
  return copy;
}

POSObject CloneDict(const PosDict& dict, int depth) {
  POSObject copy = MakePosDict();
  if (copy == nullptr) return nullptr;
  PosDict* target = AsPosDict(copy);
  if (!target->Reserve(dict.Count())) {
    DiscardUnowned(copy);
    return nullptr;
  }
  for (const PosDict::Entry& entry : dict.Slots()) {
    if (entry.key == nullptr) continue;
    POSObject value = CloneElement(entry.value, depth + 1);
    if (value == nullptr || !target->Put(entry.key, value)) {
      DiscardElement(value, entry.value);
      DiscardUnowned(copy);
      return nullptr;
    }
  }
  return copy;
}

POSObject CloneAt(POSObject object, int depth) {
  // The kind is settled here, so the accessors in the cases are used without a null check.
  switch (KindOf(object)) {
    case PosKind::kNumber:
      return MakePosNumber(AsPosNumber(object)->value);
    case PosKind::kString:
      return MakePosString(AsPosString(object)->text);
    case PosKind::kUnicodeString: {
      const PosUnicodeString* string = AsPosUnicodeString(object);
      return MakePosUnicodeString(string->bytes.data(), string->Length());
    }
    case PosKind::kBinData: {
      const PosBinData* bindata = AsPosBinData(object);
      return MakePosBinData(bindata->typeName, bindata->bytes);
    }
    case PosKind::kArray:
      // Only containers are checked. With a limit of 2, the containers at depths 0 and 1 are
      // copied, along with plain values inside them, and a container at depth 2 fails the whole
      // copy.
      if (depth >= kMaxPosNesting) return nullptr;
      return CloneArray(*AsPosArray(object), depth);
    case PosKind::kDict:
      if (depth >= kMaxPosNesting) return nullptr;
      return CloneDict(*AsPosDict(object), depth);
    case PosKind::kNone:
      break;
  }
  return nullptr;
}

}  // namespace

POSObject ClonePosValue(POSObject object) { return CloneAt(object, 0); }

namespace pos_object_methods {

POSObject Clone(POSObject object) {
  CountCall();
  return ClonePosValue(object);
}

}  // namespace pos_object_methods
}  // namespace pdfhost::internal
